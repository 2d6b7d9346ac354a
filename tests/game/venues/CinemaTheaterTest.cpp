/*
 * Follows a theater and its screen through a showing, on scaled time counted in frames. The first
 * customer to enter turns the state from NONE to WAIT, the end of the countdown or a full room
 * turns it to MOVIE, and the end of the film turns it back to NONE and unlocks the seats for one
 * frame so that the viewers get up. Tests take the moment of an entry as their zero and check the
 * frames around a change. Seats left are recorded by customer name in seatPasses, which tells a
 * double release from a single one.
 */
#include "game/venues/CinemaTheater.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TheaterFixture.h"
#include "engine/core/Time.h"
#include "game/startup/GameManager.h"

namespace {

using game::EScreenState;

// RunTo allows 1e-9 s of slack because time built from sums of 1/60 can land just under a whole
// second, which would otherwise cost an extra frame. It runs no frame when the time is already
// reached, so targets have to be given in rising order.
class CinemaTheaterTest : public testsupport::TheaterFixture {
protected:
    // Frames until scaled time reaches `at` (seconds since start).
    void RunTo(double at) {
        while (engine::Time::TimeSinceStart() + 1e-9 < at) RunFrames(1);
    }
    static double Now() { return engine::Time::TimeSinceStart(); }
    // Taken off a target, it gives the last frame before a change and so pins the change to a
    // single frame.
    static constexpr double kFrame = 1.0 / 60.0;
};

// Timeline from the first entry: 5 down to 0 makes six labels of one second, so the film starts at
// 6 s; its 20 s end at 26 s; the viewers get up one frame later.
TEST_F(CinemaTheaterTest, ACountdownOfFiveThenATwentySecondFilmThenOneFrameOfOpenRows) {
    game::CinemaTheater& theater = BuildTheater(2, 3);
    theater.Init(5);
    theater.ChangeMovieDuration(20.0f);
    // Six seats are open for three customers, so the room does not fill and the film has to come
    // from the countdown.
    theater.OpenSeat(6);
    EXPECT_EQ(State(), EScreenState::NONE);
    EXPECT_FALSE(IsLightOn());
    EXPECT_FALSE(IsLabelShown());
    EXPECT_FALSE(Player().GetSceneObject().IsActiveSelf()) << "the room starts dark";

    Customer();
    ASSERT_TRUE(RunUntilSomeoneEnters());
    const double t0 = Now();
    EXPECT_EQ(State(), EScreenState::WAIT);
    EXPECT_EQ(Label(), "5");
    EXPECT_TRUE(IsLabelShown());
    EXPECT_TRUE(IsLightOn());
    EXPECT_TRUE(Player().GetSceneObject().IsActiveSelf());
    EXPECT_EQ(Player().GetClip(), "textures/clips/countdown.png");
    EXPECT_EQ(Player().GetState(), engine::VideoPlayer::State::Paused) << "the screen holds a still";

    RunTo(t0 + 0.5);
    Customer();
    Customer();
    ASSERT_TRUE(RunUntilSomeoneEnters());
    // The 5 stands until 1 s, the 4 until 2 s and the 3 until 3 s; a restart at the later entries
    // would show 5 or 4 here.
    RunTo(t0 + 2.5);
    EXPECT_EQ(Label(), "3") << "customers joining do not restart the countdown";

    RunTo(t0 + 6.0 - kFrame);
    EXPECT_EQ(State(), EScreenState::WAIT);
    EXPECT_EQ(Label(), "0");
    EXPECT_FALSE(Entry().m_Locked);
    RunTo(t0 + 6.0);
    EXPECT_EQ(State(), EScreenState::MOVIE);
    EXPECT_FALSE(IsLabelShown());
    EXPECT_TRUE(Entry().m_Locked) << "a film started by the countdown closes the room";
    EXPECT_EQ(Player().GetClip(), "textures/clips/film_0.png");
    EXPECT_EQ(Player().GetState(), engine::VideoPlayer::State::Paused);
    EXPECT_TRUE(IsLightOn());

    RunTo(t0 + 7.0);
    game::NodeAgent& late = Customer();
    RunTo(t0 + 26.0 - kFrame);
    EXPECT_EQ(State(), EScreenState::MOVIE);
    EXPECT_EQ(SeatedCount(), 3);
    EXPECT_EQ(late.GetStatus(), game::NodeAgent::Status::BLOCKED) << "waits in the lobby";
    EXPECT_TRUE(ArePlacesLocked());

    RunTo(t0 + 26.0);
    EXPECT_EQ(State(), EScreenState::NONE);
    EXPECT_FALSE(IsLightOn());
    EXPECT_FALSE(Player().GetSceneObject().IsActiveSelf());
    EXPECT_EQ(Player().GetState(), engine::VideoPlayer::State::Stopped);
    EXPECT_FALSE(ArePlacesLocked());
    // The seats are unlocked in this frame but the viewers react in the next one, so nobody has
    // left yet.
    EXPECT_TRUE(seatPasses.empty());

    RunFrames(1);
    EXPECT_TRUE(ArePlacesLocked());
    EXPECT_FALSE(Entry().m_Locked);
    EXPECT_EQ(SeatedCount(), 0);
    EXPECT_EQ(seatPasses.size(), 3u) << "everyone seated got up in that frame";

    ASSERT_TRUE(RunUntilSomeoneEnters()) << "the next customer after a film";
    EXPECT_EQ(State(), EScreenState::WAIT);
    EXPECT_EQ(Label(), "5");
    EXPECT_TRUE(IsLightOn());
}

TEST_F(CinemaTheaterTest, ThePauseHoldsTheCountdownButNotTheFilm) {
    game::CinemaTheater& theater = BuildTheater(1, 2);
    theater.Init(5);
    theater.ChangeMovieDuration(20.0f);
    theater.OpenSeat(2);
    Customer();
    ASSERT_TRUE(RunUntilSomeoneEnters());
    const double t0 = Now();

    // Paused from 2.5 s to 4.5 s: the second under way runs out, then the countdown waits for the
    // resume and goes on at the frame after it.
    RunTo(t0 + 2.5);
    // The second under way ends at 3 s and the countdown then waits. Labels 2, 1 and 0 need 3 s
    // more from the frame after the resume: 4.5 + 3 = 7.5 s, plus that frame.
    game::GameManager::Instance()->Pause();
    RunTo(t0 + 4.5);
    EXPECT_EQ(Label(), "3");
    game::GameManager::Instance()->Resume();
    const double filmAt = t0 + 7.5 + kFrame;
    RunTo(filmAt - kFrame);
    EXPECT_EQ(State(), EScreenState::WAIT);
    RunTo(filmAt);
    EXPECT_EQ(State(), EScreenState::MOVIE);

    RunTo(filmAt + 5.0);
    game::GameManager::Instance()->Pause();
    RunTo(filmAt + 15.0);
    game::GameManager::Instance()->Resume();
    RunTo(filmAt + 20.0 - kFrame);
    EXPECT_EQ(State(), EScreenState::MOVIE);
    RunTo(filmAt + 20.0);
    EXPECT_EQ(State(), EScreenState::NONE);
}

TEST_F(CinemaTheaterTest, TheCustomerWhoFillsTheRoomStartsTheFilmAtOnce) {
    game::CinemaTheater& theater = BuildTheater(1, 3);
    theater.Init(5);
    theater.ChangeMovieDuration(20.0f);
    theater.OpenSeat(3);
    for (int i = 0; i < 2; ++i) {
        Customer();
        ASSERT_TRUE(RunUntilSomeoneEnters());
        EXPECT_EQ(State(), EScreenState::WAIT);
    }
    Customer();
    ASSERT_TRUE(RunUntilSomeoneEnters());
    const double filmStart = Now();
    EXPECT_EQ(State(), EScreenState::MOVIE);
    EXPECT_FALSE(IsLabelShown());
    EXPECT_FALSE(Entry().m_Locked) << "a forced film leaves the entry open";
    RunFrames(30);
    EXPECT_FALSE(Entry().CanBeTargeted()) << "but the room is full";

    game::NodeAgent& next = Customer();
    RunTo(filmStart + 20.0 - kFrame);
    EXPECT_EQ(next.GetStatus(), game::NodeAgent::Status::BLOCKED);
    EXPECT_EQ(State(), EScreenState::MOVIE);
    RunTo(filmStart + 20.0);
    EXPECT_EQ(State(), EScreenState::NONE);
    ASSERT_TRUE(RunUntilSomeoneEnters());
    EXPECT_EQ(State(), EScreenState::WAIT) << "the next customer starts a new countdown";
    EXPECT_EQ(seatPasses.size(), 3u);
}

TEST_F(CinemaTheaterTest, WithOneSeatTheFirstCustomerBothStartsTheCountdownAndTheFilm) {
    game::CinemaTheater& theater = BuildTheater(1, 2);
    theater.Init(5);
    theater.ChangeMovieDuration(20.0f);
    // One of the two seats built is open; fullness is measured against the open seats.
    theater.OpenSeat(1);
    Customer();
    ASSERT_TRUE(RunUntilSomeoneEnters());
    EXPECT_EQ(State(), EScreenState::MOVIE);
    // The entry first launches the countdown, which sets the label, and then the full room starts
    // the film; the text stays although the label is hidden.
    EXPECT_EQ(Label(), "5") << "the countdown showed its first label";
    EXPECT_FALSE(IsLabelShown());
    EXPECT_TRUE(IsLightOn());
    EXPECT_EQ(Player().GetClip(), "textures/clips/film_0.png");
}

TEST_F(CinemaTheaterTest, SeatsOpenInListOrderAndTheEntryFollowsThem) {
    game::CinemaTheater& theater = BuildTheater(2, 2);
    for (game::Node* node : theater.GetAllSpotNodes()) EXPECT_EQ(node->GetSceneObject().GetTag(), "Seat");
    theater.Init(5);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Seat(i).IsClose());
        EXPECT_FALSE(Seat(i).m_Model->IsActiveSelf());
    }
    EXPECT_TRUE(ArePlacesLocked());
    EXPECT_EQ(Entry().GetCapacity(), 0);

    // The argument is a number of further seats to open, not an index: two calls with 1 open seats
    // 0 and 1.
    theater.OpenSeat(1);
    theater.OpenSeat(1);
    EXPECT_FALSE(Seat(0).IsClose());
    EXPECT_FALSE(Seat(1).IsClose());
    EXPECT_TRUE(Seat(2).IsClose());
    // Three are asked for with two left closed; the surplus is dropped, and seats already open do
    // not play their effect again.
    theater.OpenSeats(3);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Seat(i).IsClose());
        EXPECT_TRUE(Seat(i).m_Model->IsActiveSelf());
        EXPECT_EQ(Seat(i).m_Model->GetComponent<testsupport::RecordingEffect>()->unlockCount, 1)
            << "each seat opened once, with its effect";
    }
    EXPECT_EQ(Entry().GetCapacity(), 4);
    const std::vector<game::Node*> spots = theater.GetAllSpotNodes();
    ASSERT_EQ(spots.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(spots[static_cast<size_t>(i)], Seat(i).GetNode());

    theater.CloseAllSeats();
    EXPECT_EQ(Entry().GetCapacity(), 0);
}

