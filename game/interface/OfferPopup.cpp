/*
 * Dresses a popup's widgets from a bonus record, reports the offer as shown, and manages the click
 * handlers of its two answer buttons. Dress and ReportShown keep no state; Answers holds one token
 * per button between Listen and Stop.
 */
#include "game/interface/OfferPopup.h"

#include <glm/vec4.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/Localization.h"
#include "game/core/Session.h"
#include "game/progression/BonusData.h"
#include "game/services/TamberKit.h"

namespace game {

void OfferPopup::Dress(const BonusData& bonusData, const Widgets& widgets) {
    if (widgets.mainIcon) widgets.mainIcon->SetSprite(bonusData.m_MainIcon);
    if (widgets.subIcon) {
        const bool hasSubIcon = !bonusData.m_SecondaryIcon.empty();
        widgets.subIcon->SetSprite(bonusData.m_SecondaryIcon);
        // The image is hidden through its alpha alone and stays active, so the next record with a
        // secondary icon only has to restore the colour.
        widgets.subIcon->SetColor(hasSubIcon ? glm::vec4(1.0f) : glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    }
    if (widgets.title) {
        widgets.title->SetText(Localization::Translate(bonusData.m_Title));
        widgets.title->SetColor(bonusData.m_MainColor);
    }
    if (widgets.description) widgets.description->SetText(Localization::Translate(bonusData.m_Description));
    if (widgets.subBackground) widgets.subBackground->SetColor(bonusData.m_MainColor);
}

void OfferPopup::ReportShown(const std::string& tag) {
    TamberKit::TrackCustomEvent(
        "ON_SHOW_VIEW",
        {{"TOTAL_TIME", Session::TotalTimePlayed()}, {"VIEW", std::string("BONUS_VIEW")}, {"TAG", tag}});
}

// Stopping first keeps the old tokens from being overwritten, which would leave their handlers on
// the buttons with no way to remove them.
void OfferPopup::Answers::Listen(engine::Button* accept, engine::Button* decline, std::function<void()> onAccept,
                                 std::function<void()> onDecline) {
    Stop(accept, decline);
    if (accept) acceptToken = accept->OnClick().Add(std::move(onAccept));
    if (decline) declineToken = decline->OnClick().Add(std::move(onDecline));
}

// Expects the same buttons that Listen was given. A zero token means nothing is subscribed, so a
// second Stop does nothing.
void OfferPopup::Answers::Stop(engine::Button* accept, engine::Button* decline) {
    if (accept && acceptToken) accept->OnClick().Remove(acceptToken);
    if (decline && declineToken) decline->OnClick().Remove(declineToken);
    acceptToken = 0;
    declineToken = 0;
}

}  // namespace game
