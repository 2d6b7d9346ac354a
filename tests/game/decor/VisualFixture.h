// Decor authored by the test as template and record JSON in a throwaway data folder laid out as the
// game's (records/, resources/, templates/), read with every type the game registers and installed as
// the running game's data, with a SaveManager in the scene for the prestige level.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataLibraries.h"
#include "engine/data/RecordLibrary.h"
#include "engine/data/RecordRegistry.h"
#include "engine/data/SceneFile.h"
#include "engine/data/TemplateLibrary.h"
#include "game/core/SaveManager.h"
#include "game/decor/VisualManager.h"
#include "game/startup/GameComponents.h"
#include "support/GameFixture.h"
#include "support/TempFolder.h"

namespace testsupport {

class VisualFixture : public GameFixture {
protected:
    ~VisualFixture() override {
        std::error_code ignored;
        std::filesystem::remove_all(m_Root, ignored);
    }

    void SetUp() override {
        GameFixture::SetUp();
        engine::DataLibraries::Install(&m_Records, &m_Templates);
        Write("records/effects/grow.json",
              R"({"type": "ScaleEffectData", "m_Duration": 0.5, "m_KeepStartScale": true})");
        Write("records/effects/shrink.json",
              R"({"type": "ScaleEffectData", "m_Duration": 0.5, "m_KeepActualScale": true, "m_EndScale": [0, 0, 0]})");
    }
    void TearDown() override {
        GameFixture::TearDown();
        engine::DataLibraries::Install(nullptr, nullptr);
    }

    // A file under the data folder: "templates/visuals/a.json", "resources/Visuals/...".
    void Write(std::string_view relative, std::string_view text) const {
        const std::filesystem::path file = m_Root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // A visual level template, "templates/visuals/<name>" at (1, 0, 2), whose visuals are the given
    // children, hidden until their level shows them; each grows in and shrinks out in 0.5 s through a
    // ScaleEffect.
    struct VisualSpec {
        std::string name;
        bool isPersistent = false;
    };
    void WriteLevel(const std::string& name, bool isPersistent, std::initializer_list<VisualSpec> visuals) const {
        std::string children;
        std::string references;
        for (const VisualSpec& visual : visuals) {
            if (!children.empty()) children += ", ";
            if (!references.empty()) references += ", ";
            children += R"({"id": ")" + visual.name + R"(", "name": ")" + visual.name +
                        R"(", "active": false, "components": [
                {"type": "ScaleEffect", "m_ScaleUpData": "effects/grow", "m_ScaleDownData": "effects/shrink"},
                {"type": "Visual", "m_IsPersistent": )" +
                        (visual.isPersistent ? "true" : "false") + R"(,
                 "m_Effects": [")" +
                        visual.name + R"("]},
                {"type": "MeshRenderer", "m_Primitive": 0}]})";
            references += '"' + visual.name + '"';
        }
        Write("templates/visuals/" + name + ".json", R"({"object": {"name": ")" + name +
                                                         R"(", "position": [1, 0, 2], "components": [
            {"type": "VisualLevel", "m_IsPersistent": )" +
                                                         (isPersistent ? "true" : "false") + R"(, "m_Visuals": [)" +
                                                         references + R"(]}],
            "children": [)" + children + "]}}");
    }

    // A VisualLevelData record of folder set `prestigeFolder` ("Prestige_1") listing templates by name.
    void WriteLevels(const std::string& prestigeFolder, const std::string& key,
                     std::initializer_list<std::string> levels) const {
        std::string list;
        for (const std::string& level : levels) {
            list += (list.empty() ? "" : ", ") + std::string(R"({"template": "templates/visuals/)") + level + "\"}";
        }
        Write("resources/Visuals/" + prestigeFolder + "/VisualLevels/" + key + ".json",
              R"({"type": "VisualLevelData", "m_Key": ")" + key + R"(", "m_VisualLevels": [)" + list + "]}");
    }

    // Adds the objects of a scene file's text ({"objects": [...]}) to the scene, awoken.
    void LoadObjects(std::string_view sceneJson) {
        static std::atomic<int> counter{0};
        const std::string name = "scenes/test_" + std::to_string(counter++) + ".json";
        Write(name, sceneJson);
        engine::LoadSceneFile(m_Root / name, GetScene(), m_Templates);
    }

    // A scene with the save and the decor managers, at `prestigeLevel`.
    game::VisualManager& AddManagers(int prestigeLevel = 0) {
        Save().SetInt(game::SaveManager::c_PrestigeLevelKey, prestigeLevel);
        engine::SceneObject& managers = GetScene().CreateObject("Managers");
        managers.AddComponent<game::SaveManager>();
        return managers.AddComponent<game::VisualManager>();
    }

    const std::filesystem::path& Root() const { return m_Root; }
    engine::RecordLibrary& Records() { return m_Records; }
    engine::TemplateLibrary& Templates() { return m_Templates; }

private:
    std::filesystem::path m_Root = testsupport::MakeTempFolder("cinema-decor-data");
    game::GameLibraries m_Libraries{m_Root};
    engine::RecordLibrary& m_Records = m_Libraries.records;
    engine::TemplateLibrary& m_Templates = m_Libraries.templates;
};

}  // namespace testsupport
