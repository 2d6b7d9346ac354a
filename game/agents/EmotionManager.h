// The scene's emotion records by type, loaded from the resource folder "Emotions" when the manager
// is created. Characters ask it for an emotion of a type and get one of that type's records at
// random. It also runs what the customers' emotions do over time: their stop and emoji routines, and
// the per-frame draws of the random triggers that have a character waiting at their node (one step
// for them all, in no promised order, instead of a step of every trigger every frame).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "game/agents/EmotionData.h"
#include "game/agents/EmotionType.h"
#include "game/core/SingletonMB.h"

namespace game {

class EmotionTrigger_Random;

class EmotionManager : public SingletonMB<EmotionManager> {
    ENGINE_COMPONENT(EmotionManager)
public:
    static constexpr const char* c_Folder = "Emotions";

    // Loads the folder through the running game's libraries; a bad record stops the start with its
    // file and field, as bad data does at boot.
    void Awake() override;

    // One record of the type, drawn at random among them; none (with the reason in the log) when
    // there are no records at all or none of the type.
    const EmotionData* GetEmotion(EmotionType type) const;

    // Replaces the records, grouped by their type as the folder's are (tests and tools hand their own).
    void SetEmotions(const std::vector<const EmotionData*>& records);
    size_t GetEmotionCount(EmotionType type) const;

    // --- Random triggers ---
    // Steps each watching trigger on the frame it asked for, once `pastTime` (scaled) is over.
    void Update() override;
    void StartWatching(EmotionTrigger_Random& trigger, double pastTime);
    void StopWatching(EmotionTrigger_Random& trigger);
    size_t GetWatchCount() const { return m_Watches.size(); }

private:
    struct Watch {
        engine::Ref<EmotionTrigger_Random> trigger;
        double pastTime;  // its delay ends after this
        int64_t frame;    // its next step
    };
    void RemoveWatch(size_t index);

    std::map<EmotionType, std::vector<const EmotionData*>> m_Emotions;
    // In no promised order: leaving swaps the last one into the gap. Kept here, not on the triggers,
    // so that the frame's look at a waiting one touches nothing else.
    std::vector<Watch> m_Watches;
};

}  // namespace game
