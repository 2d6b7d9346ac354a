// The venues over authored data: the game's start-up scene (GameFixture) plus venue objects the test
// writes as scene JSON, with tracks on simple linear curves so that a level reads as its reward:
//   Parking:      Slot L, Frequency 2 - L (seconds), Price 1 + L
//   TicketOffice: QueueSlots L, CheckRate 3 - L (seconds), Price 1 + L
//   Food&Drinks:  SaleSpots L, DeliverRate 4 - L (seconds), Quality 1 + L
// Income is multiplied by 2 (the permanent factor) and, for a VIP (level 1), by 2 again.
#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "game/core/CurrencyManager.h"
#include "game/decor/VisualFixture.h"
#include "game/economy/ZoneGroup.h"
#include "game/widgets/FXManager.h"

namespace testsupport {

class VenueFixture : public VisualFixture {
protected:
    void SetUp() override {
        VisualFixture::SetUp();
        WriteCurve("count", 0, 1);
        WriteCurve("price", 1, 1);
        WriteCurve("period2", 2, -1);
        WriteCurve("period3", 3, -1);
        WriteCurve("period4", 4, -1);
        WriteCurve("cost", 1, 0);
        WriteVenue("parking", "Parking",
                   {{"Parking_Slot", "count"}, {"Parking_Frequency", "period2"}, {"Parking_Price", "price"}});
        WriteVenue("office", "TicketOffice",
                   {{"TicketOffice_Price", "price"},
                    {"TicketOffice_QueueSlots", "count"},
                    {"TicketOffice_CheckRate", "period3"}});
        WriteVenue("stand", "Food&Drinks",
                   {{"Food&Drinks_SaleSpots", "count"},
                    {"Food&Drinks_DeliverRate", "period4"},
                    {"Food&Drinks_Quality", "price"}});
        LaunchGameScene();
        // Bare pop-ups: the manager counts them.
        Write("templates/coin.json", R"({"object": {"name": "Coin", "components": [{"type": "CoinAnimation"}]}})");
        Write("templates/banknote.json",
              R"({"object": {"name": "Banknote", "components": [{"type": "CoinAnimation"}]}})");
        LoadObjects(R"({"objects": [{"id": "fx", "name": "FX", "components": [{"type": "FXManager",
            "m_CoinFX": {"template": "templates/coin"}, "m_BanknotesFX": {"template": "templates/banknote"}}]}]})");
    }

    game::FXManager& Effects() { return *game::FXManager::Instance(); }

    // Saved levels before the venues load, as a returning player's save holds them.
    void SetLevel(const std::string& track, int zoneId, int level) {
        Save().SetInt(track + "_" + std::to_string(zoneId), level);
    }

    // Loads the objects, then initialises group `groupId` (restoring its zones, as the start does).
    void LoadVenues(const std::string& objectsJson, const std::string& groupId) {
        LoadObjects(R"({"objects": [)" + objectsJson + "]}");
        FindObject(groupId).GetComponent<game::ZoneGroup>()->Init();
    }

    engine::SceneObject& FindObject(const std::string& name) {
        engine::SceneObject* object = GetScene().FindObject(name);
        EXPECT_TRUE(object) << name;
        return *object;
    }
    template <class T>
    T& Get(const std::string& name) {
        T* component = FindObject(name).GetComponent<T>();
        EXPECT_TRUE(component) << name;
        return *component;
    }

    double Balance() { return game::CurrencyManager::Instance()->GetCurrentCurrency(game::ECurrency::PrimacyCurrency); }
    // Runs frames for `seconds` of game time at the fixed 1/60 s step.
    void Advance(double seconds) { RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

private:
    void WriteCurve(const std::string& name, double base, double add) {
        Write("records/curves/" + name + ".json", R"({"type": "LinearCurveData", "m_Base": )" + std::to_string(base) +
                                                      R"(, "m_AddValue": )" + std::to_string(add) + "}");
    }
    void WriteVenue(const std::string& file, const std::string& zoneTag,
                    std::initializer_list<std::pair<std::string, std::string>> tracks) {
        std::string list;
        for (const auto& [tag, curve] : tracks) {
            Write("records/upgrades/" + tag + ".json",
                  R"({"type": "UpgradeData", "m_Tag": ")" + tag +
                      R"(", "m_CostData": "curves/cost", "m_RewardData": "curves/)" + curve + "\"}");
            list += (list.empty() ? "\"upgrades/" : ", \"upgrades/") + tag + "\"";
        }
        Write("records/upgrades/" + file + ".json", R"({"type": "UpgradesData", "m_Upgrades": [)" + list + "]}");
        Write("records/zones/" + file + ".json",
              R"({"type": "ZoneData", "m_Tag": ")" + zoneTag + R"(", "m_UpgradesData": "upgrades/)" + file + "\"}");
    }
};

}  // namespace testsupport
