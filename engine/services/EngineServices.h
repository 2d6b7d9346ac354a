// Every global service of the engine, one line each with what it owns, and the one call that puts
// the engine back to new. The start-up, the headless game and every test fixture reset through
// ResetEngineServices(); nothing else resets an engine global.
//
// Run state, put back to new by the reset:
//   SceneManager   the one live scene, the scene loader, pending loads        engine/core/SceneManager.h
//   Application    background, focus, quitting, full screen                    engine/core/Application.h
//   Time           frame times, time scale, time since start, the local clock  engine/core/Time.h
//   Input          pointer, touches and keys                                   engine/input/Input.h
//   QualitySettings the rendering quality level of the run                     engine/render/QualitySettings.h
//   DebugConsole   the registered option containers, whether it is open        engine/ui/DebugConsole.h
//
// Set by an owner and left by the reset, so that a relaunch inside one process keeps them:
//   Random         the one generator: the simulator, the runner and tests seed it engine/core/Random.h
//   DeviceInfo     the device's locale and memory: main sets them from the system, --lang and --ram
//                                                                              engine/core/DeviceInfo.h
//   Log            its echo, and captures held by their LogCapture             engine/core/Log.h
//   DebugConsole   whether it may open: main sets it (debug build or --debug)  engine/ui/DebugConsole.h
//
// Installed services, which belong to whoever installed them (the boot, a tool, a test) and are
// taken back by that owner:
//   Store          the save (Store::Install)                                   engine/store/Store.h
//   AudioDevice    what plays or records sound (AudioDevice::Install)          engine/audio/AudioDevice.h
//   HapticDevice   rumble (HapticDevice::Install)                              engine/input/HapticDevice.h
//   DataLibraries  the records and templates of the loaded data folder         engine/data/DataLibraries.h
//   TextMetrics    the fonts boxes sized by their text measure with (the renderer, engine/ui/TextLayout.h
//                  the headless game: TextMetrics::InstallForLayout)
#pragma once

namespace engine {

void ResetEngineServices();

}  // namespace engine
