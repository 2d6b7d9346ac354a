// A game scene that the test authors itself, as scene, template and record JSON in a throwaway data
// folder, loaded with every type the game registers, over GameFixture's memory store. For components
// whose settings are authored (templates, record references, curves): the test sets them the way the
// data does, so a field the loader cannot reach fails here too.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/RecordLibrary.h"
#include "engine/data/RecordRegistry.h"
#include "engine/data/SceneFile.h"
#include "engine/data/TemplateLibrary.h"
#include "game/startup/GameComponents.h"
#include "support/GameFixture.h"
#include "support/TempFolder.h"

namespace testsupport {

class DataSceneFixture : public GameFixture {
protected:
    ~DataSceneFixture() override {
        std::error_code ignored;
        std::filesystem::remove_all(m_Root, ignored);
    }

    // A file under the data folder: "templates/coin.json", "records/effects/grow.json".
    void Write(std::string_view relative, std::string_view text) const {
        const std::filesystem::path file = m_Root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // Adds the objects of a scene file's text ({"objects": [...]}) to the scene, awoken.
    void LoadObjects(std::string_view sceneJson) {
        static std::atomic<int> counter{0};
        const std::string name = "scenes/test_" + std::to_string(counter++) + ".json";
        Write(name, sceneJson);
        engine::LoadSceneFile(m_Root / name, GetScene(), m_Templates);
    }

    engine::TemplateLibrary& Templates() { return m_Templates; }
    const std::filesystem::path& Root() const { return m_Root; }

private:
    std::filesystem::path m_Root = testsupport::MakeTempFolder("cinema-game-data");
    game::GameLibraries m_Libraries{m_Root};
    engine::TemplateLibrary& m_Templates = m_Libraries.templates;
};

}  // namespace testsupport
