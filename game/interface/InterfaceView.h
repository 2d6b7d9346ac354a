// The zone panel: the view that shows a tapped venue's upgrade tracks and sells their levels. For now
// it only takes the zones' two calls and remembers them; the panels work fills it in.
#pragma once

#include "engine/core/Object.h"
#include "game/core/View.h"

namespace game {

class Zone;

class InterfaceView : public View<InterfaceView> {
    ENGINE_COMPONENT(InterfaceView)
public:
    // A tapped zone opens its panel.
    void SelectUnlockZone(Zone* zone);
    // After every purchase.
    void Refresh() { ++m_RefreshCount; }

    // The zone whose panel is open, or nullptr.
    Zone* GetSelectedZone() const;
    int GetRefreshCount() const { return m_RefreshCount; }

private:
    engine::Ref<Zone> m_SelectedZone;
    int m_RefreshCount = 0;
};

}  // namespace game
