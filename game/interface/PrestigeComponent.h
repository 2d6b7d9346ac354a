// One card of the prestige panel: a level's picture, name, bonus percentage and price, and which of
// its marks shows: passed (sold), current (here), the buy button of the next level (affordable or
// not), or none with the picture dimmed. Spawned by PrestigeView from its left or right template.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace engine {
class SceneObject;
}

namespace game {

class PrestigeData;

class PrestigeComponent : public engine::Component {
    ENGINE_COMPONENT(PrestigeComponent)
public:
    // The tint of the picture of a level two steps ahead.
    static constexpr std::string_view c_HiddenColor = "#637fa1";

    PrestigeComponent() = default;

    void Reflect(engine::Reflector& r) override;

    // Hears the buy button's taps.
    void Awake() override;
    void OnDestroy() override;

    // Shows the level's record: picture, translated name, "<sprite=0> +50%", the price on every label.
    void Init(const PrestigeData& data, int id);

    void DisableAllObjects();
    void EnableIAmHere();
    void EnablePriceButton();
    void DisablePriceButton();
    void EnableSoldObject();
    void SetHidden();

    // The buy button's tap.
    void OnBuy();

    // What the card shows, as one word: "hidden" (not shown), "sold", "here", "buy", "nobuy", "dim",
    // or "" when none of its marks is set.
    std::string_view GetStateName() const;
    engine::SceneObject* GetEnableButton() const { return m_EnableButton.Get(); }

private:
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::TextLabel> m_Title;
    engine::Ref<engine::TextLabel> m_Multiplier;
    std::vector<engine::Ref<engine::TextLabel>> m_Price;
    engine::Ref<engine::SceneObject> m_MultiplierInformationObject;
    engine::Ref<engine::SceneObject> m_IAmHereButton;
    engine::Ref<engine::SceneObject> m_SoldObject;
    engine::Ref<engine::SceneObject> m_EnableButton;
    engine::Ref<engine::SceneObject> m_DisableButton;

    bool m_IsDimmed = false;
    engine::EventToken m_BuyToken = 0;
};

}  // namespace game
