// Bad authored data: a scene, template or record file that cannot be used as written. The message is
// one line, "<file>: <where>: <reason>", where `where` is a JSON path or a line and column. Loaders
// throw it and the application catches it in one place. A message quotes authored values through
// Excerpt, and each part is capped besides, so a huge bad value never makes a huge message.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/data/JsonPath.h"

namespace engine {

class DataError : public std::runtime_error {
public:
    // Longest `where` and `reason` kept; longer ones are cut with a note of their length.
    static constexpr size_t c_MaxPartLength = 4000;

    // An empty `where` leaves that part out (errors about a file as a whole).
    DataError(std::string file, std::string where, std::string reason);
    DataError(std::string file, const JsonPath& path, std::string reason);

    const std::string& GetFile() const { return m_File; }
    const std::string& GetWhere() const { return m_Where; }
    const std::string& GetReason() const { return m_Reason; }

private:
    // The parts already capped.
    DataError(std::string file, std::string where, std::string reason, int);

    std::string m_File;
    std::string m_Where;
    std::string m_Reason;
};

// Authored text as a message quotes it: whole when short, else its first c_ExcerptLength bytes (never
// cutting a UTF-8 sequence) and the full length.
inline constexpr size_t c_ExcerptLength = 60;
std::string Excerpt(std::string_view text, size_t maxLength = c_ExcerptLength);

// "a, b, c": the names a message offers when a name was not one of them.
template <class Names>
std::string JoinNames(const Names& names) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

}  // namespace engine
