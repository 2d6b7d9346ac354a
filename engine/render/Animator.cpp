#include "engine/render/Animator.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

void Animator::Awake() {
    Enter(m_Controller ? m_Controller->GetStartState() : -1);
}

void Animator::SetController(const AnimatorController* controller) {
    m_Controller = controller;
    Enter(controller ? controller->GetStartState() : -1);
}

void Animator::Update() {
    const AnimatorState* state = Current();
    if (!state || m_IsAtRest) return;
    m_StateTime += Time::DeltaTime() * m_Speed;
    const float length = state->Length();
    if (state->m_Loop && length > 0.0f) m_StateTime = std::fmod(m_StateTime, length);
    Apply(false);
}

bool Animator::SetTrigger(std::string_view trigger) {
    if (!m_Controller) return false;
    const int32_t next = m_Controller->FindTransition(trigger, m_Current);
    if (next < 0) return false;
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

bool Animator::IsStateFinished() const {
    const AnimatorState* state = Current();
    return !state || (!state->m_Loop && m_StateTime >= state->Length());
}

const AnimatorState* Animator::Current() const {
    if (!m_Controller || m_Current < 0) return nullptr;
    return &m_Controller->GetStates()[static_cast<size_t>(m_Current)];
}

void Animator::Enter(int32_t state) {
    m_Current = state;
    m_StateTime = 0.0f;
    m_IsAtRest = false;
    m_Parts.clear();
    const AnimatorState* current = Current();
    if (!current) return;
    SceneObject& root = GetSceneObject();
    for (const AnimationTrack& track : current->m_Tracks) {
        // A part missing from this copy is skipped: a body may drop a part its clips name.
        m_Parts.emplace_back(track.m_Path.empty() ? &root : root.FindChild(track.m_Path));
    }
    Apply(true);
}

// Past the state's first frame only the tracks of more than one key change.
void Animator::Apply(bool everyTrack) {
    const AnimatorState& state = *Current();
    const std::vector<uint16_t>& moving = state.GetMovingTracks();
    const size_t count = everyTrack ? state.m_Tracks.size() : moving.size();
    for (size_t k = 0; k < count; ++k) {
        const size_t i = everyTrack ? k : moving[k];
        const AnimationTrack& track = state.m_Tracks[i];
        SceneObject* part = m_Parts[i].Get();
        if (!part || track.m_Keys.empty()) continue;
        switch (track.m_Property) {
            case AnimationTrack::Property::Position:
                part->SetLocalPosition(track.Evaluate(m_StateTime));
                break;
            case AnimationTrack::Property::Rotation:
                part->SetLocalRotation(track.EvaluateRotation(m_StateTime));
                break;
            case AnimationTrack::Property::Scale:
                part->SetLocalScale(track.Evaluate(m_StateTime));
                break;
        }
    }
    // A clip of still poses, or a one-shot at its end, has nothing more to write.
    m_IsAtRest = moving.empty() || (!state.m_Loop && m_StateTime >= state.Length());
}

}  // namespace engine
