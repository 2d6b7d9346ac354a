/*
 * Checks that decor is found by key in the set of the prestige level held in the save. The tests
 * write records and templates to a temporary folder, add the managers, and ask for levels or a
 * single visual; the first request, or a direct Init, loads the set. Saved level 0 reads the
 * folder Prestige_1 and level 1 reads Prestige_2. A change of set goes through a scene reset and a
 * new manager, and a broken or missing set surfaces as a DataError from Init.
 */
#include "game/decor/VisualManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataError.h"
#include "engine/render/MeshRenderer.h"
#include "game/decor/VisualFixture.h"
#include "game/decor/VisualLoader.h"

namespace {

using game::VisualLevel;
using game::VisualManager;

// Two prestige sets: the first has two parking levels and a sign, the second its own parking level.
class VisualManagerTest : public testsupport::VisualFixture {
protected:
    void SetUp() override {
        VisualFixture::SetUp();
        // The levels have no visuals, since these tests only look at which templates are returned
        // and in what order.
        for (const char* level : {"parking_a0", "parking_a1", "parking_b0"}) WriteLevel(level, false, {});
        WriteLevels("Prestige_1", "Parking_0", {"parking_a0", "parking_a1"});
        WriteLevels("Prestige_2", "Parking_0", {"parking_b0"});
        Write("templates/visuals/sign_a.json", R"({"object": {"name": "Sign A", "position": [0, 3, 0],
            "components": [{"type": "MeshRenderer", "m_Primitive": 1}]}})");
        Write(
            "resources/Visuals/Prestige_1/Visuals/sign.json",
            R"({"type": "VisualData", "m_Key": "Entrance_Sign", "m_Visual": {"template": "templates/visuals/sign_a"}})");
        // The second set has no single visuals, but its folder still exists, so the set reads as
        // empty there rather than as incomplete.
        std::filesystem::create_directories(Root() / "resources/Visuals/Prestige_2/Visuals");
    }

    // The names of the templates the manager gives for `key`.
    static std::vector<std::string> LevelNames(VisualManager& manager, const std::string& key) {
        std::vector<std::string> names;
        const std::optional<VisualManager::VisualLevelList> levels = manager.GetVisualLevels(key);
        // value() throws when the key has no levels, so this helper is only for keys that have a
        // record.
        for (const engine::Ref<VisualLevel>& level : levels.value()) {
            names.push_back(level->GetSceneObject().GetName());
        }
        return names;
    }

    static std::string DataErrorOf(VisualManager& manager) {
        try {
            manager.Init();
        } catch (const engine::DataError& error) {
            return error.what();
        }
        ADD_FAILURE() << "expected a DataError";
        return {};
    }
};

TEST_F(VisualManagerTest, GivesTheDecorOfThePrestigeLevelInTheSaveOnFirstUse) {
    VisualManager& first = AddManagers(0);
    // Adding the component loads nothing; the lookup below does, without a call to Init.
    EXPECT_FALSE(first.IsInitialized());
    engine::LogCapture log;
    EXPECT_EQ(LevelNames(first, "Parking_0"), (std::vector<std::string>{"parking_a0", "parking_a1"}));
    EXPECT_TRUE(first.IsInitialized());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Ask visual levels for Parking_0"});

    // A prestige reloads the scene: the new scene's manager reads the next set.
    engine::SceneManager::Reset();
    VisualManager& second = AddManagers(1);
    EXPECT_EQ(LevelNames(second, "Parking_0"), std::vector<std::string>{"parking_b0"});
    EXPECT_EQ(second.GetVisual("Entrance_Sign"), nullptr) << "each set has its own pieces";
}

TEST_F(VisualManagerTest, AKeyWithoutRecordsGivesNothingAndTheLogSaysWhatWasAsked) {
    VisualManager& manager = AddManagers(0);
    engine::LogCapture log;
    // A missing key is an ordinary answer, not an error: an empty optional for levels and null for
    // a visual.
    EXPECT_FALSE(manager.GetVisualLevels("Parking_1"));
    EXPECT_EQ(manager.GetVisual("Poster"), nullptr);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Ask visual levels for Parking_1", "Ask visual for Poster"}));
}

