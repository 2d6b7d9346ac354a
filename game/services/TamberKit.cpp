#include "game/services/TamberKit.h"

namespace game {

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
