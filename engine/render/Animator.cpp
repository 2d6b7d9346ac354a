/*
 * Plays keyed clips on the scene tree. Awake and Play choose a state and rewind it, Update
 * advances its time, and each of them ends in Apply, which writes the sampled values into the
 * parts' local transforms. m_Current is either -1 or a valid index into m_States.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

glm::vec3 AnimationTrack::Evaluate(float seconds) const {
    if (m_Keys.empty()) return glm::vec3(0.0f);
    if (seconds <= m_Keys.front().x) return glm::vec3(m_Keys.front().y, m_Keys.front().z, m_Keys.front().w);
    for (size_t i = 1; i < m_Keys.size(); ++i) {
        const glm::vec4& a = m_Keys[i - 1];
        const glm::vec4& b = m_Keys[i];
        // Two keys at one time make a jump: exactly then the earlier value holds, and just after
        // it the blend starts from the later key.
        if (seconds > b.x) continue;
        const float span = b.x - a.x;
        // Keys at 1 s and 3 s sampled at 1.5 s give t = 0.25.
        const float t = span > 0.0f ? (seconds - a.x) / span : 1.0f;
        return glm::vec3(a.y, a.z, a.w) + (glm::vec3(b.y, b.z, b.w) - glm::vec3(a.y, a.z, a.w)) * t;
    }
    return glm::vec3(m_Keys.back().y, m_Keys.back().z, m_Keys.back().w);
}

float AnimatorState::Length() const {
    float length = 0.0f;
    for (const AnimationTrack& track : m_Tracks)
        if (!track.m_Keys.empty()) length = std::max(length, track.m_Keys.back().x);
    return length;
}

void Animator::Awake() {
    m_Current = FindState(m_DefaultState);
    // An unknown default name falls back to the first state, so -1 is left only when there are no
    // states.
    if (m_Current < 0 && !m_States.empty()) m_Current = 0;
    m_StateTime = 0.0f;
    Apply();
}

void Animator::Update() {
    if (m_Current < 0) return;
    m_StateTime += Time::DeltaTime() * m_Speed;
    const AnimatorState& state = m_States[static_cast<size_t>(m_Current)];
    const float length = state.Length();
    // fmod drops several whole loops at once: 4.5 s in a 2 s clip becomes 0.5 s. A zero length
    // would give NaN, hence the guard. Without looping the time runs on past the end, which
    // IsStateFinished relies on.
    if (state.m_Loop && length > 0.0f) m_StateTime = std::fmod(m_StateTime, length);
    Apply();
}

bool Animator::SetTrigger(const std::string& trigger) {
    const std::string& current = GetCurrentState();
    for (const AnimatorTransition& transition : m_Transitions) {
        if (transition.m_Trigger != trigger) continue;
        if (!transition.m_From.empty() && transition.m_From != current) continue;
        // The first match decides: if its target state does not exist this returns false, and
        // later transitions are not tried.
        return Play(transition.m_To);
    }
    return false;
}

bool Animator::Play(const std::string& state) {
    const int index = FindState(state);
    if (index < 0) return false;
    m_Current = index;
    m_StateTime = 0.0f;
    Apply();
    return true;
}

const std::string& Animator::GetCurrentState() const {
    // Static, so that the returned reference outlives the call.
    static const std::string kNone;
    return m_Current < 0 ? kNone : m_States[static_cast<size_t>(m_Current)].m_Name;
}

bool Animator::IsStateFinished() const {
    if (m_Current < 0) return true;
    const AnimatorState& state = m_States[static_cast<size_t>(m_Current)];
    return !state.m_Loop && m_StateTime >= state.Length();
}

int Animator::FindState(const std::string& name) const {
    for (size_t i = 0; i < m_States.size(); ++i)
        if (m_States[i].m_Name == name) return static_cast<int>(i);
    return -1;
}

void Animator::Apply() {
    if (m_Current < 0) return;
    SceneObject& root = GetSceneObject();
    for (const AnimationTrack& track : m_States[static_cast<size_t>(m_Current)].m_Tracks) {
        // A part missing from this copy is skipped: a template may drop a part its clip names.
        SceneObject* part = track.m_Path.empty() ? &root : root.FindChild(track.m_Path);
        // Without this check a track with no keys would write Evaluate's zero, moving the part to
        // its parent's origin or scaling it to nothing.
        if (!part || track.m_Keys.empty()) continue;
        const glm::vec3 value = track.Evaluate(m_StateTime);
        switch (track.m_Property) {
            case AnimationTrack::Property::Position:
                part->SetLocalPosition(value);
                break;
            case AnimationTrack::Property::Rotation:
                // The blend ran on Euler degrees, so keys of 350 and 10 turn back through 180, not
                // across 0.
                part->SetLocalRotation(glm::quat(glm::radians(value)));
                break;
            case AnimationTrack::Property::Scale:
                part->SetLocalScale(value);
                break;
        }
    }
}

}  // namespace engine
