// What a zone asks of the interface above it, as ports the interface implements: the zone panel
// (InterfaceView) that opens on a tap and refreshes after a purchase, and the camera (MainCamera)
// that flies to the tapped venue and keeps its bounds around the venues on show.
#pragma once

#include "engine/core/SceneObject.h"

namespace game {

class Zone;

class ZonePanel {
public:
    virtual void SelectUnlockZone(Zone* zone) = 0;
    virtual void Refresh() = 0;

protected:
    ~ZonePanel() = default;
};

class ZoneCamera {
public:
    virtual void FixCamera(engine::SceneObject* hardFocusPoint) = 0;
    virtual void RefreshBounds() = 0;

protected:
    ~ZoneCamera() = default;
};

}  // namespace game
