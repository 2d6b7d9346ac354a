// `cinema sim`: the designer's simulator. It runs the real game headless, as a returning player (no
// tutorial, no offline earnings) or, with --tutorial, as a new one who plays the tutorial first, with the runner's
// fixed 1/60 s step and a local clock that moves with the frames, as fast as the machine allows, while a strategy plays
// and the bonuses are taken or left. It counts minutes of play (real time: the speed-up bonus makes game time run
// faster), writes a progress line per minute, optionally a CSV row per minute, and gathers the figures of the summary.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/MissionPlayer.h"
#include "app/sim/SimulatorOptions.h"
#include "app/sim/Strategy.h"

namespace app {

// What a run gives the designer. Everything but the speed is the same for the same options and save.
struct SimulationSummary {
    struct Venue {
        std::string label;  // "Food&Drinks 1"
        bool isOpen = false;
        int64_t payments = 0;
        int64_t customers = 0;
        double income = 0.0;                     // what its customers paid, after the multiplier
        double incomeLastMinutePerSecond = 0.0;  // of which in the run's last minute, per second
        double nominalPerSecond = 0.0;           // its income per second at the end, times the multiplier
    };
    // A room of the wing at this prestige level. Times are game seconds since the launch.
    struct Room {
        int id = 0;
        bool isOpen = false;
        bool wasBoughtBefore = false;  // bought in an earlier run (or never sold: room 0)
        bool wasOpenBefore = false;    // open at the launch
        std::optional<double> boughtSeconds;
        std::optional<double> openedSeconds;
        int64_t seated = 0;  // customers who sat through a screening and paid
    };
    struct Track {
        std::string label;  // "Food&Drinks 1 Food&Drinks_Quality": the zone, then the track's tag
        int levelsBought = 0;
        int level = 0;
    };

    // One timed bonus: how often it was offered and accepted.
    struct Offer {
        std::string label;  // "SpeedUp (SpeedUpBonus)": the tag, then the kind
        int64_t seen = 0;
        int64_t accepted = 0;
        std::vector<double> shownSeconds;  // play time of each appearance
        double activeSeconds = 0.0;        // play time its reward ran
    };

    // One minute of play, as the CSV writes it and the report reads it.
    struct Minute {
        double playSeconds = 0.0;
        double gameSeconds = 0.0;
        double balance = 0.0;
        double nominalPerSecond = 0.0;      // at the minute's end
        double meanNominalPerSecond = 0.0;  // over the minute, looked at once a second
        double earned = 0.0;                // every amount credited during the minute: customers, gifts, rewards
        double customerIncome = 0.0;        // what customers paid the venues during the minute
        int prestigeLevel = 0;              // at the minute's end
    };

    int64_t minutes = 0;
    uint32_t seed = 0;
    std::string strategy;
    bool acceptsBonuses = false;
    std::vector<Offer> offers;
    int64_t stackPortions = 0;
    double balance = 0.0;
    double zoneEarnings = 0.0;  // per second, before the multiplier
    double multiplier = 0.0;
    double earnedLastMinutePerSecond = 0.0;
    double customerIncomeLastMinutePerSecond = 0.0;
    double earned = 0.0;
    double customerIncome = 0.0;  // the part of `earned` that customers paid
    double spent = 0.0;
    int64_t purchases = 0;
    double longestWaitSeconds = 0.0;     // between two purchases; 0 with fewer than two
    double longestWaitEndSeconds = 0.0;  // game time of the purchase that ended it
    double lastPurchaseSeconds = 0.0;
    struct Prestige {
        int level = 0;         // the level reached
        double seconds = 0.0;  // play (real) time since the launch of the run
    };
    std::vector<MissionPlayer::Claim> missionsClaimed;  // in the order they were claimed
    bool isPrestigeOn = false;                          // --prestige
    std::vector<Prestige> prestiges;                    // each prestige bought, in order
    bool isTutorialOn = false;                          // --tutorial
    // From the launch to the tutorial's end, in real and game time; none when it did not end.
    std::optional<double> tutorialPlaySeconds;
    std::optional<double> tutorialGameSeconds;
    int64_t tutorialTaps = 0;
    int64_t tutorialPurchases = 0;  // the levels the tutorial paid for
    // Game seconds since the launch of the first purchase after the tutorial; none before one.
    std::optional<double> firstPurchaseAfterTutorialSeconds;
    // Game seconds since the launch of the farewell's start, and of the first car parking after it.
    std::optional<double> farewellSeconds;
    std::optional<double> firstCarAfterFarewellSeconds;
    int64_t logWarnings = 0;  // lines the game wrote to its log during the run
    int64_t logErrors = 0;
    std::string firstLogError;
    std::vector<Minute> timeline;
    // The quick start of the launch, in game seconds: the first car on a place, and the first moment
    // the balance covers a level of an open venue. None when it did not happen.
    std::optional<double> firstCarParkedSeconds;
    std::optional<double> firstAffordableSeconds;
    // The venues, rooms and tracks of the scene played last (after a prestige, the new level's).
    int prestigeLevel = 0;
    std::vector<Venue> venues;
    std::vector<Room> rooms;
    std::vector<Track> tracks;
    int64_t frames = 0;
    double meanAgents = 0.0;  // agents in the scene, averaged over the frames
    int agentsAtEnd = 0;
    double gameSeconds = 0.0;
    double playSeconds = 0.0;  // real time, what --minutes counts; game time runs faster under the speed-up
    double wallSeconds = 0.0;

    int GetRoomsOpen() const;
    // When room `id` opened in this run; none when it was open at the launch, is not open or does not exist.
    std::optional<double> GetRoomOpenedSeconds(int id) const;
    double GetNominalIncomePerSecond() const { return zoneEarnings * multiplier; }
    double GetGameSecondsPerWallSecond() const;
    // The summary for a designer; `withSpeed` false leaves out the one line that depends on the machine.
    void Write(std::ostream& out, bool withSpeed = true) const;

private:
    void WriteTutorial(std::ostream& out) const;
};

class Simulator {
public:
    // `saveDir` is where the save lives (the caller makes a temporary one when none was given).
    // `progress` gets a line per game minute.
    Simulator(SimulatorOptions options, std::filesystem::path dataDir, std::filesystem::path saveDir,
              std::ostream& progress);

    // Boots, launches and plays; throws std::runtime_error (a save folder, a CSV file that cannot be
    // used, bad data) before anything is played.
    SimulationSummary Run();
    // Set by Run when the save could not be written as the game quit: the run's last changes are lost.
    const std::optional<std::string>& GetSaveFailure() const { return m_SaveFailure; }

    // "12:05" or, with decimals, "12:05.40": game time as the summary shows it.
    static std::string FormatGameTime(double seconds, int decimals = 0);

private:
    SimulatorOptions m_Options;
    std::optional<std::string> m_SaveFailure;
    std::filesystem::path m_DataDir;
    std::filesystem::path m_SaveDir;
    std::ostream& m_Progress;
};

}  // namespace app
