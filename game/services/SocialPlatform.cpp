/*
 * Launch writes one "Initialize" line without properties under this service's name.
 */
#include "game/services/SocialPlatform.h"

#include "game/services/AnalyticsLog.h"

namespace game {

void SocialPlatform::Initialize() {
    AnalyticsLog::Write(c_ServiceName, "Initialize", {});
}

}  // namespace game
