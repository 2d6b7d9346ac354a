/*
 * Walks a video player through its states without a scene or a clock, since each call changes the
 * state at once. A frame shows while the clip is paused or prepared, and not after Stop.
 */
#include <gtest/gtest.h>

#include "engine/render/VideoPlayer.h"

namespace {

using engine::VideoPlayer;
using State = VideoPlayer::State;

TEST(VideoPlayerTest, AStartedAndPausedClipHoldsItsFrameUntilStopped) {
    VideoPlayer player;
    EXPECT_FALSE(player.IsShowingFrame());
    player.SetClip("clips/waiting.png");
    player.Play();
    player.Pause();
    EXPECT_EQ(player.GetState(), State::Paused);
    EXPECT_TRUE(player.IsShowingFrame());

    player.Stop();
    EXPECT_FALSE(player.IsShowingFrame());
    EXPECT_EQ(player.GetClip(), "clips/waiting.png") << "stopping keeps the clip";
    // Prepare shows a frame without playing, even after a stop.
    player.Prepare();
    EXPECT_EQ(player.GetState(), State::Prepared);
    EXPECT_TRUE(player.IsShowingFrame());
}

TEST(VideoPlayerTest, ANewClipStopsTheOldOneAndTheSameClipChangesNothing) {
    VideoPlayer player;
    player.SetClip("clips/waiting.png");
    player.Play();
    // Setting the clip that is already set must not interrupt it.
    player.SetClip("clips/waiting.png");
    EXPECT_TRUE(player.IsPlaying());
    player.SetClip("clips/film.png");
    EXPECT_EQ(player.GetState(), State::Stopped);
    player.Prepare();
    player.Play();
    player.Prepare();
    EXPECT_TRUE(player.IsPlaying()) << "preparing a started clip does not rewind it";
}

}  // namespace
