#include "game/agents/EmotionManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/DataLibraries.h"
#include "engine/data/RecordLibrary.h"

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

}  // namespace game
