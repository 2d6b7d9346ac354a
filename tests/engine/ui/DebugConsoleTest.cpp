// The debug console's options service and its opening: what the game registers is listed once and
// found by name, and the console opens only where it may, on its key or its corner.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/DebugConsole.h"
#include "support/EngineFixture.h"

namespace {

using engine::DebugConsole;
using engine::DebugOption;

// A container with one option of each of two kinds. The tests read only names and kinds, so the
// remaining fields can stay null.
class Options : public engine::DebugOptionContainer {
public:
    const std::vector<DebugOption>& GetOptions() const override { return options; }
    std::vector<DebugOption> options{{"Speed", "SPEED", DebugOption::Kind::Float, nullptr, nullptr, nullptr},
                                     {"Reset", "", DebugOption::Kind::Action, nullptr, nullptr, nullptr}};
};

class DebugConsoleTest : public testsupport::EngineFixture {
protected:
    void TearDown() override {
        // Reset keeps the permission, so it is withdrawn by hand; otherwise the next test would
        // start with a console that may open.
        DebugConsole::SetAllowed(false);
        EngineFixture::TearDown();
    }
};

TEST_F(DebugConsoleTest, AContainerIsListedOnceAndItsOptionsAreFoundByName) {
    Options options;
    DebugConsole::AddOptionContainer(options);
    // Adding the same object again changes nothing. It is a local, so it is removed before the
    // test ends.
    DebugConsole::AddOptionContainer(options);
    EXPECT_EQ(DebugConsole::GetOptionContainers().size(), 1u);
    ASSERT_TRUE(DebugConsole::FindOption("Reset"));
    EXPECT_EQ(DebugConsole::FindOption("Reset")->kind, DebugOption::Kind::Action);
    EXPECT_FALSE(DebugConsole::FindOption("Gold"));

    DebugConsole::RemoveOptionContainer(options);
    EXPECT_TRUE(DebugConsole::GetOptionContainers().empty());
}

TEST_F(DebugConsoleTest, ItOpensOnlyWhereItMayAndAResetKeepsThat) {
    DebugConsole::SetOpen(true);
    EXPECT_FALSE(DebugConsole::IsOpen()) << "a release build without --debug";

    DebugConsole::SetAllowed(true);
    DebugConsole::SetOpen(true);
    EXPECT_TRUE(DebugConsole::IsOpen());
    Options options;
    DebugConsole::AddOptionContainer(options);
    // A reset closes the console and empties the container list, but leaves the permission, so
    // SetOpen works again right after it.
    DebugConsole::Reset();
    EXPECT_FALSE(DebugConsole::IsOpen());
    EXPECT_TRUE(DebugConsole::GetOptionContainers().empty());
    EXPECT_TRUE(DebugConsole::IsAllowed()) << "set by its owner for the whole run";

    DebugConsole::SetOpen(true);
    // Withdrawing the permission also closes a console that is already open.
    DebugConsole::SetAllowed(false);
    EXPECT_FALSE(DebugConsole::IsOpen());
}

TEST_F(DebugConsoleTest, TheToggleCornerIsATenthOfTheShorterSideAtTheTopLeft) {
    struct Case {
        glm::vec2 point;
        glm::ivec2 screen;
        bool isInCorner;
    };
    // On 540x960 the corner is a square of 54: 53.9 is inside and 54 is not, on either axis.
    // Taking the longer side would give 96 and let 54 in. On 1080x1920 the square is 108, so 100
    // is inside, and turning the screen changes nothing. Zero counts as inside, negative points do
    // not.
    for (const Case c :
         {Case{{0, 0}, {540, 960}, true}, Case{{53.9f, 53.9f}, {540, 960}, true}, Case{{54, 10}, {540, 960}, false},
          Case{{10, 54}, {540, 960}, false}, Case{{100, 100}, {1080, 1920}, true}, Case{{100, 100}, {1920, 1080}, true},
          Case{{-1, 10}, {540, 960}, false}}) {
        EXPECT_EQ(DebugConsole::IsInToggleCorner(c.point, c.screen), c.isInCorner)
            << c.point.x << "," << c.point.y << " on " << c.screen.x << "x" << c.screen.y;
    }
}

}  // namespace
