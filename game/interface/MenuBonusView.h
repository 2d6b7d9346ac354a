// The bonus menu at the side of the screen: one button per bonus on offer or rewarding, keyed by
// the bonus's tag and stacked from the top in the order they came. Shown from its creation. Every
// call for a tag without a button does nothing.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/core/View.h"
#include "game/progression/ProgressionViews.h"

namespace game {

class BonusButton;
class BonusData;

class MenuBonusView : public View<MenuBonusView>, public BonusMenu {
    ENGINE_COMPONENT(MenuBonusView)
public:
    void Reflect(engine::Reflector& r) override {
        View::Reflect(r);
        r.Field("m_BonusButtonTemplate", m_BonusButtonTemplate);
        r.Field("m_ButtonSpacing", m_ButtonSpacing);
    }

    // Not hidden first: the menu shows itself, empty.
    void Awake() override;

    // Spawns a button for the bonus; a tag already on the menu is a data error, logged and refused.
    void AddButton(const BonusData& bonusData) override;
    void RemoveButton(const std::string& tag) override;
    void ActivateTimer(const std::string& tag) override;
    void UpdateTimer(const std::string& tag, const std::string& timerText) override;
    void UpdateFillTimer(const std::string& tag, float percentage) override;

    // The button of that tag, or nullptr.
    BonusButton* GetButton(const std::string& tag) const;
    size_t GetButtonCount() const { return m_Buttons.size(); }

    // A template whose root carries a BonusButton (authored as {"template": "templates/..."}).
    engine::Ref<engine::SceneObject> m_BonusButtonTemplate;
    // From one button's place to the next, in canvas units (down the screen).
    glm::vec2 m_ButtonSpacing{0.0f, 190.0f};

private:
    // Buttons keep their order of arrival, so the menu does not shuffle as offers come and go.
    void Layout();

    std::vector<std::pair<std::string, engine::Ref<BonusButton>>> m_Buttons;
};

}  // namespace game
