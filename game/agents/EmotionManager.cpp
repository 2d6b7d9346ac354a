#include "game/agents/EmotionManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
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
    return emotions[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(emotions.size())))];
}

// --- Random triggers ---

void EmotionManager::StartWatching(EmotionTrigger_Random& trigger) {
    if (trigger.m_WatchIndex >= 0) return;
    trigger.m_WatchIndex = static_cast<int32_t>(m_Watching.size());
    m_Watching.emplace_back(&trigger);
}

void EmotionManager::StopWatching(EmotionTrigger_Random& trigger) {
    const auto index = static_cast<size_t>(trigger.m_WatchIndex);
    if (trigger.m_WatchIndex < 0 || index >= m_Watching.size() || m_Watching[index].Get() != &trigger) return;
    m_Watching[index] = m_Watching.back();
    if (EmotionTrigger_Random* moved = m_Watching[index].Get()) moved->m_WatchIndex = static_cast<int32_t>(index);
    m_Watching.pop_back();
    trigger.m_WatchIndex = -1;
}

// By index, from the end: a step may end its own watch (the character is gone), which swaps the last
// entry into its place, and a play never starts another watch.
void EmotionManager::Update() {
    for (size_t i = m_Watching.size(); i-- > 0;) {
        if (i >= m_Watching.size()) continue;
        EmotionTrigger_Random* trigger = m_Watching[i].Get();
        if (!trigger) {
            m_Watching[i] = m_Watching.back();
            if (EmotionTrigger_Random* moved = m_Watching[i].Get()) moved->m_WatchIndex = static_cast<int32_t>(i);
            m_Watching.pop_back();
            continue;
        }
        trigger->Step(*this);
    }
}

}  // namespace game
