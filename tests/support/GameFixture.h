// A game scene built in code with every start-up service, over a memory store, for tests of the
// session's start-up, pause and background handling. Scene 0 holds the launch component; scene 1
// the services. Analytics lines are captured.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/store/MemoryStoreBackend.h"
#include "engine/store/Store.h"
#include "engine/ui/UIGroup.h"
#include "game/agents/AgentManager.h"
#include "game/core/CurrencyManager.h"
#include "game/core/SaveManager.h"
#include "game/economy/ZoneManager.h"
#include "game/interface/InterfaceView.h"
#include "game/interface/MainCamera.h"
#include "game/interface/MainMenuView.h"
#include "game/interface/PrestigeView.h"
#include "game/interface/SpeechView.h"
#include "game/progression/BonusManager.h"
#include "game/progression/BonusStackable.h"
#include "game/progression/MissionManager.h"
#include "game/progression/OfflineEarningsManager.h"
#include "game/progression/PrestigeManager.h"
#include "game/progression/TutorialManager.h"
#include "game/services/AnalyticsLog.h"
#include "game/startup/GameManager.h"
#include "game/startup/GameServices.h"
#include "game/startup/Preload.h"
#include "support/EngineFixture.h"

namespace testsupport {

// SetUp puts an empty store in place and registers BuildScene as the scene loader; a test then
// sets its options, loads a scene and inspects the result through Save, Backend and Events.
class GameFixture : public EngineFixture {
protected:
    // The base SetUp comes first because it resets all services, through the ResetServices
    // override below; capturing, store and loader are then set up on top of that clean state.
    void SetUp() override {
        EngineFixture::SetUp();
        game::AnalyticsLog::SetCapturing(true);
        InstallStore({});
        m_StoreConnection = engine::Store::ConnectToEngine();
        // The loader holds `this` and reads the fixture's members when a scene is built, so a test
        // can still change them after SetUp, as long as it does so before loading.
        engine::SceneManager::SetLoader([this](int index, engine::Scene& scene) { BuildScene(index, scene); });
    }

    // Runs the reset while the store is still installed, then cuts the connection, and takes the
    // store away last.
    void TearDown() override {
        EngineFixture::TearDown();
        m_StoreConnection.Disconnect();
        engine::Store::Install(nullptr);
    }

    // Reached twice per test, from the base SetUp and TearDown, each time before the random seed
    // and the clock are set again.
    void ResetServices() override { game::ResetGameServices(); }

    // A store whose disk already holds `committed`, as a relaunch would find it.
    void InstallStore(engine::StoreValues committed) {
        // The store takes ownership of the backend, so the raw pointer is taken before the move.
        // Installing another store points Backend() at the new one.
        auto backend = std::make_unique<engine::MemoryStoreBackend>(std::move(committed));
        m_Backend = backend.get();
        engine::Store::Install(std::make_unique<engine::Store>(std::move(backend)));
    }

    engine::Store& Save() { return engine::Store::Get(); }
    engine::MemoryStoreBackend& Backend() { return *m_Backend; }

    // Loads the game scene directly and runs its first frame.
    void LaunchGameScene() {
        // Goes straight to scene 1, so Preload from scene 0 takes no part and m_UseRemoteSettings
        // has no effect.
        engine::SceneManager::LoadScene(1);
        RunFrames(1);
    }

    // The analytics events written so far, in order.
    std::vector<std::string> Events() const;

    // Copied into Preload when scene 0 is built; set it before that scene loads.
    bool m_UseRemoteSettings = false;
    // Adds to the game scene's managers before the scene is placed (a test's tutorial steps).
    std::function<void(engine::SceneObject& managers)> m_ExtendGameScene;

private:
    void BuildScene(int index, engine::Scene& scene);
    engine::MemoryStoreBackend* m_Backend = nullptr;
    engine::Store::EngineConnection m_StoreConnection;
};

inline std::vector<std::string> GameFixture::Events() const {
    std::vector<std::string> events;
    for (const std::string& line : game::AnalyticsLog::CapturedLines()) {
        // The key with its quotes and colon is 9 characters long, so `at` is where the name
        // starts. In {"event":"start"} the key is found at 1, `at` is 10, the closing quote is at
        // 15, and the 5 characters between give "start". Each captured line must contain the key.
        const size_t at = line.find("\"event\":\"") + 9;
        events.push_back(line.substr(at, line.find('"', at) - at));
    }
    return events;
}

// Index 0 gives the launch scene; any other index gives the game scene.
inline void GameFixture::BuildScene(int index, engine::Scene& scene) {
    if (index == 0) {
        auto launch = engine::SceneObject::CreatePrototype("Preload");
        launch->AddComponent<game::Preload>().useRemoteSettings = m_UseRemoteSettings;
        const engine::SceneObject* roots[] = {launch.get()};
        scene.InstantiateAll(roots);
        return;
    }
    auto managers = engine::SceneObject::CreatePrototype("Managers");
    managers->AddComponent<game::SaveManager>();
    managers->AddComponent<game::CurrencyManager>();
    managers->AddComponent<game::ZoneManager>();
    managers->AddComponent<game::TutorialManager>();
    managers->AddComponent<game::OfflineEarningsManager>();
    managers->AddComponent<game::PrestigeManager>();
    managers->AddComponent<game::BonusManager>();
    managers->AddComponent<game::BonusStackable>();
    managers->AddComponent<game::MissionManager>();
    managers->AddComponent<game::AgentManager>();
    managers->AddComponent<game::GameManager>();
    managers->CreateChild("Camera").AddComponent<game::MainCamera>();
    engine::SceneObject& menu = managers->CreateChild("MainMenu");
    menu.AddComponent<engine::UIGroup>();
    menu.AddComponent<game::MainMenuView>();
    engine::SceneObject& prestigePanel = managers->CreateChild("PrestigePanel");
    prestigePanel.AddComponent<engine::UIGroup>();
    prestigePanel.AddComponent<game::PrestigeView>();
    engine::SceneObject& zonePanel = managers->CreateChild("Zone Panel");
    zonePanel.AddComponent<engine::UIGroup>();
    zonePanel.AddComponent<game::InterfaceView>();
    engine::SceneObject& speech = managers->CreateChild("Speech");
    speech.AddComponent<engine::UIGroup>();
    speech.AddComponent<game::SpeechView>();
    // The hook gets the prototype, before InstantiateAll, so what it adds is placed together with
    // the rest. Left unset it is skipped, since calling an empty std::function throws.
    if (m_ExtendGameScene) m_ExtendGameScene(*managers);
    const engine::SceneObject* roots[] = {managers.get()};
    scene.InstantiateAll(roots);
}

}  // namespace testsupport
