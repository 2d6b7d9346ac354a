/*
 * Forwards the facade's calls to AnalyticsLog and keeps the consent answer in one state shared by
 * the whole process. RequestGdprApplicability either answers from that state or queues the handler
 * there. ReceiveGdprApplicability stores the answer and empties the queue.
 */
#include "game/services/TamberKit.h"

#include <utility>
#include <vector>

namespace game {

namespace {

struct ConsentState {
    // Empty means no answer yet, which differs from an answer of false.
    std::optional<bool> applies;
    std::vector<std::function<void(bool)>> waiting;
};

ConsentState& Consent() {
    static ConsentState state;
    return state;
}

}  // namespace

void TamberKit::ShowGDPRBanner() {
    AnalyticsLog::Write(c_ServiceName, "ShowGDPRBanner", {});
}

void TamberKit::OnGameStarted() {
    AnalyticsLog::Write(c_ServiceName, "OnGameStarted", {});
}

void TamberKit::OnGameFinished(float score) {
    AnalyticsLog::Write(c_ServiceName, "OnGameFinished", {{"score", score}});
}

void TamberKit::TrackCustomEvent(std::string_view eventName, const AnalyticsProperties& properties) {
    AnalyticsLog::Write(c_ServiceName, eventName, properties);
}

}  // namespace game

namespace game {

void TamberKit::RequestGdprApplicability(std::function<void(bool applies)> handler) {
    AnalyticsLog::Write(c_ServiceName, "RequestGdprApplicability", {});
    if (!handler) return;
    if (const std::optional<bool> applies = Consent().applies) {
        // The handler runs before this method returns, so a caller must be ready for it by then.
        handler(*applies);
        return;
    }
    Consent().waiting.push_back(std::move(handler));
}

void TamberKit::ShowGDPRSettings() {
    AnalyticsLog::Write(c_ServiceName, "ShowGDPRSettings", {});
}

void TamberKit::ReceiveGdprApplicability(bool applies) {
    // AnalyticsValue has no bool alternative, so the answer is logged as 1 or 0.
    AnalyticsLog::Write(c_ServiceName, "GdprApplicability", {{"applies", static_cast<int32_t>(applies ? 1 : 0)}});
    // Stored before the handlers run, so one that asks again is answered at once instead of being
    // queued.
    Consent().applies = applies;
    // Taken out first: a handler may ask again.
    std::vector<std::function<void(bool)>> waiting = std::move(Consent().waiting);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    Consent().waiting.clear();
    for (const std::function<void(bool)>& handler : waiting) handler(applies);
}

std::optional<bool> TamberKit::GetGdprApplicability() {
    return Consent().applies;
}

void TamberKit::ResetConsent() {
    Consent() = {};
}

}  // namespace game
