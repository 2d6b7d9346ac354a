/*
 * Small components write down the frame in which each stretch of their coroutines ran, and the
 * tests compare that log with the frames worked out by hand. StartRoutine runs a routine up to its
 * first co_await at once; from then on RunFrames advances the clock and resumes what is due. The
 * expected numbers rest on a step of a sixtieth of a second and on the warm-up frame run before a
 * routine starts.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "support/EngineFixture.h"

namespace {

using engine::Component;
using engine::Routine;

// The log is a member, not a local of the routine, so a test can still read it after the routine
// has ended or been stopped.
class Ticker : public Component {
    ENGINE_COMPONENT(Ticker)
public:
    std::vector<int> frames;  // Time::FrameCount at every stretch

    // Logs before it waits: a count of 3 started in frame 1 gives 1, 2, 3, and the resume in frame
    // 4 only ends the loop.
    Routine EveryFrame(int count) {
        for (int i = 0; i < count; ++i) {
            frames.push_back(static_cast<int>(engine::Time::FrameCount()));
            co_await engine::NextFrame{};
        }
    }
    // Leaves two entries when the wait ends, the second being the wake frame, and just one while
    // it is still waiting.
    Routine AfterScaled(float seconds) {
        frames.push_back(static_cast<int>(engine::Time::FrameCount()));
        co_await engine::WaitSeconds{seconds};
        frames.push_back(static_cast<int>(engine::Time::FrameCount()));
    }
    Routine AfterReal(float seconds) {
        frames.push_back(static_cast<int>(engine::Time::FrameCount()));
        co_await engine::WaitRealSeconds{seconds};
        frames.push_back(static_cast<int>(engine::Time::FrameCount()));
    }
};

// Main stops itself through a handle the test stores once StartRoutine has returned. The first
// stretch has already run by then, so the handle can be used from the second stretch on.
struct SelfStopper : Component {
    ENGINE_COMPONENT(SelfStopper)
    engine::RoutineHandle handle;
    int stretches = 0;
    int childStretches = 0;
    Routine Child() {
        ++childStretches;
        co_await engine::NextFrame{};
        ++childStretches;
    }
    Routine Main() {
        while (true) {
            ++stretches;
            StartRoutine(Child());
            // A stop does not cut the stretch that is running: the code goes on to the co_await
            // below and is not resumed from there. The child started just above lives on without
            // its starter.
            if (stretches == 2) StopRoutine(handle);
            co_await engine::NextFrame{};
        }
    }
};

// Notes, for each routine, the frame and the name it resumed under.
struct Sequencer : Component {
    ENGINE_COMPONENT(Sequencer)
    std::vector<std::string> resumed;
    // The name is taken by value because a coroutine outlives the call that made it; a reference
    // to the temporary string would dangle after the first wait.
    Routine Scaled(std::string name, float seconds) {
        co_await engine::WaitSeconds{seconds};
        Note(name);
    }
    Routine Real(std::string name, float seconds) {
        co_await engine::WaitRealSeconds{seconds};
        Note(name);
    }
    Routine Frames(std::string name, int count) {
        for (int i = 0; i < count; ++i) co_await engine::NextFrame{};
        Note(name);
    }
    void Note(const std::string& name) { resumed.push_back(std::to_string(engine::Time::FrameCount()) + " " + name); }
};

class RoutineTest : public testsupport::EngineFixture {
protected:
    // The ticker belongs to its scene object, so the returned reference is good only as long as
    // that object lives.
    Ticker& MakeTicker() {
        Ticker& ticker = GetScene().CreateObject("ticker").AddComponent<Ticker>();
        RunFrames(1);  // frame 1: started
        return ticker;
    }
};

TEST_F(RoutineTest, FirstStretchRunsAtOnceThenOncePerFrame) {
    Ticker& ticker = MakeTicker();
    ticker.StartRoutine(ticker.EveryFrame(3));
    EXPECT_EQ(ticker.frames, (std::vector<int>{1}));
    // More frames than the routine needs, so the list also shows that a finished routine adds
    // nothing.
    RunFrames(5);
    EXPECT_EQ(ticker.frames, (std::vector<int>{1, 2, 3}));
}

// A wakeFrame of 0 marks a wait that must not end during the test, since real wake frames come
// after frame 1.
struct WaitCase {
    const char* name;
    float timeScale;
    bool isReal;
    float seconds;
    int wakeFrame;  // the frame (counting from the start frame 1) in which the routine resumes
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
// raw bytes.
void PrintTo(const WaitCase& c, std::ostream* out) {
    *out << c.name;
}

class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, WaitsResumeOnTheFrameTheirTimeIsReached) {
    const WaitCase& c = GetParam();
    engine::Time::SetTimeScale(c.timeScale);
    Ticker& ticker = MakeTicker();
    ticker.StartRoutine(c.isReal ? ticker.AfterReal(c.seconds) : ticker.AfterScaled(c.seconds));
    // Well past the latest wake frame, 61, so a second resume or a late one would show in the log.
    RunFrames(200);
    const std::vector<int> expected = c.wakeFrame > 0 ? std::vector<int>{1, c.wakeFrame} : std::vector<int>{1};
    EXPECT_EQ(ticker.frames, expected);
}

// One second is 60 steps, so a start in frame 1 wakes in 61; at double scale 30 steps are enough,
// giving 31. A wait of zero still gives up the current frame and resumes in 2.
INSTANTIATE_TEST_SUITE_P(Waits, RoutineWaitTest,
                         ::testing::Values(WaitCase{"scaled", 1.0f, false, 1.0f, 61},
                                           WaitCase{"scaledFaster", 2.0f, false, 1.0f, 31},
                                           WaitCase{"scaledStopped", 0.0f, false, 0.1f, 0} /* never resumes */,
                                           WaitCase{"realIgnoresScale", 2.0f, true, 1.0f, 61},
                                           WaitCase{"zeroWaitsOneFrame", 1.0f, false, 0.0f, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, StoppedByHandleByDestructionAndByDeactivation) {
    Ticker& byHandle = MakeTicker();
    Ticker& byDestroy = GetScene().CreateObject("b").AddComponent<Ticker>();
    Ticker& byDeactivate = GetScene().CreateObject("c").AddComponent<Ticker>();
    RunFrames(1);
    const auto handle = byHandle.StartRoutine(byHandle.EveryFrame(100));
    byDestroy.StartRoutine(byDestroy.EveryFrame(100));
    byDeactivate.StartRoutine(byDeactivate.EveryFrame(100));
    EXPECT_TRUE(byHandle.IsRoutineRunning(handle));

    byHandle.StopRoutine(handle);
    // Destruction is only asked for here and happens during the frames below, which is why
    // byDestroy is not read again afterwards.
    GetScene().Destroy(byDestroy.GetSceneObject());
    byDeactivate.GetSceneObject().SetActive(false);
    RunFrames(3);

    EXPECT_FALSE(byHandle.IsRoutineRunning(handle));
    EXPECT_EQ(byHandle.frames.size(), 1u);
    EXPECT_EQ(byDeactivate.frames.size(), 1u);
    // Counts the routines of the whole scene, so it also covers the destroyed ticker, whose own
    // log is gone.
    EXPECT_EQ(GetScene().GetRoutines().Count(), 0u);
}

