// Every custom analytics event the game sends, one case per event and form, played on scene 1 the way
// a player causes it, and read back from the save folder's analytics.jsonl: the event's properties in
// their order, each of its kind (a float, a 32-bit integer or a string) and value.
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ScriptFixture.h"

namespace {

using Json = nlohmann::json;

// A property as expected: its key, its kind ("float", "int", "string") and its value, or any value
// of that kind when the value is empty (the time played).
struct Property {
    std::string key;
    std::string kind;
    std::string value;
};

struct Case {
    const char* what;
    std::string script;
    std::string event;
    std::vector<Property> properties;
};

const Property kTotalTime{"TOTAL_TIME", "float", ""};
// A player who has been through the tutorial: it ends at once at every launch.
const std::string kPastTheTutorial = "store set int DID_TUTO 1\n";

class AnalyticsEventsTest : public testsupport::ScriptFixture {
protected:
    // Every custom event line of the run, in order: the publisher kit's lines but its own calls.
    std::vector<Json> CustomEvents() const {
        const std::set<std::string> kitCalls = {"ShowGDPRBanner",   "OnGameStarted",     "OnGameFinished",
                                                "ShowGDPRSettings", "GdprApplicability", "RequestGdprApplicability"};
        std::vector<Json> events;
        std::ifstream file(SaveDir() / "analytics.jsonl");
        for (std::string line; std::getline(file, line);) {
            Json entry = Json::parse(line);
            if (entry["service"] == "TamberKit" && !kitCalls.contains(entry["event"].get<std::string>()))
                events.push_back(std::move(entry));
        }
        return events;
    }

    std::optional<Json> Last(const std::string& event) const {
        std::optional<Json> last;
        for (const Json& entry : CustomEvents()) {
            if (entry["event"] == event) last = entry;
        }
        return last;
    }

    static std::string KindOf(const Json& value) {
        if (value.is_number_integer()) return "int";
        if (value.is_number_float()) return "float";
        if (value.is_string()) return "string";
        return value.type_name();
    }
    static std::string Text(const Json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }
};

TEST_F(AnalyticsEventsTest, EveryEventCarriesItsPropertiesInOrder) {
    // Enough for anything a case buys; the room's button and the bonus popups need a started game.
    const std::string rich = "currency add 1000000\n";
    const std::string room = "\"Cinema Room 1/Content/Construction Site/Button Canvas/Zone Button/Button\"";
    const std::vector<Case> cases = {
        {"the tutorial ends (a returning player's launch)", "launch\n", "TUTO_END", {kTotalTime}},
        {"a level of a food stand's track",
         "launch\n" + rich + "buy Food&Drinks 0 Food&Drinks_Quality\n",
         "ON_UPGRADE",
         {kTotalTime,
          {"PRESTIGE_ID", "int", "0"},
          {"ZONE_TAG", "string", "FoodDrinks"},
          {"ZONE_ID", "int", "0"},
          {"LEVEL", "int", "1"}}},
        {"the same purchase reaching the track's first step",
         "store set int Food&Drinks_Quality_0 9\nlaunch\n" + rich + "buy Food&Drinks 0 Food&Drinks_Quality\n",
         "ON_STEP_UP",
         {kTotalTime,
          {"PRESTIGE_ID", "int", "0"},
          {"ZONE_TAG", "string", "Food&Drinks"},
          {"UPGRADE_STEP", "int", "1"}}},
        {"a cinema room bought",
         "launch\n" + rich + "ui click " + room + "\n",
         "ON_BUY_ROOM",
         {kTotalTime, {"PRESTIGE_ID", "int", "0"}, {"ZONE_ID", "int", "1"}}},
        {"a built room tapped open",
         "launch\n" + rich + "debug notimer on\nui click " + room + "\nbackground 1\nui click " + room + "\n",
         "ON_UNLOCK_ROOM",
         {kTotalTime, {"PRESTIGE_ID", "int", "0"}, {"ZONE_ID", "int", "1"}}},
        {"a timed bonus's popup opens",
         "launch\nframes 32460\nbonus SpeedUp tap\nframes 20\n",
         "ON_SHOW_VIEW",
         {kTotalTime, {"VIEW", "string", "BONUS_VIEW"}, {"TAG", "string", "SpeedUp"}}},
        {"the stackable bonus's popup opens",
         "launch\nframes 30\nstack tap\nframes 20\n",
         "ON_SHOW_VIEW",
         {kTotalTime, {"VIEW", "string", "BONUS_VIEW"}, {"TAG", "string", "Stack"}}},
        {"the prestige panel opens",
         "store set int prestige_level 1\nstore set int DID_TUTO 1\nlaunch\nframes 90\nmenu prestige\nframes 30\n",
         "ON_SHOW_VIEW",
         {kTotalTime, {"TYPE", "string", "PRESTIGE_VIEW"}, {"LEVEL", "int", "1"}}},
        {"a timed bonus accepted",
         "launch\nframes 32460\nbonus SpeedUp tap\nframes 20\npopup accept\n",
         "ON_CONVERT",
         {kTotalTime, {"TYPE", "string", "BONUS"}, {"TAG", "string", "SpeedUp"}}},
        {"prestige level 2 bought from level 1",
         "store set int prestige_level 1\nstore set string 0 10000000000\nlaunch\nframes 30\nmenu prestige\n"
         "frames 30\nprestige buy\n",
         "ON_UNLOCK_PRESTIGE",
         {kTotalTime, {"PRESTIGE_ID", "int", "2"}}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(SaveDir());
        std::filesystem::create_directories(SaveDir());
        ASSERT_EQ(Run(kPastTheTutorial + c.script), 0) << c.what << "\n" << output;
        const std::optional<Json> event = Last(c.event);
        ASSERT_TRUE(event) << c.what << ": no " << c.event;
        const Json& properties = (*event)["properties"];
        ASSERT_EQ(properties.size(), c.properties.size()) << c.what << ": " << properties.dump();
        for (size_t i = 0; i < c.properties.size(); ++i) {
            const Property& expected = c.properties[i];
            EXPECT_EQ(properties[i][0], expected.key) << c.what << ": property " << i;
            EXPECT_EQ(KindOf(properties[i][1]), expected.kind) << c.what << ": " << expected.key;
            if (!expected.value.empty()) {
                EXPECT_EQ(Text(properties[i][1]), expected.value) << c.what << ": " << expected.key;
            }
        }
    }
}

TEST_F(AnalyticsEventsTest, AcceptingTheStackableOfferSendsNoConversion) {
    ASSERT_EQ(Run(kPastTheTutorial + "launch\nframes 30\nstack tap\nframes 20\npopup accept\n"), 0) << output;
    EXPECT_TRUE(Last("ON_SHOW_VIEW"));
    EXPECT_FALSE(Last("ON_CONVERT"));
}

TEST_F(AnalyticsEventsTest, AReturningPlayersLaunchSendsTheTutorialsEndFirst) {
    ASSERT_EQ(Run(kPastTheTutorial + "launch\ncurrency add 1000000\nbuy Food&Drinks 0 Food&Drinks_Quality\nrelaunch\n"),
              0)
        << output;
    std::vector<std::string> names;
    for (const Json& entry : CustomEvents()) names.push_back(entry["event"]);
    EXPECT_EQ(names, (std::vector<std::string>{"TUTO_END", "ON_UPGRADE", "TUTO_END"}));
}

}  // namespace
