// The decor sets shipped in data/: every prestige folder set loads through the game's own loaders, and
// every level of it can be put on show without a missing piece.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataLibraries.h"
#include "engine/data/RecordLibrary.h"
#include "engine/data/RecordRegistry.h"
#include "engine/data/TemplateLibrary.h"
#include "game/GameComponents.h"
#include "game/core/SaveManager.h"
#include "game/economy/VisualLevel.h"
#include "game/economy/VisualManager.h"
#include "support/GameFixture.h"

namespace {

using game::VisualLevel;
using game::VisualManager;

// Runs the game's real registries and libraries over the shipped data directory instead of records
// written by the test, so a broken data file makes it fail.
class VisualAuthoredSetsTest : public testsupport::GameFixture {
protected:
    // The libraries are already built when this body runs, but they only hold the registries; the
    // types have to be registered before a test loads its first record or template.
    VisualAuthoredSetsTest() {
        game::RegisterGameComponents(m_Components);
        game::RegisterGameRecords(m_RecordTypes);
    }
    void SetUp() override {
        GameFixture::SetUp();
        // Installs plain pointers to members of this fixture, which is why TearDown has to take
        // them back.
        engine::DataLibraries::Install(&m_Records, &m_Templates);
    }
    // The base cleans up while the libraries are still installed. They are cleared afterwards, so
    // no global pointer outlives the members it points to.
    void TearDown() override {
        GameFixture::TearDown();
        engine::DataLibraries::Install(nullptr, nullptr);
    }

    // The prestige levels whose folder set is authored, in order.
    static std::vector<int> AuthoredLevels() {
        // The size of the list is also the next level to try, so the walk starts at 0 and stops at
        // the first level without a folder. With folders for 0 and 1 it returns {0, 1}.
        std::vector<int> levels;
        while (std::filesystem::is_directory(kData / "resources" /
                                             VisualManager::GetFolder(static_cast<int>(levels.size())))) {
            levels.push_back(static_cast<int>(levels.size()));
        }
        return levels;
    }

    // Stores the prestige level before the managers exist and returns the visual manager not yet
    // initialised, so the caller can check Init itself for errors.
    VisualManager& AddManagers(int prestigeLevel) {
        Save().SetInt(game::SaveManager::c_PrestigeLevelKey, prestigeLevel);
        engine::SceneObject& managers = GetScene().CreateObject("Managers");
        managers.AddComponent<game::SaveManager>();
        return managers.AddComponent<VisualManager>();
    }

    static inline const std::filesystem::path kData = CINEMA_DATA_DIR;
    // Declaration order matters here: the libraries are built from the registries, and the
    // templates from the records, so each must come after what it refers to.
    engine::ComponentRegistry m_Components;
    engine::RecordRegistry m_RecordTypes;
    engine::RecordLibrary m_Records{m_RecordTypes, kData / "records", kData / "resources"};
    engine::TemplateLibrary m_Templates{kData, m_Components, m_Records};
};

TEST_F(VisualAuthoredSetsTest, EveryAuthoredSetLoadsAndShowsEveryLevelWhole) {
    const std::vector<int> levels = AuthoredLevels();
    ASSERT_FALSE(levels.empty()) << "prestige level 0 needs its decor set";
    for (const int prestige : levels) {
        SCOPED_TRACE(VisualManager::GetFolder(prestige));
        // Drops the managers and copies of the previous prestige level, so each set is loaded into
        // a scene of its own.
        engine::SceneManager::Reset();
        VisualManager& manager = AddManagers(prestige);
        ASSERT_NO_THROW(manager.Init());
        engine::SceneObject& container = GetScene().CreateObject("Container");
        for (const std::string key : {"Parking_0"}) {
            const auto templates = manager.GetVisualLevels(key);
            ASSERT_TRUE(templates) << key;
            for (const engine::Ref<VisualLevel>& levelTemplate : *templates) {
                // A new capture for each level ties a missing reference to the level that caused
                // it. Showing the copy only logs such a reference, so the log is the place to
                // look.
                engine::LogCapture log;
                VisualLevel::Spawn(*levelTemplate, container).Init(game::VisualLevelState::APPEAR);
                EXPECT_EQ(log.CountContaining("Null ref spotted"), 0)
                    << levelTemplate->GetSceneObject().GetName();
            }
        }
        EXPECT_TRUE(manager.GetVisual("Entrance_Sign"));
    }
}

}  // namespace
