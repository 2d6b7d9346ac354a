// The game's fixed texts and numbers that several subsystems share: the rich-text tags of its
// interface (the coin icon, the highlight colours of mission texts), the stackable bonus and offline
// earnings limits, and the string tags of its venues and upgrade tracks, which zones, panels,
// missions and the save keys all address them by. Tunable balance lives in data/, not here.
#pragma once

#include <string>

namespace game {

struct Constants {
    Constants() = delete;

    // The coin icon, placed before prices and rewards. "<sprite=1>" is the second currency icon.
    static inline const std::string c_Coin = "<sprite=0>";

    // Colours of the highlighted values in mission texts, as "<color=" + colour + ">".
    struct Colors {
        static inline const std::string c_PriceColor = "#6D2EED";
        static inline const std::string c_DurationColor = "#62A807";
        static inline const std::string c_CountColor = "#DA5656";
        static inline const std::string c_LocationColor = "#0584B7";  // a room or prestige name
        static inline const std::string c_DefaultColor = "#D48700";
    };

    struct StackBonus {
        static constexpr float c_AdditionalTimePerRV = 300.0f;  // seconds added per accepted offer
        static constexpr float c_MaxTime = 1800.0f;             // seconds, the cap of the boost
    };

    // Offline earnings.
    struct Timers {
        static constexpr float s_MinimumMinutesOffline = 30.0f;   // shortest absence paid; lower clamp
        static constexpr float s_MaximumMinutesOffline = 240.0f;  // upper clamp
        static constexpr float s_Divider = 10.0f;                 // offline rate = live rate / this
    };

    struct ZoneTag {
        static inline const std::string c_Parking = "Parking";
        static inline const std::string c_TicketOffice = "TicketOffice";
        static inline const std::string c_Snacks = "Food&Drinks";
        static inline const std::string c_Room = "CinemaRoomZone";
    };

    struct CinemaRoom {
        static inline const std::string c_CinemaRoomZoneTag = "CinemaRoomZone";
        static constexpr int c_CinemaRoomBaseCount = 4;  // rooms at prestige level 0
        struct Tag {
            static inline const std::string c_TagSeats = "CinemaRoom_Seats";
            static inline const std::string c_TagPrice = "CinemaRoom_Quality";
            static inline const std::string c_TagMovieDuration = "CinemaRoom_MovieDuration";
        };
    };

    struct Parking {
        struct Tag {
            static inline const std::string c_TagParkingSlot = "Parking_Slot";
            static inline const std::string c_TagParkingRoadRate = "Parking_Frequency";
            static inline const std::string c_TagParkingPrice = "Parking_Price";
        };
    };

    struct TicketOffice {
        struct Tag {
            static inline const std::string c_TagPrice = "TicketOffice_Price";
            static inline const std::string c_TagQueueSlots = "TicketOffice_QueueSlots";
            static inline const std::string c_TagCheckRate = "TicketOffice_CheckRate";
        };
    };

    struct FoodDrink {
        struct Tag {
            static inline const std::string c_TagSaleSpots = "Food&Drinks_SaleSpots";
            static inline const std::string c_TagDeliverRate = "Food&Drinks_DeliverRate";
            static inline const std::string c_TagPrice = "Food&Drinks_Quality";
        };
    };
};

}  // namespace game