TEST_F(VisualManagerTest, ALoaderSpawnsItsPieceAsItsChildWhenTheSceneLoads) {
    // No prestige level is written to the save here, and the loader gets its sign from the first
    // set.
    LoadObjects(R"({"objects": [
        {"name": "Managers", "components": [{"type": "SaveManager"}, {"type": "VisualManager"}]},
        {"name": "Entrance", "position": [5, 0, 0], "components": [{"type": "VisualLoader", "m_Key": "Entrance_Sign"}]},
        {"name": "Elsewhere", "components": [{"type": "VisualLoader", "m_Key": "Statue"}]}]})");
    const engine::SceneObject& entrance = *GetScene().FindObject("Entrance");
    ASSERT_EQ(entrance.GetChildCount(), 1u);
    const engine::SceneObject& sign = entrance.GetChild(0);
    EXPECT_EQ(sign.GetName(), "Sign A");
    EXPECT_EQ(sign.GetPosition(), glm::vec3(5.0f, 3.0f, 0.0f)) << "the template's place, under the loader";
    EXPECT_TRUE(sign.GetComponent<engine::MeshRenderer>());
    EXPECT_EQ(GetScene().FindObject("Elsewhere")->GetChildCount(), 0u) << "this set has no statue";
}

TEST_F(VisualManagerTest, BadDecorRecordsAreRefusedWithTheFileAndPath) {
    struct Case {
        const char* record;
        std::string where;  // the JSON path and the reason
    };
    // The paths count list entries from 0, so /m_VisualLevels/1 is the null in second place. Each
    // record has a single bad value, so that only one error can be raised.
    const Case cases[] = {
        {R"({"type": "VisualLevelData", "m_Key": "Parking_0",
            "m_VisualLevels": [{"template": "templates/visuals/parking_a0"}]})",
         "/m_Key: key 'Parking_0' is already used by Visuals/Prestige_1/VisualLevels/Parking_0"},
        {R"({"type": "VisualLevelData", "m_Key": "Lobby_0", "m_VisualLevels": []})",
         "/m_VisualLevels: a zone's decor needs at least the level of step 0"},
        {R"({"type": "VisualLevelData", "m_Key": "Lobby_0",
            "m_VisualLevels": [{"template": "templates/visuals/parking_a0"}, null]})",
         "/m_VisualLevels/1: every step needs its visual level template"},
        {R"({"type": "VisualLevelData", "m_Key": "Lobby_0", "m_VisualLevels": [{"template": "templates/visuals/sign_a"}]})",
         "/m_VisualLevels/0: template 'templates/visuals/sign_a' has no VisualLevel"},
        {R"({"type": "VisualLevelData", "m_Key": "", "m_VisualLevels": [{"template": "templates/visuals/parking_a0"}]})",
         "/m_Key: a decor record needs its key"},
        {R"({"type": "VisualLevelData", "m_Key": "Lobby_0", "m_VisualLevels": ["parking_a0"]})",
         "/m_VisualLevels/0: references to scene objects cannot be authored here"},
    };
    const std::filesystem::path folder = Root() / "resources/Visuals/Prestige_1/VisualLevels";
    // The zz_ prefix puts these files after Parking_0 by name. The first case expects the clash to
    // be reported in the new file, with Parking_0 as the holder of the key.
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        engine::SceneManager::Reset();
        // A file of its own per case: an accepted record stays cached under its name.
        const std::filesystem::path file = folder / ("zz_bad_" + std::to_string(index++) + ".json");
        // Write takes a path below the data folder, while the error names the full path, so both
        // forms come from the same variable.
        Write(std::filesystem::relative(file, Root()).string(), c.record);
        EXPECT_EQ(DataErrorOf(AddManagers(0)), file.generic_string() + ": " + c.where);
        // Removed so that the next manager meets only its own bad record.
        std::filesystem::remove(file);
    }

    engine::SceneManager::Reset();
    // Level 2 asks for Prestige_3, which SetUp does not write. The error names the folder alone,
    // as there is no record to point into.
    EXPECT_EQ(DataErrorOf(AddManagers(2)),
              (Root() / "resources/Visuals/Prestige_3/VisualLevels").generic_string() + ": no such record folder")
        << "a prestige level needs its decor set";
}

}  // namespace
