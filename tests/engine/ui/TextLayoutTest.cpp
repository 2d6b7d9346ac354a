#include "engine/ui/TextLayout.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/JsonFile.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLabel.h"
#include "support/AllocationCounter.h"

namespace {

using engine::TextLabel;
using engine::TextLayout;
using engine::TextLayoutSettings;
using HAlign = TextLabel::HorizontalAlignment;
using VAlign = TextLabel::VerticalAlignment;

// --- Fixture ---

// Every character half a font size wide ('W' a whole one), bold a quarter more; capitals 0.7 high,
// descenders 0.2 deep. At size 10 a plain character is 5 units.
class FakeMetrics : public engine::TextMetrics {
public:
    float Advance(char32_t codepoint, bool isBold) const override {
        return (codepoint == U'W' ? 1.0f : 0.5f) + (isBold ? 0.25f : 0.0f);
    }
    float Ascent() const override { return 0.7f; }
    float Descent() const override { return 0.2f; }
};

TextLayoutSettings Settings(engine::Rect rect, HAlign horizontal = HAlign::Left, VAlign vertical = VAlign::Top,
                            bool hasWordWrap = false) {
    TextLayoutSettings settings;
    settings.rect = rect;
    settings.size = 10.0f;
    settings.horizontal = horizontal;
    settings.vertical = vertical;
    settings.hasWordWrap = hasWordWrap;
    return settings;
}

TextLayout Lay(const char* text, const TextLayoutSettings& settings) {
    TextLayout layout;
    layout.Build(engine::ParseRichText(text), settings, FakeMetrics());
    return layout;
}

// A line as its characters, a gap wider than nothing read back as a space and a sprite as '#', then
// its width: "the quick@45".
std::string Describe(const TextLayout& layout, const engine::TextLayoutLine& line) {
    std::string out;
    float end = line.pen.x;
    for (uint32_t i = line.firstItem; i < line.firstItem + line.itemCount; ++i) {
        const engine::TextLayoutItem& item = layout.items[i];
        if (item.pen.x > end + 0.01f) out += ' ';
        out += item.codepoint == 0 ? '#' : static_cast<char>(item.codepoint);
        end = item.pen.x + item.width;
    }
    char width[16];
    std::snprintf(width, sizeof width, "@%g", line.width);
    return out + width;
}

std::vector<std::string> DescribeLines(const TextLayout& layout) {
    std::vector<std::string> lines;
    for (const engine::TextLayoutLine& line : layout.lines) lines.push_back(Describe(layout, line));
    return lines;
}

// --- Alignment ---

struct AlignCase {
    const char* name;
    const char* text;
    HAlign horizontal;
    VAlign vertical;
    std::vector<glm::vec2> linePens;
};

class TextLayoutAlignTest : public ::testing::TestWithParam<AlignCase> {};

// A 200 × 100 rectangle at (100, 200); lines 12 apart (1.2 font sizes). "ab" is 10 wide, "cde" 15.
TEST_P(TextLayoutAlignTest, PlacesEachLineInTheRectangle) {
    const AlignCase& c = GetParam();
    const TextLayout layout = Lay(c.text, Settings({{100, 200}, {200, 100}}, c.horizontal, c.vertical));
    ASSERT_EQ(layout.lines.size(), c.linePens.size());
    for (size_t i = 0; i < c.linePens.size(); ++i) {
        EXPECT_FLOAT_EQ(layout.lines[i].pen.x, c.linePens[i].x) << "line " << i;
        EXPECT_FLOAT_EQ(layout.lines[i].pen.y, c.linePens[i].y) << "line " << i;
    }
    const engine::TextLayoutLine& last = layout.lines.back();
    EXPECT_FLOAT_EQ(layout.items.back().pen.y, last.pen.y) << "items ride on their line's baseline";
    EXPECT_FLOAT_EQ(layout.items[last.firstItem].pen.x, last.pen.x) << "and start at its pen";
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, TextLayoutAlignTest,
    ::testing::Values(
        // The default: the capitals of one line centred on the middle, as labels always looked.
        AlignCase{"OneLineCentred", "ab", HAlign::Center, VAlign::Middle, {{195, 253.5f}}},
        AlignCase{"TopLeft", "ab\ncde", HAlign::Left, VAlign::Top, {{100, 207}, {100, 219}}},
        AlignCase{"CentredBlock", "ab\ncde", HAlign::Center, VAlign::Middle, {{195, 247.5f}, {192.5f, 259.5f}}},
        // The descenders of the last line stay inside the bottom edge.
        AlignCase{"BottomRight", "ab\ncde", HAlign::Right, VAlign::Bottom, {{290, 286}, {285, 298}}},
        AlignCase{"TrailingSpacesDoNotPushRightText", "ab  ", HAlign::Right, VAlign::Top, {{290, 207}}},
        AlignCase{"UnknownAlignmentsCentre", "ab", static_cast<HAlign>(7), static_cast<VAlign>(-1), {{195, 253.5f}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayoutTest, AWorldLabelCentresOnItsAnchorPointAndNeverWraps) {
    // A 3D label has only a point; asking it to wrap must not break every word onto its own line.
    const TextLayout layout = Lay("ab cd", Settings({{300, 400}, {0, 0}}, HAlign::Center, VAlign::Middle, true));
    ASSERT_EQ(DescribeLines(layout), std::vector<std::string>{"ab cd@25"});
    EXPECT_FLOAT_EQ(layout.lines[0].pen.x, 300.0f - 12.5f);
    // The capitals (7 high) span 396.5 to 403.5, their middle on the point.
    EXPECT_FLOAT_EQ(layout.lines[0].pen.y, 403.5f);
}

// --- Breaking lines ---

struct WrapCase {
    const char* name;
    const char* text;
    bool hasWordWrap;
    std::vector<std::string> lines;
};

class TextLayoutWrapTest : public ::testing::TestWithParam<WrapCase> {};

// A rectangle 50 wide: ten plain characters at size 10.
TEST_P(TextLayoutWrapTest, BreaksLinesWhereTheyWouldLeaveTheRectangle) {
    const WrapCase& c = GetParam();
    const TextLayout layout = Lay(c.text, Settings({{0, 0}, {50, 100}}, HAlign::Left, VAlign::Top, c.hasWordWrap));
    EXPECT_EQ(DescribeLines(layout), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Breaks, TextLayoutWrapTest,
    ::testing::Values(
        WrapCase{"AtTheSpaceBeforeTheWordThatCrosses", "the quick brown fox", true, {"the quick@45", "brown fox@45"}},
        WrapCase{"ALineThatFitsExactlyStaysWhole", "aaaaa bbbb", true, {"aaaaa bbbb@50"}},
        WrapCase{"SpacesAtABreakHangUnseen", "aaaaaaaa   bb", true, {"aaaaaaaa@40", "bb@10"}},
        WrapCase{"AWordLongerThanTheLineBreaksAtCharacters",
                 "hi abcdefghijklmnop",
                 true,
                 {"hi@10", "abcdefghij@50", "klmnop@30"}},
        WrapCase{"AnIconIsOneSquareOfTheWord", "aaaaaaaa <sprite=0>5", true, {"aaaaaaaa@40", "#5@15"}},
        WrapCase{"NewlinesAlwaysBreakEvenEmptyLines", "ab\n\ncd", true, {"ab@10", "@0", "cd@10"}},
        WrapCase{
            "NewlinesBreakWithoutWrapToo", "the quick brown fox\nend", false, {"the quick brown fox@95", "end@15"}},
        WrapCase{"WideGlyphsCountTheirWidth", "WWWW WW", true, {"WWWW@40", "WW@20"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayoutTest, CellsFollowTheRunsFontMonospaceAndIcons) {
    const TextLayout layout = Lay("<sprite=1>a<b>a</b><mspace=1.5em>1 2</mspace>", Settings({{0, 0}, {500, 100}}));
    std::vector<float> lefts, widths;
    for (const engine::TextLayoutItem& item : layout.items) {
        lefts.push_back(item.pen.x);
        widths.push_back(item.width);
    }
    // The icon is one font size square; bold is wider; every monospaced cell, the space's too, is 15.
    EXPECT_EQ(widths, (std::vector<float>{10, 5, 7.5f, 15, 15}));
    EXPECT_EQ(lefts, (std::vector<float>{0, 10, 15, 22.5f, 52.5f}));
    EXPECT_EQ(layout.items[0].codepoint, 0u);
    EXPECT_EQ(layout.items[0].run, 0u) << "the sprite's run names its icon";
}

// --- Typed text ---

TEST(TextLayoutTest, TypedTextShowsItsFirstCharactersWhereTheWholeTextPutsThem) {
    const TextLayoutSettings settings = Settings({{0, 0}, {50, 100}}, HAlign::Center, VAlign::Middle, true);
    const TextLayout whole = Lay("the quick brown fox", settings);
    TextLayoutSettings typed = settings;
    // "the quick br": the visible half-word already sits on the second line, centred as the full one.
    typed.maxVisibleCharacters = 12;
    const TextLayout partial = Lay("the quick brown fox", typed);
    ASSERT_EQ(partial.items.size(), 10u) << "spaces count as characters but draw nothing";
    for (size_t i = 0; i < partial.items.size(); ++i) {
        EXPECT_EQ(partial.items[i].codepoint, whole.items[i].codepoint);
        EXPECT_EQ(partial.items[i].pen, whole.items[i].pen) << "item " << i;
    }
    ASSERT_EQ(partial.lines.size(), 2u);
    EXPECT_EQ(partial.lines[1].pen, whole.lines[1].pen);
    EXPECT_EQ(partial.lines[1].itemCount, 2u);

    typed.maxVisibleCharacters = 0;
    EXPECT_TRUE(Lay("the quick brown fox", typed).items.empty());
    // An icon and a line break count one character each, as the rich text counts them.
    typed.maxVisibleCharacters = 3;
    EXPECT_EQ(Lay("<sprite=0>a\nbc", typed).items.size(), 2u);
    typed.maxVisibleCharacters = 4;
    EXPECT_EQ(Lay("<sprite=0>a\nbc", typed).items.size(), 3u);
}

// --- Authoring and reuse ---

TEST(TextLayoutTest, TheLabelsAuthoredLayoutReachesTheSettings) {
    auto prototype = engine::SceneObject::CreatePrototype("Label");
    auto& label = prototype->AddComponent<TextLabel>();
    const TextLayoutSettings defaults = TextLayoutSettings::Of(label, {}, 10.0f);
    EXPECT_EQ(defaults.horizontal, HAlign::Center);
    EXPECT_EQ(defaults.vertical, VAlign::Middle);
    EXPECT_FALSE(defaults.hasWordWrap);
    EXPECT_FLOAT_EQ(defaults.lineSpacing, 1.2f);

    engine::JsonFieldReader::Read(label,
                                  engine::ParseJsonText(R"({"m_HorizontalAlignment": 2, "m_VerticalAlignment": 0,
        "m_WordWrap": true, "m_LineSpacing": 1.5, "m_MaxVisibleCharacters": 3})",
                                                        "test.json"),
                                  {}, {"test.json"});
    const TextLayoutSettings authored = TextLayoutSettings::Of(label, {{1, 2}, {3, 4}}, 10.0f);
    EXPECT_EQ(authored.horizontal, HAlign::Right);
    EXPECT_EQ(authored.vertical, VAlign::Top);
    EXPECT_TRUE(authored.hasWordWrap);
    EXPECT_FLOAT_EQ(authored.lineSpacing, 1.5f);
    EXPECT_EQ(authored.maxVisibleCharacters, 3);
    EXPECT_EQ(authored.rect.size, glm::vec2(3, 4));
}

TEST(TextLayoutTest, LayingOutLabelsAgainAllocatesNothingOnceWarm) {
    // One buffer and one layout serve every label of a frame, as in the renderer; the second label is
    // shorter, so a buffer that shrank to it would allocate again for the first one every frame.
    const std::string labels[] = {"<sprite=0> <color=#45D233>+100% income for every seat</color> <b>now</b>",
                                  "<mspace=0.6em>12:05</mspace>"};
    const TextLayoutSettings settings = Settings({{0, 0}, {120, 100}}, HAlign::Center, VAlign::Middle, true);
    const FakeMetrics metrics;
    engine::RichTextBuffer runs;
    TextLayout layout;
    auto frame = [&] {
        for (const std::string& text : labels) {
            engine::ParseRichText(text, runs);
            layout.Build(runs.Runs(), settings, metrics);
        }
    };
    auto allocationsOf = [&](int frames) {
        const testsupport::AllocationCounter counter;
        for (int i = 0; i < frames; ++i) frame();
        return counter.Count();
    };
    ASSERT_GT(allocationsOf(1), 0) << "the first frame fills the buffers, and the count sees it";
    EXPECT_EQ(allocationsOf(2), 0);
}

}  // namespace
