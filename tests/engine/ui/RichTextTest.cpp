/*
 * Checks how tagged text becomes styled runs, how those runs are cut to a number of visible
 * characters, and how text is upper-cased without damaging its tags. Runs are compared as short
 * descriptions, so a failure prints readable text and a table can list what it expects. Parsing is
 * tested both through the call that returns new runs and through the one that refills a caller's
 * buffer, and the two must agree.
 */
#include "engine/ui/RichText.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::RichTextRun;

// A run as one line of text, so a table can say what it expects: "coin" for a sprite, else the text
// with its style in brackets.
std::string Describe(const RichTextRun& run) {
    // Sprite 0 is a valid index, so a negative number marks a text run. Styles on a sprite run are
    // left out of its description.
    if (run.sprite >= 0) return "sprite " + std::to_string(run.sprite);
    std::string out = "'" + run.text + "'";
    if (run.color) {
        char hex[8];
        // Channels are floats from 0 to 1. Adding 0.5 rounds to the nearest byte: 0x45 is 69, and
        // 69/255 scaled back may land just under 69, which a bare cast would turn into 68. The
        // buffer holds exactly the '#', six digits and the terminator.
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X", static_cast<int>(run.color->r * 255.0f + 0.5f),
                      static_cast<int>(run.color->g * 255.0f + 0.5f), static_cast<int>(run.color->b * 255.0f + 0.5f));
        out += std::string(" ") + hex;
    }
    if (run.isBold) out += " bold";
    // std::to_string writes six decimals, so 0.6 becomes "0.600000" and is cut to "0.60". Four
    // characters give two decimals only for widths below 10.
    if (run.monospaceEm) out += " mspace " + std::to_string(*run.monospaceEm).substr(0, 4);
    return out;
}

std::vector<std::string> DescribeAll(std::span<const RichTextRun> runs) {
    std::vector<std::string> lines;
    for (const RichTextRun& run : runs) lines.push_back(Describe(run));
    return lines;
}

// `name` becomes the end of the test's name, so it must be unique in the table and made of letters
// and digits.
struct ParseCase {
    const char* name;
    const char* text;
    std::vector<std::string> runs;
};

class RichTextParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParseTest, ReadsTheTagsIntoRuns) {
    EXPECT_EQ(DescribeAll(engine::ParseRichText(GetParam().text)), GetParam().runs);
}

