// The offer popups' helpers (OfferPopupView uses them): dressing their widgets from a bonus record
// and reporting that an offer was shown.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace engine {
class Button;
class Image;
class TextLabel;
}  // namespace engine

namespace game {

class BonusData;

struct OfferPopup {
    OfferPopup() = delete;

    // Any widget may be absent.
    struct Widgets {
        engine::Image* mainIcon = nullptr;
        engine::Image* subIcon = nullptr;
        engine::Image* subBackground = nullptr;
        engine::TextLabel* title = nullptr;
        engine::TextLabel* description = nullptr;
    };

    // Icons, translated title and description; the title and the band in the bonus's colour; the
    // secondary icon in opaque white, or fully transparent when the bonus has none.
    static void Dress(const BonusData& bonusData, const Widgets& widgets);
    // "ON_SHOW_VIEW" with the total time played, "BONUS_VIEW" and the tag.
    static void ReportShown(const std::string& tag);

    // The two answers, heard on the popup's own buttons (either may be absent). Listen stops any
    // earlier listening first; the owner stops at its destruction.
    struct Answers {
        void Listen(engine::Button* accept, engine::Button* decline, std::function<void()> onAccept,
                    std::function<void()> onDecline);
        void Stop(engine::Button* accept, engine::Button* decline);

        engine::EventToken acceptToken = 0;
        engine::EventToken declineToken = 0;
    };
};

}  // namespace game
