// Shared by the data loader tests: a throwaway data folder written from each test's own JSON, a helper
// that returns a DataError's message, a few tiny components, and a fixture wiring the libraries.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataError.h"
#include "engine/data/RecordLibrary.h"
#include "engine/data/SceneFile.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/services/EngineServices.h"

namespace datatest {

class TempDataDir {
public:
    TempDataDir() {
        static std::atomic<int> counter{0};
        m_Root = std::filesystem::temp_directory_path() /
                 ("cinema-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(m_Root);
        std::filesystem::create_directories(m_Root);
    }
    ~TempDataDir() {
        std::error_code ignored;
        std::filesystem::remove_all(m_Root, ignored);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& Root() const { return m_Root; }
    std::string Path(std::string_view relative) const { return (m_Root / relative).generic_string(); }

    void Write(std::string_view relative, std::string_view text) const {
        const std::filesystem::path file = m_Root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

private:
    std::filesystem::path m_Root;
};

// The message of the DataError `action` throws; a failure when it throws none.
inline std::string DataErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const engine::DataError& error) {
        return error.what();
    }
    ADD_FAILURE() << "expected a DataError";
    return {};
}

inline bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// --- Components: a ticket gate, the door that leads to it, a spawner ---

class Turnstile : public engine::Component {
    ENGINE_COMPONENT(Turnstile)
public:
    int32_t m_Count = 1;
    void Reflect(engine::Reflector& r) override { r.Field("m_Count", m_Count); }
};

class Door : public engine::Component {
    ENGINE_COMPONENT(Door)
public:
    int32_t m_Capacity = 2;
    engine::Ref<engine::SceneObject> m_Target;
    engine::Ref<Turnstile> m_Gate;
    // Whether, at its Awake, its gate was already a live component of the same scene.
    bool m_SawGateAtAwake = false;

    void Reflect(engine::Reflector& r) override {
        r.Field("m_Capacity", m_Capacity);
        r.Field("m_Target", m_Target);
        r.Field("m_Gate", m_Gate);
    }
    void Awake() override {
        ++s_Awakes;
        m_SawGateAtAwake = m_Gate && m_Gate->GetScene() == GetScene();
    }
    static inline int s_Awakes = 0;
};

class Spawner : public engine::Component {
    ENGINE_COMPONENT(Spawner)
public:
    engine::Ref<engine::SceneObject> m_Prefab;
    void Reflect(engine::Reflector& r) override { r.Field("m_Prefab", m_Prefab); }
};

// A fresh scene, a data folder and libraries over it; every test component registered.
class DataLoadTest : public testing::Test {
protected:
    DataLoadTest() {
        engine::ResetEngineServices();
        Door::s_Awakes = 0;
        m_Components.Register<Turnstile>();
        m_Components.Register<Door>();
        m_Components.Register<Spawner>();
    }
    ~DataLoadTest() override { engine::ResetEngineServices(); }

    engine::Scene& GetScene() const { return engine::SceneManager::GetScene(); }

    // Writes `json` as a scene file and loads it into the scene.
    void LoadScene(std::string_view json, std::string_view name = "scenes/1.json") {
        m_Files.Write(name, json);
        engine::LoadSceneFile(m_Files.Root() / name, GetScene(), m_Templates);
    }
    std::string SceneErrorOf(std::string_view json) {
        return DataErrorOf([&] { LoadScene(json); });
    }

    TempDataDir m_Files;
    engine::ComponentRegistry m_Components;
    engine::RecordRegistry m_RecordTypes;
    engine::RecordLibrary m_Records{m_RecordTypes, m_Files.Root() / "records"};
    engine::TemplateLibrary m_Templates{m_Files.Root(), m_Components, m_Records};
};

}  // namespace datatest
