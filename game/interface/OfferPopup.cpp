#include "game/interface/OfferPopup.h"

#include <glm/vec4.hpp>

#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameManager.h"
#include "game/core/Localization.h"
#include "game/progression/BonusData.h"
#include "game/services/TamberKit.h"

namespace game {

namespace {

std::string Translate(const std::string& key) {
    Localization* localization = Localization::instance();
    return localization ? localization->GetTranslation(key) : std::string();
}

}  // namespace

void OfferPopup::Dress(const BonusData& bonusData, const Widgets& widgets) {
    if (widgets.mainIcon) widgets.mainIcon->SetSprite(bonusData.m_MainIcon);
    if (widgets.subIcon) {
        const bool hasSubIcon = !bonusData.m_SecondaryIcon.empty();
        widgets.subIcon->SetSprite(bonusData.m_SecondaryIcon);
        widgets.subIcon->SetColor(hasSubIcon ? glm::vec4(1.0f) : glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    }
    if (widgets.title) {
        widgets.title->SetText(Translate(bonusData.m_Title));
        widgets.title->SetColor(bonusData.m_MainColor);
    }
    if (widgets.description) widgets.description->SetText(Translate(bonusData.m_Description));
    if (widgets.subBackground) widgets.subBackground->SetColor(bonusData.m_MainColor);
}

void OfferPopup::ReportShown(const std::string& tag) {
    const GameManager* game = GameManager::Instance();
    TamberKit::TrackCustomEvent(
        "ON_SHOW_VIEW",
        {{"TOTAL_TIME", game ? game->GetTotalTimePlayed() : 0.0f}, {"VIEW", std::string("BONUS_VIEW")}, {"TAG", tag}});
}

}  // namespace game
