// Moves an object's parts by the clips of its controller (AnimatorController.h): people walk, idle,
// sit and gesture. The game fires named triggers; the animator plays the state they lead to from its
// start, on scaled time. A copy of an animated body shares its controller: the animator itself holds
// only which state it is in and since when.
//
// Poses are looks, and only a drawn frame looks: the pose is written when a frame is drawn (the
// renderer calls WritePose before it collects the meshes), at the state's time then. So a headless
// run (the simulator, the tests of the game) spends nothing on animation but the triggers' lookup;
// nothing in the game reads an animated part. The parts are found once, when the animator wakes, and
// a state at rest (still poses, a one-shot at its end) is not written again.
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

    // Fires the first transition for this trigger from the current state (or from any state); false
    // when none applies, which changes nothing.
    bool SetTrigger(std::string_view trigger);
    // Jumps to a state from its start; false for a name no state has.
    bool Play(std::string_view state);
    // The current state's pose at this moment, on the parts it moves. The renderer calls it for
    // every drawn frame.
    void WritePose();

    const AnimatorController* GetController() const { return m_Controller.Get(); }
    void SetController(const AnimatorController* controller);
    // "" in no state (no controller, or one without states).
    const std::string& GetCurrentState() const;
    // Seconds into the current state's clip (looping ones wrap round).
    float GetStateTime() const;
    // A state that does not loop has reached its clip's end.
    bool IsStateFinished() const;

private:
    void FindParts();
    void Enter(int32_t state);
    void Apply(bool everyTrack, float stateTime);
    const AnimatorState* Current() const;

    RecordRef<AnimatorController> m_Controller;
    float m_Speed = 1.0f;

    int32_t m_Current = -1;
    double m_EnteredAt = 0.0;  // scaled time the state started
    // Per part path of the controller, found when the animator wakes (a copy finds its own); none for
    // a part this body lacks.
    std::vector<Ref<SceneObject>> m_Parts;
    bool m_IsAtRest = false;     // the pose written last is the state's for good
    bool m_HasNewState = false;  // the next pose writes every track, still ones too
};

}  // namespace engine
