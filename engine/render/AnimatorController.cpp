/*
 * Answers the questions an animator asks of a shared controller: which state a name or trigger
 * leads to, and what value a track has at a given time. Prepare derives the part indices, clip
 * lengths, moving-track lists and key rotations that playback reads, so it has to run before any
 * of them is used. Validate throws a DataError with the path of the first bad entry it meets.
 * Track evaluation leans on the key order that Validate enforces, since Find walks the keys
 * forward and stops at the first one not yet passed.
 */
#include "engine/render/AnimatorController.h"

#include <algorithm>
#include <string>

#include "engine/core/Rotations.h"
#include "engine/data/DataError.h"

namespace engine {

// --- Tracks ---

size_t AnimationTrack::Find(float seconds, float& t) const {
    // Needs at least one key, which both callers check first. With keys at 0, 1 and 3 s, 2.5 s
    // returns index 2 and t = (2.5 - 1) / 2 = 0.75.
    t = 0.0f;
    if (seconds <= m_Keys.front().x) return 0;
    // Clips hold a handful of keys: a linear walk beats a search.
    for (size_t i = 1; i < m_Keys.size(); ++i) {
        // Two keys at the same time make a jump: at exactly that time the first one holds, and
        // just after it the blend starts from the second.
        if (seconds > m_Keys[i].x) continue;
        const float span = m_Keys[i].x - m_Keys[i - 1].x;
        t = span > 0.0f ? (seconds - m_Keys[i - 1].x) / span : 1.0f;
        return i;
    }
    return m_Keys.size() - 1;
}

glm::vec3 AnimationTrack::Evaluate(float seconds) const {
    if (m_Keys.empty()) return glm::vec3(0.0f);
    float t = 0.0f;
    const size_t i = Find(seconds, t);
    const glm::vec3 b(m_Keys[i].y, m_Keys[i].z, m_Keys[i].w);
    // Must come before the read of key i - 1, because t is 0 when the index is 0 and there is no
    // earlier key.
    if (t <= 0.0f) return b;
    const glm::vec3 a(m_Keys[i - 1].y, m_Keys[i - 1].z, m_Keys[i - 1].w);
    return a + (b - a) * t;
}

glm::quat AnimationTrack::EvaluateRotation(float seconds) const {
    if (m_Rotations.empty()) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    float t = 0.0f;
    const size_t i = Find(seconds, t);
    if (t <= 0.0f) return m_Rotations[i];
    // A weighted sum of two unit quaternions is generally shorter than unit length, so it is
    // normalised to stay a pure rotation.
    return glm::normalize(m_Rotations[i - 1] * (1.0f - t) + m_Rotations[i] * t);
}

void AnimationTrack::Prepare() {
    m_Rotations.clear();
    if (m_Property != Property::Rotation) return;
    for (const glm::vec4& key : m_Keys) {
        glm::quat rotation = FromEulerDegrees(glm::vec3(key.y, key.z, key.w));
        // A quaternion and its negative are the same rotation, so flipping the sign changes only
        // the path of the blend. The comparison is with the stored, possibly flipped, predecessor,
        // which keeps the whole chain consistent.
        if (!m_Rotations.empty() && glm::dot(m_Rotations.back(), rotation) < 0.0f) rotation = -rotation;
        m_Rotations.push_back(rotation);
    }
}

// --- Controller ---

void AnimatorController::Validate(std::string_view file) const {
    const JsonPath states = JsonPath() / "m_States";
    for (size_t s = 0; s < m_States.size(); ++s) {
        const AnimatorState& state = m_States[s];
        if (state.m_Name.empty()) throw DataError(std::string(file), states / s / "m_Name", "a state needs a name");
        // Only earlier states are compared, so the error points at the second use of the name.
        for (size_t other = 0; other < s; ++other) {
            if (m_States[other].m_Name == state.m_Name) {
                throw DataError(std::string(file), states / s / "m_Name",
                                "the state '" + Excerpt(state.m_Name) + "' is named twice");
            }
        }
        for (size_t k = 0; k < state.m_Tracks.size(); ++k) {
            const std::vector<glm::vec4>& keys = state.m_Tracks[k].m_Keys;
            for (size_t i = 1; i < keys.size(); ++i) {
                // Equal times pass; only a step backwards is refused.
                if (keys[i].x < keys[i - 1].x) {
                    throw DataError(std::string(file), states / s / "m_Tracks" / k / "m_Keys" / i,
                                    "keys must be in time order");
                }
            }
        }
    }
    const auto isState = [this](const std::string& name) { return FindState(name) >= 0; };
    if (!m_DefaultState.empty() && !isState(m_DefaultState)) {
        throw DataError(std::string(file), JsonPath() / "m_DefaultState",
                        "no state is named '" + Excerpt(m_DefaultState) + "'");
    }
    for (size_t i = 0; i < m_Transitions.size(); ++i) {
        const AnimatorTransition& transition = m_Transitions[i];
        const JsonPath at = JsonPath() / "m_Transitions" / i;
        // An empty target fails here too, since the loop above has refused unnamed states; an
        // empty m_From is allowed and means any state.
        if (!isState(transition.m_To)) {
            throw DataError(std::string(file), at / "m_To", "no state is named '" + Excerpt(transition.m_To) + "'");
        }
        if (!transition.m_From.empty() && !isState(transition.m_From)) {
            throw DataError(std::string(file), at / "m_From", "no state is named '" + Excerpt(transition.m_From) + "'");
        }
    }
}

void AnimatorController::Prepare() {
    // Derived data is cleared before it is rebuilt, so running this again does not pile up
    // duplicates.
    m_PartPaths.clear();
    for (AnimatorState& state : m_States) {
        state.m_Length = 0.0f;
        state.m_MovingTracks.clear();
        for (size_t i = 0; i < state.m_Tracks.size(); ++i) {
            AnimationTrack& track = state.m_Tracks[i];
            track.Prepare();
            const auto known = std::find(m_PartPaths.begin(), m_PartPaths.end(), track.m_Path);
            // Taken before the push below: for a new path the distance to the end is exactly the
            // slot it is about to fill. Tracks naming "Arm", "Leg", "Arm" get 0, 1, 0, and the
            // numbering is shared by all states.
            track.m_PartIndex = static_cast<size_t>(known - m_PartPaths.begin());
            if (known == m_PartPaths.end()) m_PartPaths.push_back(track.m_Path);
            // The longest track sets the length: last keys at 1.2 s and 2 s give 2 s. A single-key
            // track counts here as well, though it is not a moving one.
            if (!track.m_Keys.empty()) state.m_Length = std::max(state.m_Length, track.m_Keys.back().x);
            if (track.m_Keys.size() > 1) state.m_MovingTracks.push_back(static_cast<uint16_t>(i));
        }
    }
}

int32_t AnimatorController::GetStartState() const {
    const int32_t found = FindState(m_DefaultState);
    // An empty or unknown default name falls back to state 0.
    return found >= 0 ? found : (m_States.empty() ? -1 : 0);
}

int32_t AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < m_States.size(); ++i)
        if (m_States[i].m_Name == name) return static_cast<int32_t>(i);
    return -1;
}

int32_t AnimatorController::FindTransition(std::string_view trigger, int32_t current) const {
    // In no state the name is empty, so only transitions with an empty m_From can match.
    const std::string_view currentName =
        current >= 0 ? std::string_view(m_States[static_cast<size_t>(current)].m_Name) : std::string_view();
    for (const AnimatorTransition& transition : m_Transitions) {
        if (transition.m_Trigger != trigger) continue;
        if (!transition.m_From.empty() && transition.m_From != currentName) continue;
        // List order decides: an any-state transition placed before a specific one with the same
        // trigger hides it.
        return FindState(transition.m_To);
    }
    return -1;
}

}  // namespace engine
