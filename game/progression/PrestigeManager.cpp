#include "game/progression/PrestigeManager.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/SaveManager.h"

namespace game {

void PrestigeManager::Init(std::function<void()> onReady) {
    if (onReady) onReady();
}

const PrestigeData* PrestigeManager::GetPrestigeData(int id) const {
    if (id < 0 || id >= GetPrestigeDataCount()) return nullptr;
    return m_PrestigeDatas[static_cast<size_t>(id)].Get();
}

std::optional<float> PrestigeManager::CurrentMultiplier() {
    const PrestigeManager* prestige = Instance();
    const SaveManager* save = SaveManager::Instance();
    if (!prestige || !save) return std::nullopt;
    return prestige->GetPrestigeMultiplier(save->GetPrestigeLevel());
}

bool PrestigeManager::IsCurrentLastPrestige() const {
    const SaveManager* save = SaveManager::Instance();
    const int level = save ? save->GetPrestigeLevel() : 0;
    return level >= GetPrestigeDataCount() - 1;
}

float PrestigeManager::GetPrestigeMultiplier(int id) const {
    const PrestigeData* data = GetPrestigeData(id);
    if (!data) {
        engine::Log::Error("PrestigeManager : no prestige data for level " + std::to_string(id));
        return 1.0f;
    }
    return data->m_Multiplier;
}

}  // namespace game
