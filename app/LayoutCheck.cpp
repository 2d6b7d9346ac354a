/*
 * Measures the live scene's texts and overlapping widgets at the current screen size. Interface
 * widgets come from UIAudit with their text size already in pixels, while 3D labels are projected
 * through the main camera here. One sorted list serves both the smallest size and the full
 * listing; the floating pop-ups are kept out of it and measured in a pass of their own. Nothing is
 * cached, so each call sees the scene as it stands.
 */
#include "app/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include <glm/trigonometric.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/TextLabel3D.h"
#include "engine/ui/UIAudit.h"
#include "game/widgets/CoinAnimation.h"

namespace app {

namespace {

// The headless game installs the interface's fonts for the layout.
const engine::TextMetrics& Metrics() {
    return engine::TextMetrics::ForLayout();
}

glm::vec2 Screen() {
    return glm::vec2(engine::Input::ScreenSize());
}

// The label may sit anywhere below the object with the CoinAnimation, so the walk starts at the
// object itself and goes up to the root.
bool IsPopUp(const engine::SceneObject& object) {
    for (const engine::SceneObject* at = &object; at; at = at->GetParent())
        if (at->GetComponent<game::CoinAnimation>()) return true;
    return false;
}

// A line of the label's font seen from where it stands, as the renderer sizes world labels.
std::optional<float> WorldTextPx(const engine::Camera& camera, const engine::TextLabel3D& label, glm::vec2 screen) {
    const engine::SceneObject& object = label.GetSceneObject();
    const glm::vec3 at = camera.WorldToScreenPoint(object.GetPosition(), screen);
    // at.z is the distance in front of the camera and the divisor below, so a label at or behind
    // the near clip has no size.
    if (at.z <= camera.GetNearClip()) return std::nullopt;
    const float pixelsPerUnitAtOne = screen.y / (2.0f * std::tan(glm::radians(camera.GetFieldOfView()) * 0.5f));
    return label.GetFontSize() * object.GetLossyScale().y * pixelsPerUnitAtOne / at.z;
}

// (pixels, path) of every text a player can see, smallest first.
std::vector<std::pair<float, std::string>> Texts() {
    const engine::Scene& scene = engine::SceneManager::GetScene();
    const glm::vec2 screen = Screen();
    std::vector<std::pair<float, std::string>> texts;
    for (const engine::UIWidget& widget : engine::UIAudit::Widgets(scene, screen, Metrics()))
        if (widget.isText) texts.emplace_back(widget.textPx, engine::UIAudit::PathOf(*widget.object));
    // World labels as the renderer sizes them: a line of the font's height seen from where it stands.
    if (const engine::Camera* camera = engine::Camera::GetMain(scene)) {
        std::vector<engine::TextLabel3D*> labels;
        scene.FindAll(labels);
        for (const engine::TextLabel3D* label : labels) {
            const engine::SceneObject& object = label->GetSceneObject();
            if (!label->IsEnabled() || label->GetText().empty() || label->GetColor().a <= 0.0f || IsPopUp(object))
                continue;
            const glm::vec3 at = camera->WorldToScreenPoint(object.GetPosition(), screen);
            // The object's position decides, not the extent of its text; a position exactly on the
            // edge still counts as in view.
            if (at.x < 0.0f || at.y < 0.0f || at.x > screen.x || at.y > screen.y) continue;
            if (const std::optional<float> px = WorldTextPx(*camera, *label, screen))
                texts.emplace_back(*px, engine::UIAudit::PathOf(object));
        }
    }
    std::sort(texts.begin(), texts.end());
    return texts;
}

}  // namespace

std::string DescribeOverlaps() {
    const std::vector<engine::UIOverlap> overlaps =
        engine::UIAudit::Overlaps(engine::SceneManager::GetScene(), Screen(), Metrics());
    if (overlaps.empty()) return "none";
    std::string text;
    for (const engine::UIOverlap& overlap : overlaps) {
        if (!text.empty()) text += "; ";
        text += engine::UIAudit::PathOf(*overlap.first) + " & " + engine::UIAudit::PathOf(*overlap.second);
    }
    return text;
}

float SmallestTextPx() {
    const std::vector<std::pair<float, std::string>> texts = Texts();
    return texts.empty() ? 0.0f : texts.front().first;
}

float PopUpTextPx() {
    const engine::Scene& scene = engine::SceneManager::GetScene();
    const engine::Camera* camera = engine::Camera::GetMain(scene);
    if (!camera) return 0.0f;
    std::vector<engine::TextLabel3D*> labels;
    scene.FindAll(labels);
    // 0 stands for "none yet", so the first size found must replace it although it is larger: 40,
    // 25, 30 ends at 25.
    float smallest = 0.0f;
    for (const engine::TextLabel3D* label : labels) {
        if (!label->IsEnabled() || label->GetColor().a < 0.5f || !IsPopUp(label->GetSceneObject())) continue;
        if (const std::optional<float> px = WorldTextPx(*camera, *label, Screen());
            px && (smallest == 0.0f || *px < smallest))
            smallest = *px;
    }
    return smallest;
}

std::string ListTexts() {
    std::string list;
    for (const auto& [px, path] : Texts()) {
        char size[32];
        // Rounding is for reading only. The order comes from the exact sizes, so 12.01 stays ahead
        // of 12.04 though both print 12.0.
        std::snprintf(size, sizeof size, "%.1f", static_cast<double>(px));
        list += (list.empty() ? "" : "\n") + std::string(size) + " " + path;
    }
    return list;
}

}  // namespace app
