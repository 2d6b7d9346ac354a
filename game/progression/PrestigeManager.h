// The prestige ladder: the authored records of every level (level 0 first) and what they give. The
// current level lives in the save (SaveManager::GetPrestigeLevel). For now it answers the start-up at
// once and gives the income multiplier of a level; the panel, the purchase and the welcome speech
// arrive with the prestige work.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/data/Record.h"
#include "game/core/SingletonMB.h"
#include "game/progression/PrestigeData.h"

namespace game {

class PrestigeManager : public SingletonMB<PrestigeManager> {
    ENGINE_COMPONENT(PrestigeManager)
public:
    void Reflect(engine::Reflector& r) override { r.Field("m_PrestigeDatas", m_PrestigeDatas); }

    // Called from the tutorial-end callback; `onReady` starts the side systems.
    void Init(std::function<void()> onReady);

    // m_Multiplier of level `id`; 1 (and an error in the log) for a level without a record, which is
    // a data error: the list must hold a record for every level the save allows.
    float GetPrestigeMultiplier(int id) const;
    // The multiplier of the saved level; nothing while the scene has no prestige or save manager,
    // which each caller reports in its own words.
    static std::optional<float> CurrentMultiplier();

    // True when the saved level is the last authored one: no prestige is left to buy.
    bool IsCurrentLastPrestige() const;
    int GetPrestigeDataCount() const { return static_cast<int>(m_PrestigeDatas.size()); }
    // The record of level `id`, or nullptr.
    const PrestigeData* GetPrestigeData(int id) const;

private:
    std::vector<engine::RecordRef<PrestigeData>> m_PrestigeDatas;
};

}  // namespace game
