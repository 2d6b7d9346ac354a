#include "game/startup/Preload.h"

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/DebugConsole.h"
#include "game/interface/DebugOptions.h"
#include "game/services/ProgressionAnalytics.h"
#include "game/services/SocialPlatform.h"

namespace game {

void Preload::LaunchGame() {
    ProgressionAnalytics::Initialize();
    SocialPlatform::Initialize();
    // The console lists the game's options from the first scene on (it opens only where allowed).
    engine::DebugConsole::AddOptionContainer(DebugOptions::Current());
    engine::Time::SetTargetFrameRate(c_TargetFrameRate);
    if (!useRemoteSettings) {
        LoadNextScene();
        return;
    }
    StartRoutine(WaitForRemoteSettings());
}

engine::Routine Preload::WaitForRemoteSettings() {
    co_await engine::WaitRealSeconds{c_RemoteSettingsWaitSeconds};
    // An answer has loaded the game already: this launch scene is gone with its routines.
    engine::Log::Warning("Preload : no answer about the remote settings after " +
                         engine::Culture::FormatGeneral(c_RemoteSettingsWaitSeconds) +
                         " s; the game starts with the settings it has");
    LoadNextScene();
}

void Preload::LoadNextScene() {
    if (engine::SceneManager::GetLoadedSceneCount() == 1) engine::SceneManager::LoadScene(c_GameSceneIndex);
}

}  // namespace game
