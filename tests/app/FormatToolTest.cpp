/*
 * Checks the `format` command and the `--lang` option from the words typed to the text printed.
 * Parsing only decides which word belongs to what and refuses a wrong count or language code;
 * whether the word is a number is judged later, when the tool runs.
 */
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "app/FormatTool.h"
#include "support/CommandLineWords.h"

namespace {

using testsupport::ParseLine;
using testsupport::RefusalOf;

// Even "--fly" is kept as the number: the word after `format` is stored as it stands.
TEST(FormatToolTest, ANegativeNumberAfterFormatIsItsArgumentNotAnOption) {
    for (const char* number : {"-5", "-.5", "-1.5e12", "--fly"}) {
        const app::CommandLine line = ParseLine({"format", number});
        EXPECT_EQ(line.mode, app::CommandLine::Mode::Format) << number;
        EXPECT_EQ(line.formatNumber, number);
    }
    EXPECT_EQ(RefusalOf({"format"}), "format needs exactly one number X");
    EXPECT_EQ(RefusalOf({"format", "1", "2"}), "format needs exactly one number X");
}

TEST(FormatToolTest, PrintsTheShortFormatOrOneReasonedLine) {
    struct Case {
        const char* number;
        int exitCode;
        const char* out;
        const char* err;
    };
    // A success writes only to out and exits with 0, a refusal only to err and exits with 2. "
    // 100" has a leading space that "-5" does not get.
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
        EXPECT_EQ(app::RunFormatTool(c.number, out, err), c.exitCode) << c.number;
        EXPECT_EQ(out.str(), c.out) << c.number;
        EXPECT_EQ(err.str(), c.err) << c.number;
    }
}

TEST(FormatToolTest, LangTakesALanguageCodeForTheWindowAndScripts) {
    // The option may stand before or after the mode, and the code keeps the case it was typed in.
    EXPECT_EQ(ParseLine({"--lang", "FR"}).language, "FR");
    EXPECT_EQ(ParseLine({"--lang", "zh-TW", "script", "-"}).language, "zh-TW");
    EXPECT_EQ(ParseLine({"script", "-", "--lang", "zh-TW"}).language, "zh-TW");
    EXPECT_FALSE(ParseLine({"script", "-"}).language);
    // A single letter, a letter outside ASCII, and dashes with nothing after them.
    for (const char* bad : {"F", "français", "fr--"}) {
        EXPECT_EQ(RefusalOf({"--lang", bad}),
                  "--lang needs a language code such as FR or ZH-TW, not '" + std::string(bad) + "'");
    }
    EXPECT_EQ(RefusalOf({"--lang", ""}), "--lang needs a language code such as FR or ZH-TW, not an empty word");
    EXPECT_EQ(RefusalOf({"--lang"}), "--lang needs a value");
}

}  // namespace
