/*
 * Runs at most one fill at a time on a pair of images. Fill and ResetFill both stop the routine in
 * m_FillRoutine first; FillRoutine sets both images to the old amount, moves only the small one
 * each frame and settles the pair at the end. A stopped fill never calls its onFilled.
 */
#include "game/widgets/FillbarUI.h"

#include <utility>

#include <glm/common.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace game {

void FillbarUI::Awake() {
    // Without a full image the base stays white, and the flash towards white shows no change.
    if (const engine::Image* full = m_FillbarFull.Get()) m_BaseColor = full->GetColor();
}

void FillbarUI::Fill(float from, float to, std::function<void()> onFilled) {
    StopRoutine(m_FillRoutine);
    m_FillRoutine = {};
    // A hidden bar has nothing to animate: it settles at once.
    if (!GetSceneObject().IsActiveInHierarchy()) {
        if (engine::Image* small = m_FillbarSmall.Get()) small->SetFillAmount(0.0f);
        if (engine::Image* full = m_FillbarFull.Get()) full->SetFillAmount(to);
        if (onFilled) onFilled();
        return;
    }
    const engine::RoutineHandle started = StartRoutine(FillRoutine(from, to, std::move(onFilled)));
    // The callback of a finished fill may have started the next one, which is then the one to keep.
    if (IsRoutineRunning(started)) m_FillRoutine = started;
}

void FillbarUI::ResetFill() {
    StopRoutine(m_FillRoutine);
    m_FillRoutine = {};
    if (engine::Image* small = m_FillbarSmall.Get()) small->SetFillAmount(0.0f);
}

engine::Routine FillbarUI::FillRoutine(float from, float to, std::function<void()> onFilled) {
    float elapsed = 0.0f;
    if (engine::Image* small = m_FillbarSmall.Get()) small->SetFillAmount(from);
    if (engine::Image* full = m_FillbarFull.Get()) full->SetFillAmount(from);
    while (elapsed < c_FillDurationSeconds) {
        const float t = elapsed / c_FillDurationSeconds;
        if (engine::Image* small = m_FillbarSmall.Get()) {
            // With a curve value of 0.5, a fill from 0.2 to 0.6 stands at 0.4.
            small->SetFillAmount(glm::mix(from, to, m_FillCurve.Evaluate(t)));
            small->SetColor(glm::mix(m_BaseColor, glm::vec4(1.0f), m_ColorCurve.Evaluate(t)));
        }
        co_await engine::NextFrame{};
        elapsed += engine::Time::UnscaledDeltaTime();
    }
    // The loop ends without drawing t = 1, so the exact end amounts are set here, whatever the
    // curve's last value was.
    if (engine::Image* small = m_FillbarSmall.Get()) small->SetFillAmount(0.0f);
    if (engine::Image* full = m_FillbarFull.Get()) full->SetFillAmount(to);
    if (onFilled) onFilled();
}

}  // namespace game
