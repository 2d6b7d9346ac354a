#include "game/progression/OfflineEarningsManager.h"

namespace game {

void OfflineEarningsManager::RetrieveOfflineEarnings() {
    ++m_RetrieveCount;
}

}  // namespace game
