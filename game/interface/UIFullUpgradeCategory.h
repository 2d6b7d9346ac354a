// One upgrade track in a zone's panel: its title, description and icon, what it gives now with the
// gain of the next level in the category's colour, and the next level's price on its buy button.
// The button buys through OnSelect, which the panel binds to the zone's purchase; the icon bumps at
// each purchase. The top category of a panel (UIFullLevelUpgradeCategory) adds the step bar.
#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/widgets/UIFullUpgradeButton.h"

namespace game {

class Upgrade;

class UIFullUpgradeCategory : public engine::Component {
    ENGINE_COMPONENT(UIFullUpgradeCategory)
public:
    static constexpr float c_BumpSeconds = 0.15f;
    static constexpr float c_BumpScale = 1.25f;
    // The price label when the track is at its maximum.
    static constexpr const char* c_FullTextKey = "Upgrade_Full";

    // The button bought a level: the track's tag.
    engine::Event<const std::string&> OnSelect;

    void Reflect(engine::Reflector& r) override;

    // Marks the button clickable and listens to it.
    void Awake() override;
    void OnDestroy() override;

    // Shows `upgrade`, a track of the zone the panel shows (nullptr shows nothing).
    virtual void Init(game::Upgrade* upgrade);
    void RefreshAvailability();
    virtual void RefreshPrice();
    // One purchase from the button.
    virtual void OnClick();

    // The tutorial's restrictions.
    void Unselectable();
    void Selectable();
    void DisplayHand(bool isShown);

    game::Upgrade* GetUpgrade() const { return m_Upgrade; }
    UIFullUpgradeButton* GetButton() const { return m_Button.Get(); }

    // "<color=#RRGGBB>" digits of a colour: red, green and blue, each rounded to 0..255.
    static std::string HexRGB(const glm::vec4& color);

protected:
    // The purchase behind OnClick: false, quietly, when the track is gone, at its maximum or not
    // affordable (a press that arrives in the frame the balance fell).
    bool Buy();

    engine::Ref<engine::TextLabel> m_Title;
    engine::Ref<engine::TextLabel> m_Description;
    engine::Ref<engine::TextLabel> m_Reward;
    engine::Ref<engine::TextLabel> m_Price;
    glm::vec4 m_MainColor{1.0f};
    engine::Ref<UIFullUpgradeButton> m_Button;
    engine::Ref<engine::Image> m_Icon;
    engine::AnimationCurve m_BumpCurve;
    // Set by Init; owned by the zone, which lives as long as the panel's scene. The panel drops it
    // when its zone goes.
    game::Upgrade* m_Upgrade = nullptr;

private:
    engine::Routine BumpRoutine();
    void StartBump();

    engine::RoutineHandle m_BumpRoutine;
    engine::EventToken m_ClickToken = 0;
};

}  // namespace game
