/*
 * Groups emotion records by type, draws one on request, and steps the random triggers that are on
 * watch. Awake fills the map through SetEmotions and GetEmotion reads it. StartWatching and
 * StopWatching are called by the triggers; Update asks the Step of a due trigger for its next
 * frame and drops the watch when the answer is negative. A trigger's m_WatchIndex refers to its
 * slot in m_Watches, so a stop needs no search.
 */
#include "game/agents/EmotionManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/DataLibraries.h"
#include "engine/data/RecordLibrary.h"
#include "game/agents/EmotionTrigger_Random.h"

namespace game {

void EmotionManager::Awake() {
    engine::RecordLibrary* records = engine::DataLibraries::GetRecords();
    if (!records) {
        engine::Log::Error("EmotionManager : no authored data to load the emotions from");
        return;
    }
    SetEmotions(records->LoadFolder<EmotionData>(c_Folder));
}

void EmotionManager::SetEmotions(const std::vector<const EmotionData*>& records) {
    m_Emotions.clear();
    for (const EmotionData* record : records) {
        // Only the pointers are kept, so the records must outlive their use here. A type gets its
        // map entry with its first non-null record.
        if (record) m_Emotions[record->m_Type].push_back(record);
    }
}

size_t EmotionManager::GetEmotionCount(EmotionType type) const {
    const auto found = m_Emotions.find(type);
    return found == m_Emotions.end() ? 0 : found->second.size();
}

const EmotionData* EmotionManager::GetEmotion(EmotionType type) const {
    if (m_Emotions.empty()) {
        engine::Log::Error("Emotion array is null");
        return nullptr;
    }
    const auto found = m_Emotions.find(type);
    if (found == m_Emotions.end()) {
        engine::Log::Error("Unable to find any emotion of this type");
        return nullptr;
    }
    const std::vector<const EmotionData*>& emotions = found->second;
    if (emotions.empty()) {
        engine::Log::Error("Unable to find any emotion of this type, array is null or empty");
        return nullptr;
    }
    // The upper bound is exclusive: three records give an index of 0, 1 or 2.
    return emotions[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(emotions.size())))];
}

// --- Random triggers ---

void EmotionManager::StartWatching(EmotionTrigger_Random& trigger, double pastTime) {
    // The index counts only if its slot still holds this very trigger; otherwise a new slot is
    // appended.
    if (trigger.m_WatchIndex >= 0 && static_cast<size_t>(trigger.m_WatchIndex) < m_Watches.size() &&
        m_Watches[static_cast<size_t>(trigger.m_WatchIndex)].trigger.Get() == &trigger) {
        // A new arrival restarts the delay in the same slot, so a trigger is not listed twice.
        // Frame 0 makes it due on the first frame past the delay.
        m_Watches[static_cast<size_t>(trigger.m_WatchIndex)] = {&trigger, pastTime, 0};
        return;
    }
    trigger.m_WatchIndex = static_cast<int32_t>(m_Watches.size());
    m_Watches.push_back({&trigger, pastTime, 0});
}

void EmotionManager::StopWatching(EmotionTrigger_Random& trigger) {
    const auto index = static_cast<size_t>(trigger.m_WatchIndex);
    if (trigger.m_WatchIndex < 0 || index >= m_Watches.size() || m_Watches[index].trigger.Get() != &trigger) return;
    RemoveWatch(index);
}

void EmotionManager::RemoveWatch(size_t index) {
    if (EmotionTrigger_Random* leaving = m_Watches[index].trigger.Get()) leaving->m_WatchIndex = -1;
    // With A, B, C listed, removing slot 0 moves C there and sets C's index to 0 before the tail
    // is popped.
    m_Watches[index] = m_Watches.back();
    if (EmotionTrigger_Random* moved = m_Watches[index].trigger.Get())
        moved->m_WatchIndex = static_cast<int32_t>(index);
    m_Watches.pop_back();
}

// From the end: a watch that ends swaps the last one, already looked at, into its place; a play
// starts no watch.
void EmotionManager::Update() {
    const double now = engine::Time::TimeSinceStart();
    const int64_t frame = engine::Time::FrameCount();
    for (size_t i = m_Watches.size(); i-- > 0;) {
        Watch& watch = m_Watches[i];
        // Both gates read only the watch itself; the trigger is resolved once time and frame have
        // come.
        if (now <= watch.pastTime || frame < watch.frame) continue;
        EmotionTrigger_Random* trigger = watch.trigger.Get();
        const int64_t next = trigger ? trigger->Step(frame) : -1;
        if (next < 0) {
            RemoveWatch(i);
        } else {
            m_Watches[i].frame = next;
        }
    }
}

}  // namespace game
