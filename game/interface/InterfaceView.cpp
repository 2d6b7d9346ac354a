#include "game/interface/InterfaceView.h"

#include "game/economy/Zone.h"

namespace game {

void InterfaceView::SelectUnlockZone(Zone* zone) {
    m_SelectedZone = engine::Ref<Zone>(zone);
}

Zone* InterfaceView::GetSelectedZone() const {
    return m_SelectedZone.Get();
}

}  // namespace game
