// The selected track's details in the older zone panel (UIZoneCategoriesInterface): description,
// price and a buy button.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace game {

class UIUpgrade : public engine::Component {
    ENGINE_COMPONENT(UIUpgrade)
public:
    // The buy button was pressed.
    engine::Event<> OnSelect;

    void Reflect(engine::Reflector& r) override {
        r.Field("m_Description", m_Description);
        r.Field("m_Price", m_Price);
        r.Field("m_Button", m_Button);
    }

    void Awake() override;
    void OnDestroy() override;

    engine::TextLabel* GetDescription() const { return m_Description.Get(); }
    engine::TextLabel* GetPrice() const { return m_Price.Get(); }
    engine::Button* GetButton() const { return m_Button.Get(); }

private:
    engine::Ref<engine::TextLabel> m_Description;
    engine::Ref<engine::TextLabel> m_Price;
    engine::Ref<engine::Button> m_Button;
    engine::EventToken m_ClickToken = 0;
};

}  // namespace game