TEST_F(CinemaTheaterTest, ACustomerLeavingItsSeatPassesItOnceAndWalksOutThroughTheDoors) {
    game::CinemaTheater& theater = BuildTheater(2, 2);
    // Labels 1 and 0 take 2 s and the film 5 s, so the viewers get up at 7 s plus a frame. The
    // pause at 3 s falls inside the film and does not move that moment.
    theater.Init(1);
    theater.ChangeMovieDuration(5.0f);
    theater.OpenSeat(4);
    for (int i = 0; i < 3; ++i) Customer();
    ASSERT_TRUE(RunUntilSomeoneEnters());
    const double t0 = Now();
    RunTo(t0 + 3.0);
    EXPECT_EQ(SeatedCount(), 3);
    // A pause and a resume sit the customers down again; that is no new arrival and no departure.
    game::GameManager::Instance()->Pause();
    RunFrames(10);
    game::GameManager::Instance()->Resume();
    RunTo(t0 + 7.0 + kFrame);
    ASSERT_EQ(seatPasses.size(), 3u);
    // A set drops repeated names: three passes and three names mean that no customer left its seat
    // twice.
    EXPECT_EQ(std::set<std::string>(seatPasses.begin(), seatPasses.end()).size(), 3u);

    RunTo(t0 + 12.0);
    EXPECT_EQ(seatPasses.size(), 3u);
    for (const std::string& name : seatPasses) {
        EXPECT_EQ(GetScene().FindObject(name), nullptr) << name << " went out through the doors and away";
    }
}

