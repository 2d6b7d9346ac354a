// The launch scene's component: starts the outside services, registers the game's debug options
// with the debug console, sets the frame rate and loads the game scene. With remote settings, an outside answer calls
// LoadNextScene instead; without an answer within c_RemoteSettingsWaitSeconds of real time the game loads all the same,
// so a service that never answers cannot hold the player at the launch.
#pragma once

#include "engine/core/Routine.h"
#include "game/core/SingletonMB.h"

namespace game {

class Preload : public SingletonMB<Preload> {
    ENGINE_COMPONENT(Preload)
public:
    static constexpr int c_GameSceneIndex = 1;
    static constexpr int c_TargetFrameRate = 60;
    static constexpr float c_RemoteSettingsWaitSeconds = 5.0f;

    void Reflect(engine::Reflector& r) override { r.Field("useRemoteSettings", useRemoteSettings); }
    void Awake() override { LaunchGame(); }

    void LaunchGame();
    // Loads the game scene when the launch scene is the only one loaded.
    void LoadNextScene();

    bool useRemoteSettings = false;

private:
    engine::Routine WaitForRemoteSettings();
};

}  // namespace game
