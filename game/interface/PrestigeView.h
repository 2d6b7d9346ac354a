// The prestige panel: one card per level of the ladder, spawned under a layout from a left and a
// right template in turn, and a coming-soon card near the top of the ladder. PrestigeManager fills
// and updates it; the main menu opens it. Under the cards a footer tells the next level's price and
// how far the balance is from it (a bar and the amount still to earn), and the window takes the
// height of what it shows.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/core/View.h"
#include "game/interface/PrestigeComponent.h"
#include "game/progression/ProgressionViews.h"

namespace engine {
class SceneObject;
}

namespace game {

class CurrencyManager;
class PrestigeData;

class PrestigeView : public View<PrestigeView>, public PrestigePanel {
    ENGINE_COMPONENT(PrestigeView)
public:
    PrestigeView() = default;

    void Reflect(engine::Reflector& r) override;

    // Hears the close button.
    void Awake() override;
    void OnDestroySpecific() override;

    // Haptic tap, fade in and the "ON_SHOW_VIEW" event.
    void Show() override;
    // Fade out, then the haptic tap.
    void Hide() override;

    // Spawns the next card (left template for an even count, right for an odd one) and fills it.
    void AddPrestigeComponent(const PrestigeData& data, int id) override;
    void AddComingSoonPrestige() override;

    // Card states; an index beyond the cards does nothing.
    void SetSold(int id) override;
    void SetIAmHere(int id) override;
    void SetHidden(int id) override;
    void EnablePrestigeButton(int id) override;
    void DisablePrestigeButton(int id) override;
    // Hides the whole card.
    void DeactivatePrestigeComponent(int id) override;

    // The affordable buy button's tap: haptic tap, then the purchase.
    void OnBuy();
    // The footer's price and progress from the balance; hidden past the last level.
    void RefreshNextLevel();

    const std::vector<engine::Ref<PrestigeComponent>>& GetPrestigeComponents() const { return m_PrestigeComponents; }
    PrestigeComponent* GetPrestigeComponent(int id) const;
    engine::SceneObject* GetComingSoonComponent() const { return m_ComingSoon.Get(); }

private:
    // Stacks the shown cards from the top of the layout, in spawn order, m_Spacing apart.
    void Relayout();

    engine::Ref<engine::SceneObject> m_CinemaPrestigeComponentLeft;
    engine::Ref<engine::SceneObject> m_CinemaPrestigeComponentRight;
    engine::Ref<engine::SceneObject> m_CinemaComingSoonComponent;
    engine::Ref<engine::SceneObject> m_ParentLayout;
    engine::Ref<engine::Button> m_CloseButton;
    float m_Spacing = 16.0f;  // canvas units between two cards
    // The footer and the window it sizes: the window's height is the layout's top, the cards, the
    // footer and m_BottomPadding.
    engine::Ref<engine::RectTransform> m_Window;
    engine::Ref<engine::RectTransform> m_Footer;
    engine::Ref<engine::TextLabel> m_NextTitle;
    engine::Ref<engine::TextLabel> m_NextPrice;
    engine::Ref<engine::Image> m_NextProgress;
    engine::Ref<engine::TextLabel> m_NextMissing;
    float m_BottomPadding = 40.0f;
    engine::Ref<CurrencyManager> m_Currency;  // whose balance the footer follows
    engine::EventToken m_MoneyToken = 0;

    std::vector<engine::Ref<PrestigeComponent>> m_PrestigeComponents;  // index = level
    engine::Ref<engine::SceneObject> m_ComingSoon;
    engine::EventToken m_CloseToken = 0;
};

}  // namespace game
