#include "engine/render/VideoPlayer.h"

namespace engine {

void VideoPlayer::SetClip(std::string clip) {
    if (clip == m_Clip) return;
    m_Clip = std::move(clip);
    m_State = State::Stopped;
}

void VideoPlayer::Prepare() {
    if (m_State == State::Stopped) m_State = State::Prepared;
}

void VideoPlayer::Play() {
    m_State = State::Playing;
}

void VideoPlayer::Pause() {
    // Pausing what never started still holds its first frame, as a prepared clip shows it.
    m_State = State::Paused;
}

void VideoPlayer::Stop() {
    m_State = State::Stopped;
}

}  // namespace engine
