// The decor sets shipped in data/: every prestige folder set loads through the game's own loaders, and
// every level of it can be put on show without a missing piece.
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataLibraries.h"
#include "engine/data/RecordLibrary.h"
#include "engine/data/RecordRegistry.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Constants.h"
#include "game/core/SaveManager.h"
#include "game/decor/VisualLevel.h"
#include "game/decor/VisualManager.h"
#include "game/economy/ZoneData.h"
#include "game/startup/GameComponents.h"
#include "support/GameFixture.h"

namespace {

using game::VisualLevel;
using game::VisualManager;

class VisualAuthoredSetsTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Makes the shipped data the running game's data before a manager is created. The
        // installed pointers lead to members of this fixture.
        engine::DataLibraries::Install(&m_Records, &m_Templates);
    }
    void TearDown() override {
        // The base is torn down while the libraries are still installed. They are uninstalled
        // afterwards because they die with the fixture, and the global pointers must not outlive
        // them.
        GameFixture::TearDown();
        engine::DataLibraries::Install(nullptr, nullptr);
    }

    // The prestige levels whose folder set is authored, in order.
    static std::vector<int> AuthoredLevels() {
        std::vector<int> levels;
        // Counts up from 0 and stops at the first folder that is missing, so a gap hides what
        // follows: with sets 0, 1 and 3 on disk the result is {0, 1}.
        while (std::filesystem::is_directory(kData / "resources" /
                                             VisualManager::GetFolder(static_cast<int>(levels.size())))) {
            levels.push_back(static_cast<int>(levels.size()));
        }
        return levels;
    }

    VisualManager& AddManagers(int prestigeLevel) {
        // The level is stored before the managers exist, so they find it however early they read
        // it.
        Save().SetInt(game::SaveManager::c_PrestigeLevelKey, prestigeLevel);
        engine::SceneObject& managers = GetScene().CreateObject("Managers");
        managers.AddComponent<game::SaveManager>();
        return managers.AddComponent<VisualManager>();
    }

    static inline const std::filesystem::path kData = CINEMA_DATA_DIR;
    game::GameLibraries m_Libraries{kData};
    // These two refer into m_Libraries and must stay declared after it, as members are initialised
    // in the order of declaration.
    engine::RecordLibrary& m_Records = m_Libraries.records;
    engine::TemplateLibrary& m_Templates = m_Libraries.templates;
};

// The zones that exist at a prestige level, by decor key, with the zone record of each: one parking,
// one ticket office, two food and drinks stands and four cinema rooms plus one per level.
std::vector<std::pair<std::string, std::string>> ZoneKeys(int prestige) {
    std::vector<std::pair<std::string, std::string>> keys = {{"Parking_0", "zones/parking"},
                                                             {"TicketOffice_0", "zones/ticket_office"},
                                                             {"Food&Drinks_0", "zones/food_drinks"},
                                                             {"Food&Drinks_1", "zones/food_drinks"}};
    // Each prestige level adds one room at the end: from a base of four, level 2 gives six rooms,
    // numbered 0 to 5.
    for (int room = 0; room < game::Constants::CinemaRoom::c_CinemaRoomBaseCount + prestige; ++room)
        keys.emplace_back("CinemaRoomZone_" + std::to_string(room), "zones/cinema_room");
    return keys;
}

TEST_F(VisualAuthoredSetsTest, EveryLevelTheSaveAllowsHasALevelPerStepForEveryZoneInItsOwnStyle) {
    // Five sets match the levels 0 to 4 that SaveManager allows, and the check also catches a gap
    // in the folders.
    ASSERT_EQ(AuthoredLevels().size(), 5u) << "one decor set per prestige level";
    // Lives outside the loop over the levels, so that it can compare materials across sets.
    std::map<std::string, int> materialOwners;  // material record -> the prestige level that uses it
    for (const int prestige : AuthoredLevels()) {
        SCOPED_TRACE(VisualManager::GetFolder(prestige));
        // Clears the previous level's managers and copies. The scene has to be fetched again after
        // this, as AddManagers and the container line do.
        engine::SceneManager::Reset();
        VisualManager& manager = AddManagers(prestige);
        ASSERT_NO_THROW(manager.Init());
        engine::SceneObject& container = GetScene().CreateObject("Container");
        for (const auto& [key, zoneRecord] : ZoneKeys(prestige)) {
            SCOPED_TRACE(key);
            const auto templates = manager.GetVisualLevels(key);
            // An assertion and not an expectation, because the list is dereferenced below.
            ASSERT_TRUE(templates);
            // Step 0 and one level per authored step of the zone's leveled track.
            const game::UpgradesData& tracks = *m_Records.Get<game::ZoneData>(zoneRecord).m_UpgradesData;
            size_t steps = 0;
            // Adds up the steps of all tracks: with tracks of 3 and 2 steps the zone needs 5 + 1 =
            // 6 visual levels.
            for (int i = 0; i < tracks.Count(); ++i) steps += tracks.Get(i).m_RewardData->m_StepCurves.size();
            EXPECT_EQ(templates->size(), steps + 1);
            bool hasPersistent = false;
            for (const engine::Ref<VisualLevel>& levelTemplate : *templates) {
                hasPersistent = hasPersistent || levelTemplate->IsPersistent();
                // A new capture for each template, so a reported null reference is charged to the
                // right one.
                engine::LogCapture log;
                // A copy is put on show, which keeps the template itself out of the scene.
                VisualLevel& copy = VisualLevel::Spawn(*levelTemplate, container);
                copy.Init(game::VisualLevelState::APPEAR);
                EXPECT_EQ(log.CountContaining("Null ref spotted"), 0) << levelTemplate->GetSceneObject().GetName();
                std::vector<engine::MeshRenderer*> meshes;
                copy.GetSceneObject().GetComponentsInChildren(meshes);
                EXPECT_FALSE(meshes.empty());
                for (const engine::MeshRenderer* mesh : meshes) {
                    for (const auto& material : mesh->GetSharedMaterials()) {
                        ASSERT_TRUE(material);
                        // emplace does not overwrite, so the first level that uses a material
                        // stays its owner. A material first met at level 1 and met again at level
                        // 3 yields owner 1 and fails, while reuse within one level passes.
                        const auto [owner, isNew] = materialOwners.emplace(material->GetPath(), prestige);
                        EXPECT_EQ(owner->second, prestige) << material->GetPath() << " is another set's";
                    }
                }
            }
            // At least one level of each zone must be persistent; which one is left to the data.
            EXPECT_TRUE(hasPersistent);
        }
        // The sign is not a zone and has no entry in ZoneKeys, so it is looked up separately.
        EXPECT_TRUE(manager.GetVisual("Entrance_Sign"));
    }
}

}  // namespace
