// The command line as a test types it: the words after `cinema`, read by app::CommandLine.
#pragma once

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace testsupport {

inline app::CommandLine ParseLine(std::vector<std::string> words) {
    words.insert(words.begin(), "cinema");
    std::vector<const char*> argv;
    for (const std::string& word : words) argv.push_back(word.c_str());
    return app::CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
}

// Why the line is refused; empty when it is read.
inline std::string RefusalOf(const std::vector<std::string>& words) {
    try {
        ParseLine(words);
        return "";
    } catch (const app::UsageError& error) {
        return error.what();
    }
}

}  // namespace testsupport
