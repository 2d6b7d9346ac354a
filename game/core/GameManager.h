// Runs a session: the start-up sequence (on creation and on the first frame), the game-wide pause,
// the trips to the background and back, the total time played and the reload after a prestige.
//
// This is the session's composition root: its .cpp calls into every subsystem's start-up, which is
// why it alone in core/ reaches up to economy/, progression/, interface/ and services/.
#pragma once

#include <span>
#include <string_view>

#include "engine/core/Object.h"
#include "game/core/SingletonMB.h"

namespace engine {
class SceneFile;
}

namespace game {

class OfflineEarningsManager;
class ZoneManager;

class GameManager : public SingletonMB<GameManager> {
    ENGINE_COMPONENT(GameManager)
public:
    // A service the session reaches without asking whether it exists.
    struct RequiredService {
        std::string_view typeName;
        bool (*accepts)(engine::Object*);
        bool (*isInScene)();
    };
    // The one list of them: a subsystem whose start-up needs another service adds it here.
    static std::span<const RequiredService> RequiredServices();
    // Refuses a scene file that holds a game manager and lacks a required service: throws
    // engine::DataError naming the file and the missing components. The boot calls it.
    static void CheckServices(const engine::SceneFile& scene);

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool isInBackground) override;

    void Pause();
    void Resume();
    bool IsPause() const { return m_Pause; }
    // The game-wide pause as the routines that test it read it: a scene without a game manager (a
    // tool's, a test's) is never paused.
    static bool IsGamePaused() {
        const GameManager* game = Instance();
        return game && game->IsPause();
    }
    // Reloads the loaded scene: every component is destroyed and made again, and the start-up reruns.
    void Reload();
    // Stored total plus the real time since the application started, in seconds.
    float GetTotalTimePlayed() const;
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
