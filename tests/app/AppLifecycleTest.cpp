/*
 * Feeds window events to an AppLifecycle one by one and compares the notices a probe component
 * hears with an expected journal. Run puts the probe in the fixture's scene, applies the steps in
 * order to a new AppLifecycle and returns what was noted. The test goes through a table of such
 * step lists and rebuilds the fixture after each, so no probe or focus state carries over from one
 * case to the next.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LifecycleProbe.h"
#include "engine/platform/AppLifecycle.h"
#include "support/EngineFixture.h"

namespace {

using engine::platform::AppLifecycle;
using Journal = std::vector<std::string>;

enum class Step { Frame, Minimise, Restore, FocusIn, FocusOut, Close };

struct Case {
    const char* name;
    std::vector<Step> steps;
    Journal expected;
};

class AppLifecycleTest : public testsupport::EngineFixture {
protected:
    Journal Run(const std::vector<Step>& steps) {
        Journal journal;
        // The probe writes through this pointer to the local journal, so steps must be applied
        // only while Run is active.
        GetScene().CreateObject("probe").AddComponent<testsupport::LifecycleProbe>().journal = &journal;
        AppLifecycle lifecycle;
        for (Step step : steps) Apply(lifecycle, step);
        return journal;
    }

private:
    void Apply(AppLifecycle& lifecycle, Step step) {
        switch (step) {
            case Step::Frame:
                // The frame runs before AfterFrame, so "frame" is journalled ahead of the focus
                // notices held back until then: FocusOut, Frame gives frame, focus, blur.
                RunFrames(1);
                lifecycle.AfterFrame();
                break;
            case Step::Minimise:
                lifecycle.GoToBackground();
                break;
            case Step::Restore:
                lifecycle.ComeBack();
                break;
            case Step::FocusIn:
                lifecycle.SetWindowFocus(true);
                break;
            case Step::FocusOut:
                lifecycle.SetWindowFocus(false);
                break;
            case Step::Close:
                lifecycle.Close();
                break;
        }
    }
};

TEST_F(AppLifecycleTest, ReportsWhatAPhoneWouldInItsOrderAndOnlyOnce) {
    using enum Step;
    const Case cases[] = {
        {"focus is announced after the first frame, once",
         {FocusIn, Frame, FocusIn, Frame},
         {"frame", "focus", "frame"}},
        {"focus lost before the first frame follows the launch notice", {FocusOut, Frame}, {"frame", "focus", "blur"}},
        {"focus changes after start are passed on, repeats are not",
         {Frame, FocusOut, FocusOut, FocusIn},
         {"frame", "focus", "blur", "focus"}},
        {"a minimise told twice is one trip to the background",
         {Frame, Minimise, Minimise, Restore, Restore},
         {"frame", "focus", "pause", "resume"}},
        {"a restore without a minimise (from maximised) is no return", {Frame, Restore}, {"frame", "focus"}},
        {"closing goes to the background first, then quits", {Frame, Close}, {"frame", "focus", "pause", "quit"}},
        {"closing from the background only quits", {Frame, Minimise, Close}, {"frame", "focus", "pause", "quit"}},
        {"closing before any frame still saves on the way out", {Close}, {"pause", "quit"}},
        {"nothing comes after quitting", {Frame, Close, Close, Restore, Minimise}, {"frame", "focus", "pause", "quit"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.steps), c.expected) << c.name;
        // Each case needs a scene without the previous probe. The pair ends with SetUp because the
        // framework calls TearDown itself once more after the test body.
        TearDown();
        SetUp();
    }
}

}  // namespace
