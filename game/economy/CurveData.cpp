#include "game/economy/CurveData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/data/DataError.h"

namespace game {

namespace {

// Band limits and step counts of levels near the top of int would pass it; they saturate instead.
int ClampToInt(int64_t value) {
    return static_cast<int>(std::min<int64_t>(value, std::numeric_limits<int>::max()));
}

// `value` × `factor`, `times` times over in float, as the folds do one by one. Stops early once a
// product no longer changes it (0, infinity, or a factor too close to 1 to move it).
float MultiplyRepeatedly(float value, float factor, int64_t times) {
    for (int64_t i = 0; i < times; ++i) {
        const float next = value * factor;
        if (next == value || std::isnan(next)) return next;
        value = next;
    }
    return value;
}

}  // namespace

void CurveData::Validate(std::string_view file) const {
    const engine::JsonPath steps = engine::JsonPath() / "m_StepCurves";
    for (size_t i = 0; i < m_StepCurves.size(); ++i) {
        const int stepLevel = m_StepCurves[i].m_StepLevel;
        const engine::JsonPath where = steps / i / "m_StepLevel";
        if (i > 0 && stepLevel <= m_StepCurves[i - 1].m_StepLevel) {
            throw engine::DataError(std::string(file), where,
                                    "step levels must strictly increase, but " + std::to_string(stepLevel) +
                                        " follows " + std::to_string(m_StepCurves[i - 1].m_StepLevel));
        }
    }
    // With levels of 0 or more that increase, only a lone step at level 0 is left to refuse.
    if (HasSteps() && GetPeriod() <= 0) {
        throw engine::DataError(std::string(file), steps / (m_StepCurves.size() - 1) / "m_StepLevel",
                                "the steps would repeat every " + std::to_string(GetPeriod()) +
                                    " levels; a single step needs a level above 0");
    }
}

double CurveData::GetValue(int level) const {
    return HasSteps() ? GetEffectiveValue(level) : GetInternalValue(level);
}

double CurveData::GetEffectiveValue(int level) const {
    if (!HasSteps()) return GetInternalValue(level);
    // Every step reached counts at the level as asked, before any folding; each fold then counts the
    // last step once more, on top of its own count.
    float multiplier = 1.0f;
    for (const StepCurve& step : m_StepCurves) {
        if (step.m_StepLevel <= level) multiplier *= step.m_Multiplier;
    }
    const FoldedLevel folded = Fold(level);
    multiplier = MultiplyRepeatedly(multiplier, m_StepCurves.back().m_Multiplier, folded.folds);
    return GetInternalValue(folded.level) * static_cast<double>(multiplier);
}

std::pair<int, int> CurveData::GetLimitLevels(int level) const {
    if (!HasSteps()) return {0, 1};
    if (level >= GetLastStepLevel()) {
        // Past the last step the bands are (last, last + P), (last + P, last + 2P), ...
        const int64_t shift = Fold(level).folds * GetPeriod();
        return {ClampToInt(GetPreviousStepLevel() + shift), ClampToInt(GetLastStepLevel() + shift)};
    }
    int low = 0;
    int high = m_StepCurves.front().m_StepLevel;
    for (size_t i = 0; i + 1 < m_StepCurves.size() && m_StepCurves[i].m_StepLevel <= level; ++i) {
        low = m_StepCurves[i].m_StepLevel;
        high = m_StepCurves[i + 1].m_StepLevel;
    }
    return {low, high};
}

float CurveData::GetCurrentBonus(int level) const {
    if (!HasSteps()) return 1.0f;
    for (const StepCurve& step : m_StepCurves) {
        if (step.m_StepLevel > level) return step.m_Multiplier;
    }
    return m_StepCurves.back().m_Multiplier;
}

int CurveData::GetCurrentStepLevel(int level) const {
    if (!HasSteps()) return 0;
    if (level > GetLastStepLevel()) {
        return ClampToInt(static_cast<int64_t>(m_StepCurves.size()) - 1 + Fold(level).folds);
    }
    return static_cast<int>(std::count_if(m_StepCurves.begin(), m_StepCurves.end(),
                                          [level](const StepCurve& step) { return step.m_StepLevel <= level; }));
}

bool CurveData::IsNewStep(int level) const {
    if (!HasSteps()) return false;
    int probe = level;
    if (level > GetLastStepLevel()) {
        probe = Fold(level).level;
        // A lone step's band starts at 0, which is no authored step but is where every virtual one folds.
        if (probe == 0) return true;
    }
    return std::any_of(m_StepCurves.begin(), m_StepCurves.end(),
                       [probe](const StepCurve& step) { return step.m_StepLevel == probe; });
}

int CurveData::GetPreviousStepLevel() const {
    return m_StepCurves.size() >= 2 ? m_StepCurves[m_StepCurves.size() - 2].m_StepLevel : 0;
}

CurveData::FoldedLevel CurveData::Fold(int level) const {
    const int last = GetLastStepLevel();
    if (level < last) return {level, 0};
    const int64_t period = GetPeriod();
    const int64_t folds = (static_cast<int64_t>(level) - last) / period + 1;
    return {static_cast<int>(level - folds * period), folds};
}

}  // namespace game