// Main runs in frames 1 and 2 and starts a child each time. Both children run a second stretch one
// frame later, the last in frame 3 when Main is already stopped: 2 stretches for Main, 2 x 2 = 4
// for the children.
TEST_F(RoutineTest, ARoutineMayStopItselfAndStartOthers) {
    auto& stopper = GetScene().CreateObject("s").AddComponent<SelfStopper>();
    RunFrames(1);
    stopper.handle = stopper.StartRoutine(stopper.Main());
    RunFrames(4);
    EXPECT_EQ(stopper.stretches, 2);
    EXPECT_EQ(stopper.childStretches, 4);
}

// Waits queue by their wake time, yet routines whose waits end in the same frame resume in the
// order they were started, whatever they wait for and however long.
TEST_F(RoutineTest, RoutinesDueInOneFrameResumeInTheOrderTheyStarted) {
    // Waits of 0.49, 0.495 and 0.499 seconds are 29.4, 29.7 and 29.94 steps, so all of them end on
    // the 30th, frame 31, together with the 30 counted frames. Sorting by exact wake time would
    // put "short" before "long"; 0.2 and 0.6 seconds, 12 and 36 steps, fall in other frames.
    auto& sequencer = GetScene().CreateObject("s").AddComponent<Sequencer>();
    RunFrames(1);  // frame 1
    sequencer.StartRoutine(sequencer.Scaled("long", 0.499f));
    sequencer.StartRoutine(sequencer.Frames("frames", 30));
    sequencer.StartRoutine(sequencer.Scaled("short", 0.49f));
    sequencer.StartRoutine(sequencer.Real("real", 0.495f));
    sequencer.StartRoutine(sequencer.Scaled("early", 0.2f));
    sequencer.StartRoutine(sequencer.Scaled("late", 0.6f));
    RunFrames(40);
    const std::vector<std::string> expected = {"13 early", "31 long", "31 frames", "31 short", "31 real", "37 late"};
    EXPECT_EQ(sequencer.resumed, expected);
}

}  // namespace