TEST_F(CinemaTheaterTest, AStepShowsTheHighestAuthoredStepObjectAtOrBelowIt) {
    game::CinemaTheater& theater = BuildTheater(1, 2, 4);
    theater.Init(5);
    theater.OpenSeat(1);
    for (int i = 0; i < 2; ++i) {
        Seat(i).m_Steps[0] = nullptr;
        Seat(i).m_Steps[2] = nullptr;
    }
    // Entries 0 and 2 are empty; 1 and 3 hold objects.
    struct Case {
        int step;
        int shown;  // -1: none
    };
    // Step 2 finds its entry empty and falls back to 1; step 9 lies past the last entry and stops
    // at 3; step 0 has nothing at or below it. The closing 0 checks that an object already shown
    // is hidden again.
    for (const Case c : {Case{0, -1}, Case{1, 1}, Case{2, 1}, Case{3, 3}, Case{9, 3}, Case{0, -1}}) {
        SCOPED_TRACE(testing::Message() << "step " << c.step);
        const int openBefore = Seat(0).m_Model->GetComponent<testsupport::RecordingEffect>()->unlockCount;
        theater.OnUnlockNewStep(c.step);
        for (int seat = 0; seat < 2; ++seat) {
            for (const int i : {1, 3}) {
                const engine::SceneObject& object = *Seat(seat).m_Steps[static_cast<size_t>(i)];
                EXPECT_EQ(object.IsActiveSelf(), i == c.shown) << object.GetName();
            }
        }
        EXPECT_EQ(Seat(0).m_Model->GetComponent<testsupport::RecordingEffect>()->unlockCount, openBefore + 1)
            << "the open seat plays its effect";
        EXPECT_EQ(Seat(1).m_Model->GetComponent<testsupport::RecordingEffect>()->unlockCount, 0)
            << "the closed seat changes its look quietly";
    }
}

