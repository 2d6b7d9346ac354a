// The animated fill of a level bar: the settled bar (m_FillbarFull) jumps to the new amount at the
// end, while a lighter copy (m_FillbarSmall) grows over it from the old amount to the new one and
// flashes from the bar's colour to white. Runs on unscaled time, so it keeps its pace while the game
// speed changes.
#pragma once

#include <functional>

#include <glm/vec4.hpp>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

namespace game {

class FillbarUI : public engine::Component {
    ENGINE_COMPONENT(FillbarUI)
public:
    static constexpr float c_FillDurationSeconds = 0.3f;

    void Reflect(engine::Reflector& r) override {
        r.Field("m_FillbarSmall", m_FillbarSmall);
        r.Field("m_FillbarFull", m_FillbarFull);
        r.Field("m_FillCurve", m_FillCurve);
        r.Field("m_ColorCurve", m_ColorCurve);
    }

    // Takes the settled bar's colour.
    void Awake() override;

    // Animates from `from` to `to` (fill amounts) over c_FillDurationSeconds, stopping a fill that is
    // still running, then calls `onFilled` if given.
    void Fill(float from, float to, std::function<void()> onFilled = {});
    // Stops a running fill and empties the animated part: the panel does it each time it shows the
    // bar again (a fill cut short by hiding the panel leaves its part half grown).
    void ResetFill();
    bool IsFilling() const { return IsRoutineRunning(m_FillRoutine); }

private:
    engine::Routine FillRoutine(float from, float to, std::function<void()> onFilled);

    engine::Ref<engine::Image> m_FillbarSmall;
    engine::Ref<engine::Image> m_FillbarFull;
    engine::AnimationCurve m_FillCurve;
    engine::AnimationCurve m_ColorCurve;
    glm::vec4 m_BaseColor{1.0f};
    engine::RoutineHandle m_FillRoutine;
};

}  // namespace game
