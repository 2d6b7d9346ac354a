/*
 * Checks the format command in two stages: how the command line takes its single number and the
 * --lang option, and what the tool prints for a number text. Success writes only to the output
 * stream, and a refusal gives code 2 and one line on the error stream.
 */
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/FormatTool.h"

namespace {

app::CommandLine Parse(std::vector<const char*> args) {
    // Parse expects the program name first, as in main, so it is put in front of the words under
    // test.
    args.insert(args.begin(), "cinema");
    return app::CommandLine::Parse(static_cast<int>(args.size()), args.data());
}

TEST(FormatToolTest, ANegativeNumberAfterFormatIsItsArgumentNotAnOption) {
    const app::CommandLine line = Parse({"format", "-5"});
    EXPECT_EQ(line.command, "format");
    EXPECT_EQ(line.arguments, (std::vector<std::string>{"-5"}));
    EXPECT_THROW(Parse({"format"}), app::UsageError);
    EXPECT_THROW(Parse({"format", "1", "2"}), app::UsageError);
}

TEST(FormatToolTest, PrintsTheShortFormatOrOneReasonedLine) {
    struct Case {
        const char* number;
        int exitCode;
        const char* out;
        const char* err;
    };
    const Case cases[] = {
        {"1234567", 0, "1.23M\n", ""},
        {"-5", 0, "-5\n", ""},
        {"100", 0, " 100\n", ""},
        {"1.5e12", 0, "1.5T\n", ""},
        {"12abc", 2, "", "cinema: format needs a number such as 1234567, -5 or 1.5e12, not '12abc'\n"},
        {"NaN", 2, "", "cinema: format needs a number such as 1234567, -5 or 1.5e12, not 'NaN'\n"},
        {"1 000", 2, "", "cinema: format needs a number such as 1234567, -5 or 1.5e12, not '1 000'\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        // All three results are compared in full, so the leading space of " 100" and the silence
        // of the other stream count too.
        EXPECT_EQ(app::RunFormatTool(c.number, out, err), c.exitCode) << c.number;
        EXPECT_EQ(out.str(), c.out) << c.number;
        EXPECT_EQ(err.str(), c.err) << c.number;
    }
}

TEST(FormatToolTest, LangTakesALanguageCodeForEveryMode) {
    EXPECT_EQ(Parse({"--lang", "FR"}).language, "FR");
    EXPECT_EQ(Parse({"--lang", "zh-TW", "script", "-"}).language, "zh-TW");
    EXPECT_FALSE(Parse({"script", "-"}).language);
    // The codes fail by being too short, holding a non-ASCII letter, being empty or ending in
    // empty parts.
    for (const char* bad : {"F", "français", "", "fr--"}) EXPECT_THROW(Parse({"--lang", bad}), app::UsageError) << bad;
    EXPECT_THROW(Parse({"--lang"}), app::UsageError);
}

}  // namespace
