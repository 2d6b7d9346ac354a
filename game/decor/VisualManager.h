// Hands out the decor of the current prestige level by key: the visual level templates of each zone
// ("Parking_0") and the stand-alone pieces that VisualLoaders spawn. It reads the two resource folders
// of the level's set, "Visuals/Prestige_<level + 1>/VisualLevels" and ".../Visuals", once per scene
// load, on first use; a prestige reloads the scene and so picks the next set.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/core/SingletonMB.h"
#include "game/decor/VisualLevel.h"

namespace game {

class VisualData;
class VisualLevelData;

class VisualManager : public SingletonMB<VisualManager> {
    ENGINE_COMPONENT(VisualManager)
public:
    using VisualLevelList = std::vector<engine::Ref<VisualLevel>>;

    // Reads the records of the prestige level in the save. Bad decor data is bad authored data: the
    // library's DataError (file and JSON path) goes up and stops the game, as at boot. Two records of
    // one folder with the same key are refused the same way.
    void Init();

    // The zone's visual level templates (index = step level), or nothing when no record has the key.
    std::optional<VisualLevelList> GetVisualLevels(const std::string& key);
    // The template of a stand-alone piece, or nullptr when no record has the key.
    const engine::SceneObject* GetVisual(const std::string& key);

    bool IsInitialized() const { return m_Initialized; }
    // "Visuals/Prestige_" + (prestigeLevel + 1): the folder set of a prestige level.
    static std::string GetFolder(int prestigeLevel);

private:
    // The records live in the boot's library, which outlives every scene.
    bool m_Initialized = false;
    std::map<std::string, const VisualLevelData*, std::less<>> m_VisualLevels;
    std::map<std::string, const VisualData*, std::less<>> m_Visuals;
};

}  // namespace game
