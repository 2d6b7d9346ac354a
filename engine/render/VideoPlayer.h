// Plays a clip on a scene surface (a cinema screen). The game assigns a clip, prepares, starts,
// pauses and stops it; the screen only ever shows a still frame of each clip, so a clip is named by
// its still image under the data folder. The renderer reads the state to decide what the surface shows.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

class VideoPlayer : public Component {
    ENGINE_COMPONENT(VideoPlayer)
public:
    enum class State { Stopped, Prepared, Playing, Paused };

    void Reflect(Reflector& r) override { r.Field("m_Clip", m_Clip); }

    // A new clip stops the one playing: what the surface showed belonged to the old clip.
    void SetClip(std::string clip);
    const std::string& GetClip() const { return m_Clip; }

    // Ready to show the clip's first frame without starting it.
    void Prepare();
    void Play();
    // Holds the frame on screen; Play goes on from there.
    void Pause();
    // Back to nothing shown; the clip stays assigned.
    void Stop();

    State GetState() const { return m_State; }
    bool IsPlaying() const { return m_State == State::Playing; }
    bool IsPrepared() const { return m_State != State::Stopped; }
    // Whether the surface shows the clip's still image: a clip is assigned and prepared or further.
    bool IsShowingFrame() const { return !m_Clip.empty() && m_State != State::Stopped; }

private:
    std::string m_Clip;
    State m_State = State::Stopped;
};

}  // namespace engine
