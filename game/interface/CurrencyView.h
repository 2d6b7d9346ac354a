// The balance on screen: a view (shown by the interface's bindings) whose one text label shows the
// amount in the short number format, with no currency sign. It listens to the currency manager's
// balance changes from its first frame, when it also shows the balance as it stands.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/TextLabel.h"
#include "game/core/CurrencyManager.h"
#include "game/core/View.h"

namespace game {

class CurrencyView : public View<CurrencyView> {
    ENGINE_COMPONENT(CurrencyView)
public:
    void Reflect(engine::Reflector& r) override {
        View::Reflect(r);
        r.Field("m_CurrencyText", m_CurrencyText);
    }

    void Start() override;
    void OnDestroy() override;

    void RefreshCurrencyAmount(double amount);

private:
    engine::Ref<engine::TextLabel> m_CurrencyText;
    engine::Ref<CurrencyManager> m_Currency;
    engine::EventToken m_RefreshToken = 0;
};

}  // namespace game
