// The accept button of a rewarded offer (the offline popup's double, the bonus popups): a spinner
// while the offer is not ready, then an interactable button. An offer is always ready, so the
// spinner shows only from creation to the first frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace game {

class RewardedVideoButton : public engine::Component {
    ENGINE_COMPONENT(RewardedVideoButton)
public:
    void Reflect(engine::Reflector& r) override { r.Field("m_Spinner", m_Spinner); }

    // Looks up its button on its own object: the spinner shows and the button waits.
    void Awake() override;
    void Start() override { Refresh(); }
    // The offer is ready: the button is interactable and the spinner hidden.
    void Refresh();

    engine::Button* GetButton() const { return m_Button.Get(); }

private:
    engine::Ref<engine::SceneObject> m_Spinner;
    engine::Ref<engine::Button> m_Button;
};

}  // namespace game
