// The rendering quality level of this run: the four levels run from 0, the highest, to 3, the
// lowest, as a commercial engine's authored quality levels do. The game picks one from the device's
// memory at launch (game::QualitySwitcher); the level is run state, back to 0 with the engine's reset.
#pragma once

#include <string_view>

namespace engine {

class QualitySettings {
public:
    static constexpr int c_LevelCount = 4;

    static int GetQualityLevel();
    // A level outside 0..3 is held to the nearest one.
    static void SetQualityLevel(int level);
    // "High", "Mid", "Low", "Very Low".
    static std::string_view GetLevelName(int level);

    static void Reset();
};

}  // namespace engine
