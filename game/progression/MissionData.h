// One mission as the designer authors it (data/records/missions/): what the player must reach (an
// upgrade level, customers at a venue, money earned, a room or prestige opened), when progress starts
// to count, the reward and the localisation key of its text. The tag, built from the goal, keys the
// mission's saved progress and state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/data/Record.h"
#include "game/core/ECurrency.h"

namespace game {

enum class EMissionState : int32_t { NONE = 0, CURRENT = 1, DONE = 2, CLAIMED = 3 };
enum class EMissionResource : int32_t { UPGRADE = 0, AGENT_REACH = 1, GOLD = 2, UNLOCK = 3 };
enum class EMissionStartCondition : int32_t { SINCE_FIRST_LAUNCH = 0, SINCE_SHOWN = 1 };
enum class EMissionLocation : int32_t { PARKING = 0, TICKET_OFFICE = 1, SNACK = 2, ROOM = 3 };
enum class EMissionUnlockLocation : int32_t { ROOM = 0, PRESTIGE = 1 };
enum class EUpgradeType : int32_t { PRICE = 0, FREQUENCY = 1, SLOT = 2 };

// Not authored; listed so that tools print the state by name.
ENGINE_ENUM_VALUES_AT_NAMESPACE(EMissionState, {"NONE", EMissionState::NONE}, {"CURRENT", EMissionState::CURRENT},
                                {"DONE", EMissionState::DONE}, {"CLAIMED", EMissionState::CLAIMED})
ENGINE_ENUM_VALUES_AT_NAMESPACE(EMissionResource, {"UPGRADE", EMissionResource::UPGRADE},
                                {"AGENT_REACH", EMissionResource::AGENT_REACH}, {"GOLD", EMissionResource::GOLD},
                                {"UNLOCK", EMissionResource::UNLOCK})
ENGINE_ENUM_VALUES_AT_NAMESPACE(EMissionStartCondition,
                                {"SINCE_FIRST_LAUNCH", EMissionStartCondition::SINCE_FIRST_LAUNCH},
                                {"SINCE_SHOWN", EMissionStartCondition::SINCE_SHOWN})
ENGINE_ENUM_VALUES_AT_NAMESPACE(EMissionLocation, {"PARKING", EMissionLocation::PARKING},
                                {"TICKET_OFFICE", EMissionLocation::TICKET_OFFICE}, {"SNACK", EMissionLocation::SNACK},
                                {"ROOM", EMissionLocation::ROOM})
ENGINE_ENUM_VALUES_AT_NAMESPACE(EMissionUnlockLocation, {"ROOM", EMissionUnlockLocation::ROOM},
                                {"PRESTIGE", EMissionUnlockLocation::PRESTIGE})
ENGINE_ENUM_VALUES_AT_NAMESPACE(EUpgradeType, {"PRICE", EUpgradeType::PRICE}, {"FREQUENCY", EUpgradeType::FREQUENCY},
                                {"SLOT", EUpgradeType::SLOT})

class MissionData : public engine::Record {
    ENGINE_RECORD(MissionData)
public:
    // Venue and room indices, and prestige levels, never come near this.
    static constexpr engine::Range<int32_t> c_LocationIDRange{0, 1000};

    void Reflect(engine::Reflector& r) override {
        r.Field("m_BaseResource", m_BaseResource);
        r.Field("m_StartCondition", m_StartCondition);
        r.Field("m_Location", m_Location);
        r.Field("m_UnlockLocation", m_UnlockLocation);
        r.Field("m_UpgradeType", m_UpgradeType);
        r.Field("m_LocationID", m_LocationID, c_LocationIDRange);
        r.Field("m_ObjectiveCount", m_ObjectiveCount, engine::Range<double>{0.0, 1e300});
        r.Field("m_CurrencyReward", m_CurrencyReward);
        r.Field("m_AmountReward", m_AmountReward, engine::Range<double>{0.0, 1e300});
        r.Field("m_Description", m_Description);
    }
    // Refuses a goal of 0 or less (done before it starts), an unlock goal other than 1 (one event
    // completes it, and the tag holds the count) and a missing description.
    void Validate(std::string_view file) const override;

    // The six goal values joined by "_": UPGRADE_SINCE_FIRST_LAUNCH_PARKING_ROOM_0_10. The upgrade
    // type is not part of it, so two records that differ only there would share their progress; the
    // mission list refuses them.
    std::string GetTag() const;
    // The translated text with its highlights, the room name, the goal and the prestige name filled
    // in, upper-cased outside the rich-text tags.
    std::string GetDescription() const;

    EMissionResource m_BaseResource = EMissionResource::UPGRADE;
    EMissionStartCondition m_StartCondition = EMissionStartCondition::SINCE_FIRST_LAUNCH;
    EMissionLocation m_Location = EMissionLocation::PARKING;
    EMissionUnlockLocation m_UnlockLocation = EMissionUnlockLocation::ROOM;
    EUpgradeType m_UpgradeType = EUpgradeType::PRICE;
    // The food stand or cinema room among its kind, or the prestige level of a prestige mission.
    int32_t m_LocationID = 0;
    double m_ObjectiveCount = 1.0;
    ECurrency m_CurrencyReward = ECurrency::PrimacyCurrency;
    double m_AmountReward = 0.0;
    std::string m_Description;  // localisation key
};

}  // namespace game
