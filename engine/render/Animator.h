// Moves an object's parts by the clips of its controller (AnimatorController.h): people walk, idle,
// sit and gesture. The game fires named triggers; the animator plays the state they lead to from its
// start, on scaled time. A copy of an animated body shares its controller: the animator itself holds
// only where it is in which state.
//
// Per frame it writes only what changes: the parts of the state's tracks are found once when the
// state starts, and a state that has come to rest (a one-shot at its end, a pose of single keys) is
// not written again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Record.h"
#include "engine/render/AnimatorController.h"

namespace engine {

class SceneObject;

class Animator : public Component {
    ENGINE_COMPONENT(Animator)
public:
    void Reflect(Reflector& r) override {
        r.Field("m_Controller", m_Controller);
        r.Field("m_Speed", m_Speed);
    }

    void Awake() override;
    void Update() override;

    // Fires the first transition for this trigger from the current state (or from any state); false
    // when none applies, which changes nothing.
    bool SetTrigger(std::string_view trigger);
    // Jumps to a state from its start; false for a name no state has.
    bool Play(std::string_view state);

    const AnimatorController* GetController() const { return m_Controller.Get(); }
    void SetController(const AnimatorController* controller);
    // "" in no state (no controller, or one without states).
    const std::string& GetCurrentState() const;
    float GetStateTime() const { return m_StateTime; }
    // A state that does not loop has reached its clip's end.
    bool IsStateFinished() const;

private:
    void Enter(int32_t state);
    void Apply(bool everyTrack);
    const AnimatorState* Current() const;

    RecordRef<AnimatorController> m_Controller;
    float m_Speed = 1.0f;

    int32_t m_Current = -1;
    float m_StateTime = 0.0f;
    // Per track of the current state, found when it starts (a copy finds its own when it wakes); none
    // for a part the copy lacks.
    std::vector<Ref<SceneObject>> m_Parts;
    bool m_IsAtRest = false;  // the pose written last is the state's for good
};

}  // namespace engine
