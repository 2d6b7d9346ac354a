/*
 * Checks that the game refuses to boot when its scene lacks components that the start-up needs,
 * and that the message names them. The fixture copies the data folder, the test removes two
 * component types from the copied scene, and BootError turns the boot's outcome into text to
 * compare.
 */
#include "app/GameBoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/DataError.h"
#include "support/TempFolder.h"

namespace {

// Removes every component of `type` at any depth of a scene file's objects.
void RemoveComponents(nlohmann::json& objects, const std::string& type) {
    for (nlohmann::json& object : objects) {
        if (object.contains("components")) {
            nlohmann::json& components = object["components"];
            // Going backwards keeps the indexes still to be visited valid after an erase. The test
            // before the decrement also ends the loop at once for an empty list.
            for (size_t i = components.size(); i-- > 0;) {
                if (components[i].value("type", "") == type) components.erase(i);
            }
        }
        if (object.contains("children")) RemoveComponents(object["children"], type);
    }
}

class GameBootServicesTest : public testing::Test {
protected:
    GameBootServicesTest() {
        // The test rewrites a scene file, so it works on a copy and leaves the data shared with
        // other tests alone.
        std::filesystem::copy(CINEMA_DATA_DIR, DataDir(), std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(m_Dir / "save");
    }
    ~GameBootServicesTest() override { std::filesystem::remove_all(m_Dir); }

    std::filesystem::path DataDir() const { return m_Dir / "data"; }
    std::filesystem::path GameScene() const { return DataDir() / "scenes" / "1.json"; }

    // The boot's message, or "" when it boots.
    std::string BootError() {
        try {
            // The boot lives only inside the try block, so the save folder is free again for the
            // next call. Errors of other types pass through and fail the test.
            app::GameBoot boot({DataDir(), m_Dir / "save"});
        } catch (const engine::DataError& error) {
            return error.what();
        }
        return "";
    }

    std::filesystem::path m_Dir = testsupport::MakeTempFolder("cinema-boot-test");
};

TEST_F(GameBootServicesTest, AGameSceneWithoutAServiceTheStartUpNeedsIsRefusedByName) {
    // The untouched copy must boot first, or the later error could come from something other than
    // the removed components.
    ASSERT_EQ(BootError(), "");
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(GameScene()));
    RemoveComponents(scene["objects"], "MainCamera");
    RemoveComponents(scene["objects"], "AgentManager");
    std::ofstream(GameScene()) << scene.dump(2);

    // It used to start and crash on the camera's first use (exit 139).
    EXPECT_EQ(BootError(), GameScene().generic_string() +
                               ": the game's start-up needs a component of each of these types, and this scene has "
                               "none: MainCamera, AgentManager");
}

}  // namespace
