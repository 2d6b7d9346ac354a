// The clips of a body and the triggers between them, as one authored record shared by every copy
// of the bodies that name it (data/records/animation/): people walk, idle, sit and gesture with it,
// and a crowd of them holds one controller, not one per person. A state plays one clip, once or
// looping; a clip is a list of tracks, each moving one property (position, rotation in Euler degrees
// as the scene data writes them, or scale) of one part, found by its path under the animated object
// ("" for the object itself), through keys (time, x, y, z). A transition fires on a named trigger
// from one state, or from any state when its m_From is empty; the first match wins.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/data/Record.h"

namespace engine {

struct AnimationTrack {
    enum class Property { Position = 0, Rotation = 1, Scale = 2 };
    ENGINE_ENUM_VALUES(Property, {"Position", Property::Position}, {"Rotation", Property::Rotation},
                       {"Scale", Property::Scale})
    std::string m_Path;
    Property m_Property = Property::Position;
    std::vector<glm::vec4> m_Keys;  // (seconds, x, y, z), in time order

    // Which of the controller's parts (GetPartPaths) the track moves; derived by Prepare.
    size_t GetPartIndex() const { return m_PartIndex; }

    void Reflect(Reflector& r) {
        r.Field("m_Path", m_Path);
        r.Field("m_Property", m_Property);
        r.Field("m_Keys", m_Keys);
    }
    // Positions and scales blend linearly between keys, held at the first and last; none without keys.
    glm::vec3 Evaluate(float seconds) const;
    // Rotations blend along the shorter arc between the keys' rotations, as every smooth turn does
    // (normalised linear); needs Prepare.
    glm::quat EvaluateRotation(float seconds) const;
    // The keys' rotations, derived once from the Euler angles.
    void Prepare();

private:
    // The segment [index - 1, index] that holds `seconds`, and how far into it; index 0 or
    // Keys.size() - 1 with t 0 past the ends.
    size_t Find(float seconds, float& t) const;

    // One per key, for rotation tracks, each on the same side as the one before it so that a blend
    // between neighbours takes the shorter arc; derived by Prepare.
    std::vector<glm::quat> m_Rotations;
    size_t m_PartIndex = 0;

    friend class AnimatorController;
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
    float Length() const { return m_Length; }
    // The tracks with more than one key: the only ones that change after the state's first frame.
    const std::vector<uint16_t>& GetMovingTracks() const { return m_MovingTracks; }

private:
    friend class AnimatorController;
    // Derived by Prepare.
    float m_Length = 0.0f;
    std::vector<uint16_t> m_MovingTracks;
};

class AnimatorController : public Record {
    ENGINE_RECORD(AnimatorController)
public:
    void Reflect(Reflector& r) override {
        r.Field("m_States", m_States);
        r.Field("m_Transitions", m_Transitions);
        r.Field("m_DefaultState", m_DefaultState);
    }
    // Refuses keys out of time order, two states of one name, and a transition or default state that
    // names no state: each would play something other than what was authored.
    void Validate(std::string_view file) const override;
    void Prepare() override;

    const std::vector<AnimatorState>& GetStates() const { return m_States; }
    // Every part path a track names, once each: an animated body finds them when it wakes.
    const std::vector<std::string>& GetPartPaths() const { return m_PartPaths; }
    // The state a body starts in: the default one, else the first; -1 without states.
    int32_t GetStartState() const;
    int32_t FindState(std::string_view name) const;
    // The state the first transition for `trigger` from `current` leads to, or -1.
    int32_t FindTransition(std::string_view trigger, int32_t current) const;

private:
    std::vector<AnimatorState> m_States;
    std::vector<AnimatorTransition> m_Transitions;
    std::string m_DefaultState;
    std::vector<std::string> m_PartPaths;  // derived by Prepare
};

}  // namespace engine
