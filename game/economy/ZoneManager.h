// Holds the zone groups of the complex (parking, ticket office, food and drinks, cinema wing) and
// initialises them at start, which restores every open venue from the save. Offline earnings and the
// cash-back bonus read the total income, missions find zones by tag, the camera its travel range.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "game/core/SingletonMB.h"
#include "game/economy/ZoneGroup.h"

namespace game {

// The wing of cinema rooms (CinemaZoneGroup, on the venues floor above) as the zone manager opens
// its rooms.
class RoomWing {
public:
    virtual void UnlockRoom(int id) = 0;

protected:
    ~RoomWing() = default;
};

class ZoneManager : public SingletonMB<ZoneManager> {
    ENGINE_COMPONENT(ZoneManager)
public:
    void Reflect(engine::Reflector& r) override;

    // Initialises every zone group in list order. Called once, on the game manager's first frame.
    void Init();
    bool IsInitialised() const { return m_IsInitialised; }
    // The debug shortcut, where the debug console may open: F logs the total income.
    void Update() override;

    // Income per second of every open zone, before the income multiplier.
    double GetTotalEarnings() const;
    // Zone `id` of the first group holding a zone tagged `tag`; nullptr when there is none.
    Zone* GetZoneByTag(const std::string& tag, int id) const;
    // (depth of the first group, depth of the last group): the camera's travel; (0, 0) without groups.
    glm::vec2 GetZoneBounds() const;
    void MakeAllZoneSelectable();
    void MakeAllZoneUnselectable();
    // Opens cinema room `id` through the wing.
    void UnlockRoom(int id);

    // In order; the first and the last bound the camera.
    std::vector<engine::Ref<ZoneGroup>> m_ZoneGroups;
    // The cinema wing: a group that is a RoomWing.
    engine::Ref<ZoneGroup> m_CinemaZoneGroup;
    // The wing as a RoomWing, or nullptr.
    RoomWing* GetRoomWing() const;

private:
    bool m_IsInitialised = false;
};

}  // namespace game
