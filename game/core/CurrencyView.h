// The balance on screen: a view (shown by the interface's bindings) whose one text label shows the
// amount in the short number format, with no currency sign. CurrencyManager refreshes it.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/TextLabel.h"
#include "game/core/View.h"

namespace game {

class CurrencyView : public View<CurrencyView> {
    ENGINE_COMPONENT(CurrencyView)
public:
    void Reflect(engine::Reflector& r) override {
        View::Reflect(r);
        r.Field("m_CurrencyText", m_CurrencyText);
    }

    void RefreshCurrencyAmount(double amount);

private:
    engine::Ref<engine::TextLabel> m_CurrencyText;
};

}  // namespace game
