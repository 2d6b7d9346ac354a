/*
 * Keeps the index of a current state and the time it was entered, and turns the two into local
 * transforms on the scene when a pose is asked for. Awake and SetController rebuild the part list
 * and then enter the start state, while SetTrigger and Play look a name up in the controller
 * first; all four change state through Enter. WritePose gets the state's time and hands it to
 * Apply, which evaluates tracks onto the parts. The part list runs parallel to the controller's
 * part paths, so a new controller needs a new list before its first pose.
 */
#include "engine/render/Animator.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

void Animator::Awake() {
    FindParts();
    Enter(m_Controller ? m_Controller->GetStartState() : -1);
}

void Animator::SetController(const AnimatorController* controller) {
    m_Controller = controller;
    FindParts();
    Enter(controller ? controller->GetStartState() : -1);
}

void Animator::FindParts() {
    m_Parts.clear();
    if (!m_Controller) return;
    SceneObject& root = GetSceneObject();
    // One entry is added per path, found or not, because Apply indexes this list with the track's
    // part index; leaving out a missing part would shift all later ones.
    for (const std::string& path : m_Controller->GetPartPaths()) {
        // A part missing from this copy is skipped: a body may drop a part its clips name.
        m_Parts.emplace_back(path.empty() ? &root : root.FindChild(path));
    }
}

bool Animator::SetTrigger(std::string_view trigger) {
    if (!m_Controller) return false;
    const int32_t next = m_Controller->FindTransition(trigger, m_Current);
    if (next < 0) return false;
    // The transition may lead back to the current state, which then restarts from time zero.
    Enter(next);
    return true;
}

bool Animator::Play(std::string_view state) {
    if (!m_Controller) return false;
    const int32_t index = m_Controller->FindState(state);
    if (index < 0) return false;
    Enter(index);
    return true;
}

const std::string& Animator::GetCurrentState() const {
    static const std::string kNone;
    const AnimatorState* state = Current();
    return state ? state->m_Name : kNone;
}

float Animator::GetStateTime() const {
    const AnimatorState* state = Current();
    if (!state) return 0.0f;
    // The subtraction is done in double and only the difference is narrowed, so short steps are
    // not lost late in a long run.
    const auto elapsed = static_cast<float>(Time::TimeSinceStart() - m_EnteredAt) * m_Speed;
    const float length = state->Length();
    // With a looping clip of 2 s at speed 1.5, 3 s after entry gives 4.5, wrapped to 0.5. The
    // length test keeps fmod from dividing by zero, which would give NaN.
    return state->m_Loop && length > 0.0f ? std::fmod(elapsed, length) : elapsed;
}

bool Animator::IsStateFinished() const {
    const AnimatorState* state = Current();
    // Being in no state counts as finished, so waiting on this cannot hang without a controller; a
    // looping state never finishes.
    return !state || (!state->m_Loop && GetStateTime() >= state->Length());
}

const AnimatorState* Animator::Current() const {
    if (!m_Controller || m_Current < 0) return nullptr;
    return &m_Controller->GetStates()[static_cast<size_t>(m_Current)];
}

void Animator::Enter(int32_t state) {
    m_Current = state;
    m_EnteredAt = Time::TimeSinceStart();
    m_IsAtRest = false;
    m_HasNewState = true;
}

void Animator::WritePose() {
    if (!Current() || m_IsAtRest) return;
    Apply(m_HasNewState, GetStateTime());
    m_HasNewState = false;
}

// Past the state's first written pose only the tracks of more than one key change.
void Animator::Apply(bool everyTrack, float stateTime) {
    // Safe to dereference because WritePose returns early when there is no state.
    const AnimatorState& state = *Current();
    const std::vector<uint16_t>& moving = state.GetMovingTracks();
    const size_t count = everyTrack ? state.m_Tracks.size() : moving.size();
    for (size_t k = 0; k < count; ++k) {
        // On later poses k counts through the moving list, not the tracks: with moving tracks {2,
        // 5}, k = 1 writes track 5.
        const AnimationTrack& track = state.m_Tracks[everyTrack ? k : moving[k]];
        const size_t part = track.GetPartIndex();
        SceneObject* object = part < m_Parts.size() ? m_Parts[part].Get() : nullptr;
        if (!object || track.m_Keys.empty()) continue;
        switch (track.m_Property) {
            case AnimationTrack::Property::Position:
                object->SetLocalPosition(track.Evaluate(stateTime));
                break;
            case AnimationTrack::Property::Rotation:
                object->SetLocalRotation(track.EvaluateRotation(stateTime));
                break;
            case AnimationTrack::Property::Scale:
                object->SetLocalScale(track.Evaluate(stateTime));
                break;
        }
    }
    // A clip of still poses, or a one-shot at its end, has nothing more to write.
    m_IsAtRest = moving.empty() || (!state.m_Loop && stateTime >= state.Length());
}

}  // namespace engine
