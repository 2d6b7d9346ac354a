/*
 * Holds one process-wide level, clamped on the way in, so readers get a valid level without
 * checking it.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

int& Level() {
    static int level = 0;
    return level;
}

constexpr std::array<std::string_view, QualitySettings::c_LevelCount> kNames = {"High", "Mid", "Low", "Very Low"};

}  // namespace

int QualitySettings::GetQualityLevel() {
    return Level();
}

void QualitySettings::SetQualityLevel(int level) {
    Level() = std::clamp(level, 0, c_LevelCount - 1);
}

std::string_view QualitySettings::GetLevelName(int level) {
    // Clamped again because the argument need not be the stored level: -1 gives "High", 9 gives
    // "Very Low".
    return kNames[static_cast<size_t>(std::clamp(level, 0, c_LevelCount - 1))];
}

void QualitySettings::Reset() {
    Level() = 0;
}

}  // namespace engine
