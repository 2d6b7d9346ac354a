#include "game/startup/Preload.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/services/ProgressionAnalytics.h"
#include "game/services/SocialPlatform.h"

namespace game {

void Preload::LaunchGame() {
    ProgressionAnalytics::Initialize();
    SocialPlatform::Initialize();
    engine::Time::SetTargetFrameRate(c_TargetFrameRate);
    if (!useRemoteSettings) LoadNextScene();
}

void Preload::LoadNextScene() {
    if (engine::SceneManager::GetLoadedSceneCount() == 1) engine::SceneManager::LoadScene(c_GameSceneIndex);
}

}  // namespace game
