/*
 * Works out which tap the tutorial is waiting for by looking at the live interface and scene.
 * Three finders each answer with a target or nothing, and FindTutorialTarget takes the first
 * answer in the order speech, panel, venue. Widget targets carry the object to tap, while a venue
 * carries a screen point that has been checked to be visible and free of interface. Nothing is
 * kept between calls, so the answer holds only for the moment of asking.
 */
#include "app/TutorialTaps.h"

#include <array>

#include <glm/vec4.hpp>

#include "app/sim/ZoneTracks.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIHitTest.h"
#include "game/interface/InterfaceView.h"
#include "game/interface/SpeechView.h"
#include "game/interface/UIZoneFullLevelInterface.h"
#include "game/widgets/UIFullUpgradeButton.h"

namespace app {

namespace {

// Indexed by the value of TutorialWait, so the order must match the enum: BUTTON is 3 and
// kNames[3] is "button". A new wait needs its name at the same position.
constexpr std::array<std::string_view, 5> kNames = {"none", "speech", "venue", "button", "close"};

glm::vec2 ScreenSize() {
    return glm::vec2(engine::Input::ScreenSize());
}

bool IsOnScreen(glm::vec2 point) {
    const glm::vec2 size = ScreenSize();
    return point.x >= 0.0f && point.y >= 0.0f && point.x <= size.x && point.y <= size.y;
}

// The bubble, once its phrase is whole and its fade-in is over (before that it takes no tap).
std::optional<TutorialTarget> Speech() {
    const game::SpeechView* speech = game::SpeechView::Instance();
    if (!speech || speech->GetCurrentSpeechAction() != game::ESpeechAction::END) return std::nullopt;
    if (!speech->IsVisible() || speech->IsInTransition() || !speech->GetTapArea()) return std::nullopt;
    return TutorialTarget{TutorialWait::SPEECH, &speech->GetTapArea()->GetSceneObject(), {}};
}

// The centre of the zone's tappable box on the screen, when a tap there would reach the world.
std::optional<glm::vec2> TapPointOf(const game::Zone& zone) {
    const engine::SceneObject& object = zone.GetSceneObject();
    const engine::BoxCollider* box = object.GetComponent<engine::BoxCollider>();
    const engine::Scene& scene = engine::SceneManager::GetScene();
    const engine::Camera* camera = engine::Camera::GetMain(scene);
    if (!box || !camera) return std::nullopt;
    // The collider's centre is in the object's own space; the w of 1 makes the matrix apply the
    // object's position as well as its rotation and scale.
    const glm::vec3 centre = glm::vec3(object.GetLocalToWorld() * glm::vec4(box->GetCenter(), 1.0f));
    const glm::vec3 projected = camera->WorldToScreenPoint(centre, ScreenSize());
    const glm::vec2 point(projected.x, projected.y);
    // The depth is tested as well as the bounds, because a point behind the camera can still
    // project to coordinates inside the screen.
    if (projected.z <= 0.0f || !IsOnScreen(point)) return std::nullopt;
    if (engine::UIHitTest::IsPointerOverUI(scene, point, ScreenSize())) return std::nullopt;
    return point;
}

std::optional<TutorialTarget> Venue() {
    for (const engine::Ref<game::Zone>& zone : CollectZones()) {
        const engine::SceneObject* highlight = zone ? zone->m_HighlightZone.Get() : nullptr;
        if (!highlight || !highlight->IsActiveInHierarchy() || !zone->IsSelectable()) continue;
        if (const std::optional<glm::vec2> point = TapPointOf(*zone))
            return TutorialTarget{TutorialWait::VENUE, nullptr, *point};
        // The first highlighted, selectable zone decides. If its point cannot be tapped now, the
        // answer is nothing, and later zones are not tried.
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<TutorialTarget> PanelButtonOrClose() {
    const game::InterfaceView* view = game::InterfaceView::Instance();
    if (!view || !view->GetShownZone() || !view->IsVisible() || view->IsInTransition()) return std::nullopt;
    // Tested before the buttons: while the exit hint shows, closing is the answer even if a button
    // still has its hand.
    if (view->IsExitTutoShown()) {
        const engine::SceneObject* hint = view->GetExitTuto();
        return TutorialTarget{TutorialWait::CLOSE, hint, {}};
    }
    const auto* panel = dynamic_cast<const game::UIZoneFullLevelInterface*>(view->GetPanel());
    if (!panel) return std::nullopt;
    for (int id = 0; id < game::UIZoneFullLevelInterface::c_CategoryCount; ++id) {
        const game::UIFullUpgradeCategory* category = panel->GetCategory(id);
        const game::UIFullUpgradeButton* button = category ? category->GetButton() : nullptr;
        if (!button || !button->IsHandShown()) continue;
        // The button with the hand is the one being waited for, so when it cannot be used yet the
        // search ends instead of going on to another category.
        if (!button->IsInteractable() || !button->m_IsClickable) return std::nullopt;
        return TutorialTarget{TutorialWait::BUTTON, &button->GetSceneObject(), {}};
    }
    return std::nullopt;
}

}  // namespace

TutorialTarget FindTutorialTarget() {
    // The bubble lies over everything while it speaks.
    if (std::optional<TutorialTarget> target = Speech()) return *target;
    if (std::optional<TutorialTarget> target = PanelButtonOrClose()) return *target;
    if (std::optional<TutorialTarget> target = Venue()) return *target;
    // The default target: NONE, no widget and a zero point, which is not a place to tap.
    return {};
}

std::string_view NameOf(TutorialWait wait) {
    // There is no range check, so `wait` must be one of the enum's five values.
    return kNames[static_cast<size_t>(wait)];
}

// The match is exact and case-sensitive. "none" is a valid name and gives TutorialWait::NONE,
// which differs from the empty answer for an unknown word.
std::optional<TutorialWait> TutorialWaitNamed(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<TutorialWait>(i);
    }
    return std::nullopt;
}

}  // namespace app
