// Shows the views that stay on screen for the whole session: the balance (CurrencyView) and the
// zone panel's view (InterfaceView, which then opens panels on taps). One per interface, on any
// object of it.
#pragma once

#include "engine/core/Component.h"

namespace game {

class UIBinding : public engine::Component {
    ENGINE_COMPONENT(UIBinding)
public:
    void Start() override;
};

}  // namespace game
