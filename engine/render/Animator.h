// Moves an object's parts by authored clips: people walk and sit, doors swing. An animator has named
// states, each playing one clip (once or looping), and transitions that a named trigger fires from a
// state (or from any state) to another. A clip is a list of tracks, each moving one property
// (position, rotation in Euler degrees, or scale) of one part, found by its path under the animator's
// object ("" for the object itself), through keys (time, x, y, z) blended linearly between.
// The characters' templates author these; the game fires triggers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

struct AnimationTrack {
    enum class Property { Position = 0, Rotation = 1, Scale = 2 };
    ENGINE_ENUM_VALUES(Property, {"Position", Property::Position}, {"Rotation", Property::Rotation},
                       {"Scale", Property::Scale})
    std::string m_Path;
    Property m_Property = Property::Position;
    std::vector<glm::vec4> m_Keys;  // (seconds, x, y, z), in time order

    void Reflect(Reflector& r) {
        r.Field("m_Path", m_Path);
        r.Field("m_Property", m_Property);
        r.Field("m_Keys", m_Keys);
    }
    // The value at `seconds`, held at the first and last keys; none without keys.
    glm::vec3 Evaluate(float seconds) const;
};

struct AnimatorTransition {
    std::string m_Trigger;
    std::string m_From;  // empty: from any state
    std::string m_To;

    void Reflect(Reflector& r) {
        r.Field("m_Trigger", m_Trigger);
        r.Field("m_From", m_From);
        r.Field("m_To", m_To);
    }
};

struct AnimatorState {
    std::string m_Name;
    bool m_Loop = false;
    std::vector<AnimationTrack> m_Tracks;

    void Reflect(Reflector& r) {
        r.Field("m_Name", m_Name);
        r.Field("m_Loop", m_Loop);
        r.Field("m_Tracks", m_Tracks);
    }
    // The clip's length: its last key.
    float Length() const;
};

class Animator : public Component {
    ENGINE_COMPONENT(Animator)
public:
    void Reflect(Reflector& r) override {
        r.Field("m_States", m_States);
        r.Field("m_Transitions", m_Transitions);
        r.Field("m_DefaultState", m_DefaultState);
        r.Field("m_Speed", m_Speed);
    }

    void Awake() override;
    void Update() override;

    // Fires the first transition for this trigger from the current state (or from any state); false
    // when none applies, which changes nothing.
    bool SetTrigger(const std::string& trigger);
    // Jumps to a state from its start; false for a name no state has.
    bool Play(const std::string& state);

    const std::string& GetCurrentState() const;
    float GetStateTime() const { return m_StateTime; }
    // A state that does not loop has reached its clip's end.
    bool IsStateFinished() const;

private:
    void Apply();
    int FindState(const std::string& name) const;

    std::vector<AnimatorState> m_States;
    std::vector<AnimatorTransition> m_Transitions;
    std::string m_DefaultState;
    float m_Speed = 1.0f;

    int32_t m_Current = -1;
    float m_StateTime = 0.0f;
};

}  // namespace engine
