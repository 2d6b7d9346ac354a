#include "engine/services/EngineServices.h"

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/DebugConsole.h"

namespace engine {

void ResetEngineServices() {
    // The scene first: its components' destruction may still read time and input.
    SceneManager::Reset();
    Application::Reset();
    Time::Reset();
    Input::Reset();
    QualitySettings::Reset();
    DebugConsole::Reset();
}

}  // namespace engine