// Mended: the customer let in by a seat bought during a forced film used to fill the room again and
// start a second film over the first, with a second release and the light put out under the next
// countdown.
TEST_F(CinemaTheaterTest, ASeatOpenedDuringAFilmLetsOneMoreInWithoutASecondFilm) {
    game::CinemaTheater& theater = BuildTheater(1, 3);
    // Ten gives a countdown of 11 s, long enough to be still running at the 25 s check below.
    theater.Init(10);
    theater.ChangeMovieDuration(20.0f);
    theater.OpenSeat(2);
    for (int i = 0; i < 2; ++i) {
        Customer();
        ASSERT_TRUE(RunUntilSomeoneEnters());
    }
    const double filmStart = Now();
    ASSERT_EQ(State(), EScreenState::MOVIE);

    RunTo(filmStart + 3.0);
    // The forced film left the entry open, so the new seat lets a third customer in and the room
    // is full a second time.
    theater.OpenSeat(1);
    Customer();
    ASSERT_TRUE(RunUntilSomeoneEnters());
    EXPECT_EQ(State(), EScreenState::MOVIE);
    game::NodeAgent& next = Customer();

    RunTo(filmStart + 20.0 + kFrame);
    EXPECT_EQ(seatPasses.size(), 3u) << "the late customer leaves with the others";
    ASSERT_TRUE(RunUntilSomeoneEnters());
    EXPECT_EQ(State(), EScreenState::WAIT);

    // A second film begun by the late entry, soon after 3 s, would end soon after 23 s; at 25 s
    // its effects would show.
    RunTo(filmStart + 25.0);
    EXPECT_EQ(State(), EScreenState::WAIT);
    EXPECT_TRUE(IsLightOn()) << "no second film ends under the countdown";
    EXPECT_EQ(seatPasses.size(), 3u) << "no second release";
    EXPECT_EQ(next.GetNode(), Seat(0).GetNode());
}

