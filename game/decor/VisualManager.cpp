/*
 * Loads two folders of decor records for the saved prestige level into maps by key and answers
 * lookups from them. Either getter runs Init on first use, so the save manager and the record
 * library must exist by then. The maps point at records the library owns; nothing here frees them.
 */
#include "game/decor/VisualManager.h"

#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "engine/data/DataLibraries.h"
#include "engine/data/RecordLibrary.h"
#include "game/core/SaveManager.h"
#include "game/decor/VisualData.h"
#include "game/decor/VisualLevelData.h"

namespace game {

namespace {

// Every record of `folder` by its key. Throws DataError for a bad record or a key used twice, which
// would leave one of the two records unreachable.
template <class T>
void LoadByKey(engine::RecordLibrary& records, const std::string& folder,
               std::map<std::string, const T*, std::less<>>& byKey) {
    for (const T* record : records.LoadFolder<T>(folder)) {
        // On a clash emplace keeps the earlier entry and returns it, so `taken` is the first
        // record and the error can name both.
        const auto [taken, isNew] = byKey.emplace(record->m_Key, record);
        if (!isNew) {
            const std::string file = (records.GetFolderRoot() / (record->GetPath() + ".json")).generic_string();
            throw engine::DataError(
                file, engine::JsonPath() / "m_Key",
                "key '" + engine::Excerpt(record->m_Key) + "' is already used by " + taken->second->GetPath());
        }
    }
}

}  // namespace

// Level 0 gives "Visuals/Prestige_1".
std::string VisualManager::GetFolder(int prestigeLevel) {
    return "Visuals/Prestige_" + std::to_string(prestigeLevel + 1);
}

void VisualManager::Init() {
    // Set before the early return below: without a save or records, later lookups find empty maps
    // and do not retry. Another load takes a direct call to Init, which is why the maps are
    // cleared first.
    m_Initialized = true;
    m_VisualLevels.clear();
    m_Visuals.clear();
    const SaveManager* save = SaveManager::Instance();
    engine::RecordLibrary* records = engine::DataLibraries::GetRecords();
    if (!save || !records) {
        engine::Log::Error("VisualManager : no save manager or no authored data to load the decor from");
        return;
    }
    const std::string folder = GetFolder(save->GetPrestigeLevel());
    LoadByKey(*records, folder + "/VisualLevels", m_VisualLevels);
    LoadByKey(*records, folder + "/Visuals", m_Visuals);
}

std::optional<VisualManager::VisualLevelList> VisualManager::GetVisualLevels(const std::string& key) {
    if (!m_Initialized) Init();
    engine::Log::Info("Ask visual levels for " + key);
    const auto found = m_VisualLevels.find(key);
    if (found == m_VisualLevels.end()) return std::nullopt;
    // Copies the list into the result, so a caller can change its list without touching the shared
    // record.
    return found->second->m_VisualLevels;
}

const engine::SceneObject* VisualManager::GetVisual(const std::string& key) {
    if (!m_Initialized) Init();
    engine::Log::Info("Ask visual for " + key);
    const auto found = m_Visuals.find(key);
    return found == m_Visuals.end() ? nullptr : found->second->m_Visual.Get();
}

}  // namespace game
