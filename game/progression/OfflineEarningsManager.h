// Pays the income earned while the game was away, offered at start and at every return. The
// computation and its popup arrive with the offline earnings work.
#pragma once

#include "game/core/SingletonMB.h"

namespace game {

class OfflineEarningsManager : public SingletonMB<OfflineEarningsManager> {
    ENGINE_COMPONENT(OfflineEarningsManager)
public:
    // Called on the first frame and at every return from the background.
    void RetrieveOfflineEarnings();
    int GetRetrieveCount() const { return m_RetrieveCount; }

private:
    int m_RetrieveCount = 0;
};

}  // namespace game