// Colours nest: after the inner closing tag, "c" is red again, and "d" after the outer one has no
// colour. Text that is not a recognised tag stays in the surrounding run instead of starting a new
// one, while a closing tag with nothing open vanishes without leaving an empty run.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextParseTest,
    ::testing::Values(ParseCase{"Plain", "1.5K", {"'1.5K'"}},
                      ParseCase{"CoinAmount", "<sprite=0> 1.5K", {"sprite 0", "' 1.5K'"}},
                      ParseCase{
                          "Colour", "Income <color=#45D233>+100%</color>!", {"'Income '", "'+100%' #45D233", "'!'"}},
                      ParseCase{"NestedColoursReturnOutward",
                                "<color=#FF0000>a<color=#00FF00>b</color>c</color>d",
                                {"'a' #FF0000", "'b' #00FF00", "'c' #FF0000", "'d'"}},
                      ParseCase{"BoldAndMonospace",
                                "<b>Level</b> <mspace=0.6em>12:05</mspace>",
                                {"'Level' bold", "' '", "'12:05' mspace 0.60"}},
                      ParseCase{"SecondCurrency", "<sprite=1><sprite=1>", {"sprite 1", "sprite 1"}},
                      ParseCase{"UnknownTagIsText", "a <i>b", {"'a <i>b'"}},
                      ParseCase{"MalformedColourIsText", "<color=red>x", {"'<color=red>x'"}},
                      ParseCase{"UnclosedBracketIsText", "3 < 4", {"'3 < 4'"}},
                      ParseCase{"StrayClosingTagsAreHarmless", "</color></b>ok", {"'ok'"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextLimitTest, TypedTextShowsItsFirstCharactersWithSpritesCountingOnce) {
    // The six characters are H, é, the space, the sprite, 4 and 2; the colour tags count for
    // nothing. A limit of 4 therefore ends on the sprite, and 5 cuts inside the last run, whose
    // remaining "4" keeps its colour.
    const auto runs = engine::ParseRichText("Hé <sprite=0><color=#FFFFFF>42</color>");
    EXPECT_EQ(engine::CountVisibleCharacters(runs), 6) << "é is two bytes but one character";
    EXPECT_EQ(DescribeAll(engine::LimitVisibleCharacters(runs, 2)), std::vector<std::string>{"'Hé'"});
    EXPECT_EQ(DescribeAll(engine::LimitVisibleCharacters(runs, 4)), (std::vector<std::string>{"'Hé '", "sprite 0"}));
    EXPECT_EQ(DescribeAll(engine::LimitVisibleCharacters(runs, 5)),
              (std::vector<std::string>{"'Hé '", "sprite 0", "'4' #FFFFFF"}));
    EXPECT_TRUE(engine::LimitVisibleCharacters(runs, 0).empty());
    EXPECT_EQ(engine::LimitVisibleCharacters(runs, -1).size(), runs.size()) << "-1 shows everything";
}

TEST(RichTextBufferTest, AReusedBufferReadsEachTextAsAFreshParseDoes) {
    // One buffer serves every label of a frame: what a longer text or an unclosed tag left in it
    // (spare runs, their styles, open colours) must not show in the next text.
    const char* texts[] = {"<color=#FF0000>a<color=#00FF00>b</color>c</color>d",
                           "<color=#FF0000><b>unclosed",
                           "plain",
                           "<b>Level</b> <mspace=0.6em>12:05</mspace>",
                           "<sprite=1>x",
                           "",
                           "<sprite=0>"};
    // The order of the texts matters. The first leaves four runs behind for a text that needs one,
    // and the second ends with a colour and bold still open just before "plain", which must show
    // neither.
    engine::RichTextBuffer buffer;
    for (const char* text : texts) {
        engine::ParseRichText(text, buffer);
        EXPECT_EQ(DescribeAll(buffer.Runs()), DescribeAll(engine::ParseRichText(text))) << text;
    }
}

TEST(RichTextTest, UpperCasingLeavesOurTagsAsWrittenAndTakesFrenchAccents) {
    // Most accented letters here lie 0x20 above their capitals, but the fourth row holds the
    // exceptions. The capital of ÿ is outside that range, and the same shift would turn ÷ into ×
    // and ß into ¿, so those stay as they are. In the last row a lone lead byte passes through
    // unchanged and does not swallow the space after it.
    const struct {
        const char* text;
        const char* upper;
    } cases[] = {
        {"earn <b><color=#d48700>5 000</color></b> <sprite=1>", "EARN <b><color=#d48700>5 000</color></b> <sprite=1>"},
        {"<mspace=0.6em>a</mspace>", "<mspace=0.6em>A</mspace>"},
        {"améliore la qualité, ça dépasse l'œil", "AMÉLIORE LA QUALITÉ, ÇA DÉPASSE L'ŒIL"},
        {"ÿ ß ÷ µ", "Ÿ ß ÷ µ"},
        // Not our tags: text, upper-cased like any other.
        {"a <tag> b <color=red>", "A <TAG> B <COLOR=RED>"},
        {"broken \xC3 byte", "BROKEN \xC3 BYTE"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::UpperCaseOutsideTags(c.text), c.upper) << c.text;
    // The parser reads the upper-cased text's tags as tags.
    EXPECT_EQ(engine::ParseRichText(engine::UpperCaseOutsideTags("<color=#6d2eed>x</color>")).front().text, "X");
}

}  // namespace
