// Runs a session: the start-up sequence (on creation and on the first frame), the game-wide pause,
// the trips to the background and back, the total time played and the reload after a prestige.
//
// This is the session's composition root: its .cpp calls into every subsystem's start-up, which is
// why it sits on the top floor. The floors below reach the session through game::Session.
#pragma once

#include <span>
#include <string_view>

#include "engine/core/Object.h"
#include "game/core/Session.h"
#include "game/core/SingletonMB.h"
#include "game/startup/GameServices.h"

namespace engine {
class SceneFile;
}

namespace game {

class OfflineEarningsManager;
class ZoneManager;

class GameManager : public SingletonMB<GameManager>, public Session {
    ENGINE_COMPONENT(GameManager)
public:
    // The services the session reaches without asking whether they exist: the required ones of
    // the one list of services (GameServices.h), where a subsystem whose start-up needs another adds it.
    static std::span<const GameService> RequiredServices();
    // Refuses a scene file that holds a game manager and lacks a required service: throws
    // engine::DataError naming the file and the missing components. The boot calls it.
    static void CheckServices(const engine::SceneFile& scene);

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool isInBackground) override;

    // --- Session ---
    void Pause() override;
    void Resume() override;
    bool IsPause() const override { return m_Pause; }
    void Reload() override;
    float GetTotalTimePlayed() const override;
    // The last start-up stage: bonuses and the main menu.
    void InitSideSystems();

    bool DidStart() const { return m_DidStart; }
    // False when a required service was missing at Awake: then nothing of the session runs.
    bool HasServices() const { return m_HasServices; }

private:
    void OnTutorialEnd();

    engine::Ref<ZoneManager> m_ZoneManager;
    engine::Ref<OfflineEarningsManager> m_OfflineEarningManager;
    bool m_DidStart = false;
    bool m_HasServices = false;
    bool m_Pause = false;
};

}  // namespace game