// Mended: a film ending while the game was paused opened the rows for a frame in which nobody could
// get up; a full room then kept its viewers seated and never took a customer again.
TEST_F(CinemaTheaterTest, AFilmEndingDuringAPauseReleasesItsViewersOnceTheGameGoesOn) {
    for (const bool isPausedInTheOpenFrame : {false, true}) {
        SCOPED_TRACE(isPausedInTheOpenFrame ? "paused in the open frame" : "paused over the film's end");
        // gtest has already set the fixture up for the body, so each pass first tears it down and
        // builds a fresh scene; the last scene is left for gtest to tear down. seatPasses is
        // cleared by hand.
        TearDown();
        seatPasses.clear();
        SetUp();
        game::CinemaTheater& theater = BuildTheater(1, 2);
        theater.Init(5);
        theater.ChangeMovieDuration(5.0f);
        theater.OpenSeat(2);
        for (int i = 0; i < 2; ++i) {
            Customer();
            ASSERT_TRUE(RunUntilSomeoneEnters());
        }
        const double filmStart = Now();
        ASSERT_EQ(State(), EScreenState::MOVIE);
        game::NodeAgent& next = Customer();

        // The film ends at 5 s. One pass pauses on that very frame, with the seats already
        // unlocked; the other pauses at 4 s, so that the end falls inside the 3 s pause.
        RunTo(isPausedInTheOpenFrame ? filmStart + 5.0 : filmStart + 4.0);
        ASSERT_EQ(ArePlacesLocked(), !isPausedInTheOpenFrame);
        game::GameManager::Instance()->Pause();
        RunSeconds(3.0);
        EXPECT_EQ(State(), EScreenState::NONE) << "the film does not wait";
        EXPECT_TRUE(seatPasses.empty());
        game::GameManager::Instance()->Resume();
        RunFrames(2);
        EXPECT_EQ(seatPasses.size(), 2u);
        EXPECT_TRUE(ArePlacesLocked());
        ASSERT_TRUE(RunUntilSomeoneEnters());
        EXPECT_EQ(State(), EScreenState::WAIT);
        EXPECT_NE(next.GetStatus(), game::NodeAgent::Status::BLOCKED);
    }
}

// Mended: a countdown of zero seconds still shows its label for a second; it never reaches the film,
// or a new countdown, inside the frame it began in.
TEST_F(CinemaTheaterTest, AZeroCountdownShowsZeroForOneSecond) {
    // A negative countdown is treated as zero, so both passes share the same expectations.
    for (const int countdown : {0, -3}) {
        SCOPED_TRACE(testing::Message() << "countdown " << countdown);
        TearDown();
        seatPasses.clear();
        SetUp();
        game::CinemaTheater& theater = BuildTheater(1, 2);
        theater.Init(countdown);
        // With both lengths at zero, countdown, film and release could collapse into one frame;
        // each has to take a step of its own.
        theater.ChangeMovieDuration(0.0f);
        theater.OpenSeat(2);
        Customer();
        ASSERT_TRUE(RunUntilSomeoneEnters());
        const double t0 = Now();
        EXPECT_EQ(State(), EScreenState::WAIT);
        EXPECT_EQ(Label(), "0");
        RunTo(t0 + 1.0 - kFrame);
        EXPECT_EQ(State(), EScreenState::WAIT);
        RunTo(t0 + 1.0);
        EXPECT_EQ(State(), EScreenState::MOVIE);
        RunFrames(1);
        EXPECT_EQ(State(), EScreenState::NONE) << "a film of no length lasts a frame";
        EXPECT_FALSE(ArePlacesLocked());
        RunFrames(1);
        EXPECT_TRUE(ArePlacesLocked());
        EXPECT_EQ(seatPasses.size(), 1u);
    }
}

TEST_F(CinemaTheaterTest, ACountdownRelaunchedFromItsOwnStartReplacesItInsteadOfPlayingAFilm) {
    BuildTheater(1, 1);
    int films = 0;
    bool relaunched = false;
    const auto onEnd = [&films] { ++films; };
    // Both launches share onEnd, so a first countdown that lived on would raise the count to 2.
    Screen().LaunchCountdown(
        0, 5.0f,
        [&] {
            if (relaunched) return;
            relaunched = true;
            Screen().LaunchCountdown(2, 5.0f, nullptr, onEnd);
        },
        onEnd);
    // A countdown of 0 lasts one second, so a surviving first one would turn the state to MOVIE
    // around here.
    RunSeconds(1.0);
    EXPECT_EQ(State(), EScreenState::WAIT);
    EXPECT_EQ(Label(), "2");
    // Labels 2, 1 and 0 take 3 s and are over by now, at about 4 s; the 5 s film then ends well
    // within the 10 s that follow.
    RunSeconds(3.0);
    EXPECT_EQ(State(), EScreenState::MOVIE);
    RunSeconds(10.0);
    EXPECT_EQ(films, 1);
    EXPECT_EQ(State(), EScreenState::NONE);
}

}  // namespace
