// The button over a cinema room's construction site, on a world-space canvas: it shows the room's
// price while the room is for sale, the countdown while it is built and the opening label once it is
// ready. The room drives it; a tap on the button raises OnClickUnlock, which the room listens to.
//
// The button is a UIFullUpgradeButton: Enable makes it tappable, Disable makes it untappable and
// fades its face, whose group holds the face alone so that the label stays readable (the countdown
// shows on a disabled button).
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "game/widgets/UIFullUpgradeButton.h"

namespace game {

class CinemaUnlockButton : public engine::Component {
    ENGINE_COMPONENT(CinemaUnlockButton)
public:
    // A tap on the button.
    engine::Event<> OnClickUnlock;

    CinemaUnlockButton() = default;

    void Reflect(engine::Reflector& r) override;
    // Listens to the button's click. World canvases take taps through the main camera's ray, so there is no event
    // camera to set.
    void Awake() override;
    void OnDestroy() override;

    void UnlockButton() { Enable(); }
    void LockButton() { Disable(); }
    // "<sprite=0>" and the price in the short number format.
    void RefreshPrice(double price);
    void RefreshUnlockLabel(const std::string& text);
    void RefreshDescription(const std::string& label);
    // Raises OnClickUnlock.
    void OnClick();
    // Shows or hides the canvas object (the room's EnableButton / DisableButton).
    void ActivateCanvas(bool isShown);
    void DeactivateCanvas() { ActivateCanvas(false); }

    // --- State, for the room, the runner and tests ---
    bool IsShown() const;
    bool IsInteractable() const;
    const std::string& GetLabel() const;
    const std::string& GetDescription() const;
    UIFullUpgradeButton* GetButton() const { return m_Button.Get(); }

    // --- Authored ---
    engine::Ref<engine::Canvas> m_Canvas;
    engine::Ref<UIFullUpgradeButton> m_Button;
    engine::Ref<engine::TextLabel> m_Price;
    engine::Ref<engine::SceneObject> m_ZoneButton;  // shown while the room is locked
    engine::Ref<engine::TextLabel> m_TextDescription;

private:
    void Enable() {
        if (UIFullUpgradeButton* button = m_Button.Get()) button->Enable();
    }
    void Disable() {
        if (UIFullUpgradeButton* button = m_Button.Get()) button->Disable();
    }
    void StopListening();

    std::optional<double> m_ShownPrice;  // the price the label shows; none once it shows other text
    engine::Ref<UIFullUpgradeButton> m_ListenedButton;
    engine::EventToken m_ClickToken = 0;
};

}  // namespace game
