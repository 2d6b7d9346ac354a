// A growth curve: maps an upgrade level to a value (a price, a number of places, a period) by the
// formula of its kind, shaped by optional steps. Upgrade tracks hold a cost and a reward curve; the
// reward curve's steps also drive a venue's decor changes and the step bar of its panel.
//
// Steps multiply the value from their level on. After the last authored step they repeat forever
// with period P = last - previous step level (or last itself for a single step): the level is folded
// back into the last band and each fold multiplies by the last step's multiplier once more.
//
// The formulas and the step multipliers work in single precision, like every multiplier of the game;
// only the final product of formula and multipliers is taken in double, the type of money. Without
// steps the step operations answer as for a level before a first step that never comes: bonus 1,
// step level 0, never a new step.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/Record.h"
#include "game/economy/StepCurve.h"

namespace game {

class CurveData : public engine::Record {
public:
    // Names the abstract kind in load errors ("expected CurveData"); each kind has its own name.
    static constexpr std::string_view kTypeName = "CurveData";
    // What a formula's own numbers may be: far past any balance, yet a typo of many digits is
    // refused at load. Levels and rates of growth have ranges of their own kind.
    static constexpr engine::Range<float> c_ValueRange{-1e9f, 1e9f};
    static constexpr engine::Range<int32_t> c_BaseValueRange{-1'000'000'000, 1'000'000'000};

    void Reflect(engine::Reflector& r) override { r.Field("m_StepCurves", m_StepCurves); }
    // Refuses steps whose levels are negative or not strictly increasing, and a period of 0 or less:
    // the level folding relies on both.
    void Validate(std::string_view file) const override;

    // The kind's formula at `level`, without steps.
    virtual double GetInternalValue(int level) const = 0;

    // The value every caller uses: the formula, stepped when the curve has steps.
    double GetValue(int level) const;
    // The formula times the multipliers of every step reached, virtual steps included.
    double GetEffectiveValue(int level) const;
    // The step band `level` lies in: (level of its step, level of the next step). (0, 1) without steps.
    std::pair<int, int> GetLimitLevels(int level) const;
    // The multiplier of the next step to come; the last step's once every real step is reached.
    float GetCurrentBonus(int level) const;
    // How many steps are reached at `level`, virtual steps included.
    int GetCurrentStepLevel(int level) const;
    // Whether `level` is exactly the level of a step, real or virtual.
    bool IsNewStep(int level) const;

    bool HasSteps() const { return !m_StepCurves.empty(); }

    // In strictly increasing m_StepLevel, all 0 or more. May be empty.
    std::vector<StepCurve> m_StepCurves;

private:
    // A level at or past the last step, brought back into [previous step, last step).
    struct FoldedLevel {
        int level;
        int64_t folds;  // virtual steps passed on the way, including the one at the last step's band
    };

    int GetLastStepLevel() const { return m_StepCurves.back().m_StepLevel; }
    int GetPreviousStepLevel() const;
    int GetPeriod() const { return GetLastStepLevel() - GetPreviousStepLevel(); }
    FoldedLevel Fold(int level) const;
};

}  // namespace game
