#include "app/sim/Simulator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "app/HeadlessGame.h"
#include "app/sim/BonusPlayer.h"
#include "app/sim/PrestigeStrategy.h"
#include "app/sim/TutorialStrategy.h"
#include "app/sim/ZoneTracks.h"
#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/store/Store.h"
#include "game/agents/AgentManager.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyManager.h"
#include "game/core/ExtensionInt.h"
#include "game/core/SaveManager.h"
#include "game/economy/ZoneManager.h"
#include "game/progression/PrestigeManager.h"
#include "game/progression/TutorialManager.h"
#include "game/venues/CinemaRoomZone.h"
#include "game/venues/CinemaZoneGroup.h"

namespace app {

// Index:
//   --- Text ---        numbers and times as the summary shows them
//   --- Recording ---   the money events, the minutes, the CSV rows
//   --- Running ---     the start as a returning or a new player, the frame loop, the summary's figures

namespace {

constexpr double kSecondsPerMinute = 60.0;
// Time compares with this tolerance, so that a minute of exactly 3600 steps does not slip a frame.
constexpr double kTimeTolerance = 1e-9;
// A time scale of 0 stops game time; the run gives up after this many frames (an hour of real time).
constexpr int64_t kMaxStalledFrames = 60 * 60 * 60;

// --- Text ---

std::string Fixed(double value, int decimals = 2) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Text as wide as the column or wider comes back whole. The early return also keeps the unsigned
// subtraction below from wrapping round to a huge length.
std::string Padded(const std::string& text, size_t width, bool isRight = false) {
    if (text.size() >= width) return text;
    const std::string pad(width - text.size(), ' ');
    return isRight ? pad + text : text + pad;
}

double Balance() {
    const game::CurrencyManager* currency = game::CurrencyManager::Instance();
    return currency ? currency->GetCurrentCurrency(game::ECurrency::PrimacyCurrency) : 0.0;
}

double ZoneEarnings() {
    const game::ZoneManager* zones = game::ZoneManager::Instance();
    return zones ? zones->GetTotalEarnings() : 0.0;
}

double Multiplier() {
    const game::CurrencyManager* currency = game::CurrencyManager::Instance();
    // Customer income is what the venues pay, so the multiplier is the one customers get.
    return currency ? static_cast<double>(currency->GetMultiplier(true)) : 0.0;
}

int AgentCount() {
    const game::AgentManager* agents = game::AgentManager::Instance();
    return agents ? agents->GetAgentCount() : 0;
}

// --- Recording ---

// Listens to the money of one run: what comes in, what purchases take, and when they happen.
class MoneyRecorder {
public:
    // `startSeconds` in game time, `playStartSeconds` in real time (prestiges are told in play time).
    // `watchesTutorial`: purchases are told apart by whether the tutorial runs as they are made.
    MoneyRecorder(double startSeconds, double playStartSeconds, bool watchesTutorial)
        : m_StartSeconds(startSeconds), m_PlayStartSeconds(playStartSeconds), m_WatchesTutorial(watchesTutorial) {
        Follow();
    }
    ~MoneyRecorder() {
        if (game::CurrencyManager* currency = m_Currency.Get()) currency->OnAddCurrency.Remove(m_Token);
        if (game::PrestigeManager* prestige = m_Prestige.Get()) prestige->OnPrestige.Remove(m_PrestigeToken);
    }

    // A prestige reloads the scene: its new managers are the ones to listen to. Called every frame;
    // most frames it compares two handles.
    void Follow() {
        // The handle reads null once its manager is gone, so a new instance differs from it and
        // gets a fresh subscription, whose token replaces the old one. The totals live in this
        // object and carry on across the reload.
        if (game::CurrencyManager* currency = game::CurrencyManager::Instance(); currency != m_Currency.Get()) {
            m_Currency = currency;
            if (currency)
                m_Token = currency->OnAddCurrency.Add([this](game::ECurrency, double amount) { OnAdd(amount); });
        }
        if (game::PrestigeManager* prestige = game::PrestigeManager::Instance(); prestige != m_Prestige.Get()) {
            m_Prestige = prestige;
            if (prestige) m_PrestigeToken = prestige->OnPrestige.Add([this] { OnPrestige(); });
        }
    }
    // The handlers hold this object's address and the destructor removes their tokens, so a copy
    // would remove subscriptions that belong to the first object.
    MoneyRecorder(const MoneyRecorder&) = delete;
    MoneyRecorder& operator=(const MoneyRecorder&) = delete;

    int64_t GetPurchases() const { return m_Purchases; }
    // Earned since the last call.
    double TakeEarnedThisMinute() { return std::exchange(m_EarnedThisMinute, 0.0); }
    void Fill(SimulationSummary& summary) const {
        summary.earned = m_Earned;
        summary.spent = m_Spent;
        summary.purchases = m_Purchases;
        summary.longestWaitSeconds = m_LongestWait;
        summary.longestWaitEndSeconds = m_LongestWaitEnd;
        summary.lastPurchaseSeconds = m_LastPurchase;
        summary.prestiges = m_Prestiges;
        summary.tutorialPurchases = m_TutorialPurchases;
        summary.firstPurchaseAfterTutorialSeconds = m_FirstPurchaseAfterTutorial;
    }

private:
    void OnAdd(double amount) {
        if (amount >= 0.0) {
            m_Earned += amount;
            m_EarnedThisMinute += amount;
            return;
        }
        // Every purchase spends: levels now, rooms and prestige later.
        const double now = engine::Time::TimeSinceStart() - m_StartSeconds;
        if (m_Purchases > 0 && now - m_LastPurchase > m_LongestWait) {
            m_LongestWait = now - m_LastPurchase;
            m_LongestWaitEnd = now;
        }
        m_Spent -= amount;
        m_LastPurchase = now;
        ++m_Purchases;
        if (!m_WatchesTutorial) return;
        const game::TutorialManager* tutorial = game::TutorialManager::Instance();
        if (tutorial && tutorial->IsInTuto()) {
            ++m_TutorialPurchases;
        } else if (!m_FirstPurchaseAfterTutorial) {
            m_FirstPurchaseAfterTutorial = now;
        }
    }

    // Raised before the level goes up: the level reached is the one after the saved one.
    void OnPrestige() {
        // A saved level of 0 is recorded as level 1. Without a save manager the entry gets level 0
        // but still its time.
        const game::SaveManager* save = game::SaveManager::Instance();
        m_Prestiges.push_back(
            {save ? save->GetPrestigeLevel() + 1 : 0, engine::Time::RealTimeSinceStartup() - m_PlayStartSeconds});
    }

    engine::Ref<game::CurrencyManager> m_Currency;
    engine::EventToken m_Token = 0;
    engine::Ref<game::PrestigeManager> m_Prestige;
    engine::EventToken m_PrestigeToken = 0;
    std::vector<SimulationSummary::Prestige> m_Prestiges;
    double m_StartSeconds;
    double m_PlayStartSeconds;
    double m_Earned = 0.0;
    double m_EarnedThisMinute = 0.0;
    double m_Spent = 0.0;
    int64_t m_Purchases = 0;
    double m_LastPurchase = 0.0;
    double m_LongestWait = 0.0;
    double m_LongestWaitEnd = 0.0;
    bool m_WatchesTutorial;
    int64_t m_TutorialPurchases = 0;
    std::optional<double> m_FirstPurchaseAfterTutorial;
};

// The warnings and errors the game logs while the run plays: the log's echo is off in headless runs,
// and a designer must hear that the data made the game complain.
class LogTally {
public:
    LogTally() {
        // The sink captures this object, so the destructor has to remove it before the object
        // goes; for the same reason copying is ruled out below.
        m_Token = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Warning) ++m_Warnings;
            if (level != engine::LogLevel::Error) return;
            // The test uses the count before the increment, so just the first error is kept.
            // Assigning the view to a string copies its characters, which lets the text outlast
            // the call.
            if (m_Errors++ == 0) m_FirstError = line;
        });
    }
    ~LogTally() { engine::Log::RemoveSink(m_Token); }
    LogTally(const LogTally&) = delete;
    LogTally& operator=(const LogTally&) = delete;

    void Fill(SimulationSummary& summary) const {
        summary.logWarnings = m_Warnings;
        summary.logErrors = m_Errors;
        summary.firstLogError = m_FirstError;
    }

private:
    int m_Token = 0;
    int64_t m_Warnings = 0;
    int64_t m_Errors = 0;
    std::string m_FirstError;
};

// When each room of the wing was bought and opened. A room's purchase spends money, so the rooms are
// looked at only on frames with a purchase; the opening is the room's own event.
class RoomRecorder {
public:
    // Notes how each room stood when the run began, so that later only changes made during the run
    // receive a time.
    explicit RoomRecorder(double startSeconds) : m_StartSeconds(startSeconds) {
        const game::ZoneManager* manager = game::ZoneManager::Instance();
        if (!manager) return;
        for (const engine::Ref<game::ZoneGroup>& group : manager->m_ZoneGroups) {
            const auto* wing = dynamic_cast<const game::CinemaZoneGroup*>(group.Get());
            if (!wing) continue;
            const auto& rooms = wing->GetRooms();
            // Both the wing's room count and the size of the list bound the loop, and the smaller
            // one wins. The id is the position in the list, so a gap in the list does not renumber
            // the rooms after it.
            for (int id = 0; id < wing->GetTotalRoomCount() && id < static_cast<int>(rooms.size()); ++id) {
                game::CinemaRoomZone* room = rooms[static_cast<size_t>(id)].Get();
                if (!room) continue;
                Watched watched;
                watched.room = room;
                watched.row.id = id;
                watched.row.wasOpenBefore = room->IsUnlock();
                // An open room counts as bought, whatever its purchase state says, so it cannot be
                // reported as bought during the run.
                watched.row.wasBoughtBefore = room->IsCinemaBought() || watched.row.wasOpenBefore;
                // The handler keeps an index and not a pointer, because the vector may move its
                // elements as it grows. The index can differ from the room's id when empty entries
                // were skipped.
                const size_t index = m_Rooms.size();
                watched.token = room->OnUnlockRoom.Add([this, index] { OnOpened(index); });
                m_Rooms.push_back(std::move(watched));
            }
            // The first wing found is the one reported on.
            break;
        }
    }
    ~RoomRecorder() {
        for (Watched& watched : m_Rooms) {
            if (game::CinemaRoomZone* room = watched.room.Get()) room->OnUnlockRoom.Remove(watched.token);
        }
    }
    RoomRecorder(const RoomRecorder&) = delete;
    RoomRecorder& operator=(const RoomRecorder&) = delete;

    // After a frame in which something was bought.
    void OnPurchase() {
        // The time is written once, on the first purchase frame that finds the room bought. The
        // tests on the row stand before IsCinemaBought, which spares settled rooms the look into
        // the save.
        for (Watched& watched : m_Rooms) {
            const game::CinemaRoomZone* room = watched.room.Get();
            if (!room || watched.row.wasBoughtBefore || watched.row.boughtSeconds || !room->IsCinemaBought()) continue;
            watched.row.boughtSeconds = Now();
        }
    }
    void Fill(SimulationSummary& summary) const {
        // Clearing first lets a summary be filled again without doubling its rows.
        summary.rooms.clear();
        for (const Watched& watched : m_Rooms) {
            SimulationSummary::Room row = watched.row;
            // The open state and the seated customers are read at this moment, while the times
            // come from the recorded row.
            if (const game::CinemaRoomZone* room = watched.room.Get()) {
                row.isOpen = room->IsUnlock();
                row.seated = room->GetCustomerCount();
            }
            summary.rooms.push_back(row);
        }
    }

private:
    struct Watched {
        engine::Ref<game::CinemaRoomZone> room;
        engine::EventToken token = 0;
        SimulationSummary::Room row;
    };

    double Now() const { return engine::Time::TimeSinceStart() - m_StartSeconds; }
    void OnOpened(size_t index) {
        SimulationSummary::Room& row = m_Rooms[index].row;
        // The first opening counts; a later event for the same room leaves its time alone.
        if (!row.wasOpenBefore && !row.openedSeconds) row.openedSeconds = Now();
    }

    double m_StartSeconds;
    std::vector<Watched> m_Rooms;
};

// The rows of --csv: one per game minute.
class CsvWriter {
public:
    explicit CsvWriter(const std::optional<std::filesystem::path>& file) {
        if (!file) return;
        m_File.open(*file);
        if (!m_File) throw std::runtime_error("cannot write the CSV file " + file->string());
        m_File << "game_seconds,balance,income_nominal_per_second,income_earned_per_second,agents,"
                  "play_seconds,income_customers_per_second,income_nominal_mean_per_second,prestige_level\n";
    }
    void Row(const SimulationSummary::Minute& minute, int agents) {
        if (!m_File.is_open()) return;
        const auto text = [](double value) { return engine::Culture::FormatGeneral(value); };
        m_File << text(minute.gameSeconds) << ',' << text(minute.balance) << ',' << text(minute.nominalPerSecond) << ','
               << text(minute.earned / kSecondsPerMinute) << ',' << agents << ',' << text(minute.playSeconds) << ','
               << text(minute.customerIncome / kSecondsPerMinute) << ',' << text(minute.meanNominalPerSecond) << ','
               << minute.prestigeLevel << '\n';
    }
    // Throws when the rows did not all reach the file.
    void Close(const std::filesystem::path& file) {
        if (!m_File.is_open()) return;
        m_File.close();
        if (m_File.fail()) throw std::runtime_error("cannot write the CSV file " + file.string());
    }

private:
    std::ofstream m_File;
};

// What customers pay the venues, apart from gifts and rewards: the venues count what each payment
// credited. Followed every frame, so a prestige loses nothing but its own frame.
class CustomerIncomeRecorder {
public:
    void OnFrame() {
        if (game::ZoneManager* manager = game::ZoneManager::Instance(); manager != m_Manager.Get()) {
            m_Manager = manager;
            m_Zones = CollectZones();
            m_LastSum = 0.0;
            m_AtMinute.assign(m_Zones.size(), 0.0);
            m_BeforeMinute = m_AtMinute;
        }
        double sum = 0.0;
        for (const engine::Ref<game::Zone>& zone : m_Zones) {
            if (const game::Zone* venue = zone.Get()) sum += venue->GetIncomeCredited();
        }
        m_Total += sum - m_LastSum;
        m_ThisMinute += sum - m_LastSum;
        m_LastSum = sum;
    }
    double GetTotal() const { return m_Total; }
    // Paid since the last call.
    double TakeThisMinute() {
        m_BeforeMinute = m_AtMinute;
        for (size_t i = 0; i < m_Zones.size(); ++i) {
            if (const game::Zone* venue = m_Zones[i].Get()) m_AtMinute[i] = venue->GetIncomeCredited();
        }
        return std::exchange(m_ThisMinute, 0.0);
    }
    // What the venue was paid between the last two calls of TakeThisMinute.
    double GetLastMinute(const game::Zone& zone) const {
        for (size_t i = 0; i < m_Zones.size(); ++i) {
            if (m_Zones[i].Get() == &zone) return m_AtMinute[i] - m_BeforeMinute[i];
        }
        return 0.0;
    }

private:
    engine::Ref<game::ZoneManager> m_Manager;
    std::vector<engine::Ref<game::Zone>> m_Zones;
    std::vector<double> m_AtMinute;      // each venue's income at the last minute mark
    std::vector<double> m_BeforeMinute;  // and at the mark before
    double m_LastSum = 0.0;
    double m_Total = 0.0;
    double m_ThisMinute = 0.0;
};

// How quickly a fresh road gets going: the first car on a place and the first level the balance
// covers. Looks only until both are seen, in the launch's scene.
class QuickStartRecorder {
public:
    QuickStartRecorder(double startSeconds, std::vector<ZoneTrack> tracks)
        : m_StartSeconds(startSeconds), m_Tracks(std::move(tracks)) {
        for (const ZoneTrack& track : m_Tracks) {
            if (track.zone && track.zone->GetTag() == game::Constants::ZoneTag::c_Parking) m_Parking = track.zone;
        }
    }
    void OnFrame() {
        if (m_CarParked && m_Affordable) return;
        const double now = engine::Time::TimeSinceStart() - m_StartSeconds;
        if (const game::Zone* parking = m_Parking.Get(); !m_CarParked && parking && parking->GetCustomerCount() > 0)
            m_CarParked = now;
        if (!m_Affordable && IsALevelAffordable()) m_Affordable = now;
    }
    void Fill(SimulationSummary& summary) const {
        summary.firstCarParkedSeconds = m_CarParked;
        summary.firstAffordableSeconds = m_Affordable;
    }

private:
    bool IsALevelAffordable() const {
        const double balance = Balance();
        for (const ZoneTrack& candidate : m_Tracks) {
            const game::Upgrade* track = candidate.Get();
            if (track && candidate.zone->IsUnlock() && !track->IsMaxLevel() && track->GetCurrentCost() <= balance)
                return true;
        }
        return false;
    }

    double m_StartSeconds;
    std::vector<ZoneTrack> m_Tracks;
    engine::Ref<game::Zone> m_Parking;
    std::optional<double> m_CarParked;
    std::optional<double> m_Affordable;
};

// The tables of the summary follow the scene being played: a prestige reloads it with zones, rooms
// and tracks of its own, counted from the reload on.
class SceneTables {
public:
    explicit SceneTables(double startSeconds) : m_StartSeconds(startSeconds) { Follow(); }

    // Called every frame; most frames it compares two handles. A reloaded scene's zones build their
    // tracks on its first frame: until then there is nothing to follow yet.
    void Follow() {
        game::ZoneManager* manager = game::ZoneManager::Instance();
        if (manager == m_Manager.Get() && !m_Tracks.empty()) return;
        std::vector<ZoneTrack> tracks = CollectZoneTracks();
        if (tracks.empty() && m_Rooms) return;
        m_Manager = manager;
        m_Tracks = std::move(tracks);
        m_StartLevels.clear();
        for (const ZoneTrack& track : m_Tracks) m_StartLevels.push_back(track.Get()->GetLevel());
        m_Rooms = std::make_unique<RoomRecorder>(m_StartSeconds);
    }
    const std::vector<ZoneTrack>& GetTracks() const { return m_Tracks; }
    RoomRecorder& GetRooms() { return *m_Rooms; }
    void Fill(SimulationSummary& summary, const CustomerIncomeRecorder& customers) const;

private:
    double m_StartSeconds;
    engine::Ref<game::ZoneManager> m_Manager;
    std::vector<ZoneTrack> m_Tracks;
    std::vector<int> m_StartLevels;
    std::unique_ptr<RoomRecorder> m_Rooms;
};

// --- Running ---

// A returning player: the save's last connection is now, so the tutorial does not start and no
// offline earnings come. A save that was played later than the runner's start date goes on from its
// own last connection, so dates stored in it (a room's purchase) never lie in the future.
void StartAsReturningPlayer(HeadlessGame& game) {
    // This has to run before the launch, which reads the last connection. With the clock at noon
    // and a save from 14:00 the same day, the clock moves to 14:00; a save from 10:00 leaves it at
    // noon. Either way the stored time then equals the clock, and no time has passed while away. A
    // missing or unreadable date leaves the clock where it was.
    engine::Store& store = engine::Store::Get();
    const std::string key(game::SaveManager::c_LastDateTimeKey);
    if (const std::optional<engine::DateTime> last = engine::DateTime::Parse(store.GetString(key))) {
        if (*last > game.GetClock().Now()) game.GetClock().Set(*last);
    }
    store.SetString(key, game.GetClock().Now().ToText());
}

// A room beyond the wing's count at this prestige level does not exist for the player.
bool IsShownInTables(const game::Zone& zone) {
    const auto* room = dynamic_cast<const game::CinemaRoomZone*>(&zone);
    return !room || room->IsFocusable();
}

// A new player: a save that has never been played, so the launch starts the tutorial.
void StartAsNewPlayer(const std::filesystem::path& saveDir) {
    const engine::Store& store = engine::Store::Get();
    if (store.HasKey(game::SaveManager::c_LastDateTimeKey) || store.HasKey(game::SaveManager::c_DidTutoKey)) {
        throw std::runtime_error("--tutorial plays a new player's first launch, and the save in " + saveDir.string() +
                                 " has already been played");
    }
}

std::vector<SimulationSummary::Track> TracksNow(const std::vector<ZoneTrack>& tracks,
                                                const std::vector<int>& startLevels) {
    std::vector<SimulationSummary::Track> rows;
    for (size_t i = 0; i < tracks.size(); ++i) {
        const game::Upgrade* track = tracks[i].Get();
        if (!track || !IsShownInTables(*tracks[i].zone)) continue;
        rows.push_back({ZoneLabel(*tracks[i].zone) + " " + track->GetTag(), track->GetLevel() - startLevels[i],
                        track->GetLevel()});
    }
    return rows;
}

std::vector<SimulationSummary::Venue> VenuesNow(const CustomerIncomeRecorder& customers) {
    std::vector<SimulationSummary::Venue> rows;
    const double multiplier = Multiplier();
    for (const engine::Ref<game::Zone>& zone : CollectZones()) {
        if (!IsShownInTables(*zone)) continue;
        rows.push_back({ZoneLabel(*zone), zone->IsUnlock(), zone->GetPaymentCount(), zone->GetCustomerCount(),
                        zone->GetIncomeCredited(), customers.GetLastMinute(*zone) / kSecondsPerMinute,
                        zone->IsUnlock() ? zone->GetEarnings() * multiplier : 0.0});
    }
    return rows;
}

void SceneTables::Fill(SimulationSummary& summary, const CustomerIncomeRecorder& customers) const {
    const game::SaveManager* save = game::SaveManager::Instance();
    summary.prestigeLevel = save ? save->GetPrestigeLevel() : 0;
    summary.venues = VenuesNow(customers);
    summary.tracks = TracksNow(m_Tracks, m_StartLevels);
    m_Rooms->Fill(summary);
}

int PrestigeLevel() {
    const game::SaveManager* save = game::SaveManager::Instance();
    return save ? save->GetPrestigeLevel() : 0;
}

}  // namespace

// The progress stream is kept by reference and must outlive the simulator.
Simulator::Simulator(SimulatorOptions options, std::filesystem::path dataDir, std::filesystem::path saveDir,
                     std::ostream& progress)
    : m_Options(std::move(options)),
      m_DataDir(std::move(dataDir)),
      m_SaveDir(std::move(saveDir)),
      m_Progress(progress) {}

SimulationSummary Simulator::Run() {
    std::unique_ptr<Strategy> strategy = Strategy::Make(m_Options.strategy);
    if (!strategy) throw std::invalid_argument("unknown strategy " + m_Options.strategy);
    if (m_Options.prestige) strategy = std::make_unique<PrestigeStrategy>(std::move(strategy));
    // Outermost: nothing else plays until the tutorial is over.
    const TutorialStrategy* tutorial = nullptr;
    if (m_Options.tutorial) {
        auto wrapped = std::make_unique<TutorialStrategy>(std::move(strategy));
        tutorial = wrapped.get();
        strategy = std::move(wrapped);
    }
    CsvWriter csv(m_Options.csvFile);

    LogTally log;
    HeadlessGame game({m_DataDir, m_SaveDir});
    if (m_Options.tutorial) {
        StartAsNewPlayer(m_SaveDir);
    } else {
        StartAsReturningPlayer(game);
    }
    engine::Random::Seed(m_Options.seed);
    game.Launch();

    const double start = engine::Time::TimeSinceStart();
    SceneTables tables(start);
    QuickStartRecorder quickStart(start, tables.GetTracks());
    CustomerIncomeRecorder customers;
    const double playStart = engine::Time::RealTimeSinceStartup();
    MoneyRecorder money(start, playStart, m_Options.tutorial);
    strategy->Begin();
    BonusPlayer bonuses(m_Options.acceptsBonuses);
    bonuses.Begin();
    // A player who plays at all claims what is done.
    MissionPlayer missions(m_Options.strategy != "none", playStart);

    SimulationSummary summary;
    summary.minutes = m_Options.minutes;
    summary.seed = m_Options.seed;
    summary.strategy = m_Options.strategy;
    summary.acceptsBonuses = m_Options.acceptsBonuses;
    summary.isPrestigeOn = m_Options.prestige;
    summary.isTutorialOn = m_Options.tutorial;
    const std::string totalText = FormatGameTime(static_cast<double>(m_Options.minutes) * kSecondsPerMinute);

    // The loop: a frame, the strategy, the bonuses, and one comparison for the minute mark. Minutes
    // are minutes of play (real time), so a speed-up plays more game time in the same run.
    const auto wallStart = std::chrono::steady_clock::now();
    int64_t stalledFrames = 0;
    int64_t purchasesSeen = money.GetPurchases();
    int64_t agentFrames = 0;
    for (int64_t minute = 1; minute <= m_Options.minutes; ++minute) {
        const double mark = playStart + static_cast<double>(minute) * kSecondsPerMinute;
        // The nominal income moves with every purchase: the minute's earnings compare with its mean.
        double nominalSum = 0.0;
        int nominalLooks = 0;
        double nextLook = engine::Time::RealTimeSinceStartup();
        while (engine::Time::RealTimeSinceStartup() + kTimeTolerance < mark) {
            strategy->BeforeFrame();
            game.RunFrame();
            money.Follow();
            tables.Follow();
            customers.OnFrame();
            quickStart.OnFrame();
            strategy->OnFrame();
            bonuses.OnFrame();
            missions.OnFrame();
            ++summary.frames;
            agentFrames += AgentCount();
            if (engine::Time::RealTimeSinceStartup() + kTimeTolerance >= nextLook) {
                nominalSum += ZoneEarnings() * Multiplier();
                ++nominalLooks;
                nextLook += 1.0;
            }
            if (money.GetPurchases() != purchasesSeen) {
                purchasesSeen = money.GetPurchases();
                tables.GetRooms().OnPurchase();
            }
            stalledFrames = engine::Time::TimeScale() > 0.0f ? 0 : stalledFrames + 1;
            if (stalledFrames > kMaxStalledFrames) {
                throw std::runtime_error("the game's time scale stayed at 0 for an hour of real time, at game time " +
                                         FormatGameTime(engine::Time::TimeSinceStart() - start));
            }
        }
        SimulationSummary::Minute row;
        row.gameSeconds = engine::Time::TimeSinceStart() - start;
        row.playSeconds = engine::Time::RealTimeSinceStartup() - playStart;
        row.balance = Balance();
        row.nominalPerSecond = ZoneEarnings() * Multiplier();
        row.meanNominalPerSecond = nominalLooks > 0 ? nominalSum / nominalLooks : row.nominalPerSecond;
        row.earned = money.TakeEarnedThisMinute();
        row.customerIncome = customers.TakeThisMinute();
        row.prestigeLevel = PrestigeLevel();
        summary.earnedLastMinutePerSecond = row.earned / kSecondsPerMinute;
        summary.customerIncomeLastMinutePerSecond = row.customerIncome / kSecondsPerMinute;
        csv.Row(row, AgentCount());
        summary.timeline.push_back(row);
        m_Progress << "sim " << FormatGameTime(row.playSeconds) << " of " << totalText << "  balance "
                   << Fixed(row.balance) << std::endl;
    }
    summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    summary.gameSeconds = engine::Time::TimeSinceStart() - start;
    summary.playSeconds = engine::Time::RealTimeSinceStartup() - playStart;
    for (const BonusPlayer::Offer& offer : bonuses.GetOffers()) {
        summary.offers.push_back(
            {offer.tag + " (" + offer.kind + ")", offer.seen, offer.accepted, offer.shownSeconds, offer.activeSeconds});
    }
    summary.stackPortions = bonuses.GetStackPortions();
    summary.missionsClaimed = missions.GetClaims();
    summary.meanAgents =
        summary.frames > 0 ? static_cast<double>(agentFrames) / static_cast<double>(summary.frames) : 0.0;
    summary.agentsAtEnd = AgentCount();

    if (tutorial) {
        summary.tutorialPlaySeconds = tutorial->GetPlaySeconds();
        summary.tutorialGameSeconds = tutorial->GetGameSeconds();
        summary.farewellSeconds = tutorial->GetFarewellSeconds();
        summary.firstCarAfterFarewellSeconds = tutorial->GetFirstCarSeconds();
        summary.tutorialTaps = tutorial->GetTaps();
    }
    summary.balance = Balance();
    summary.zoneEarnings = ZoneEarnings();
    summary.multiplier = Multiplier();
    summary.customerIncome = customers.GetTotal();
    tables.Fill(summary, customers);
    quickStart.Fill(summary);
    money.Fill(summary);
    log.Fill(summary);
    // The game goes to the background and quits, which commits the save where a player's would be.
    m_SaveFailure = game.Shutdown();
    if (m_Options.csvFile) csv.Close(*m_Options.csvFile);
    return summary;
}

// Gives minutes and seconds, with no hours: 3725 s with no decimals reads 62:05. A negative time
// reads as zero.
std::string Simulator::FormatGameTime(double seconds, int decimals) {
    const double clamped = std::max(0.0, seconds);
    // Rounded once, at the shown precision, so 59.996 s reads 1:00.00 and not 0:60.00.
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(clamped * scale) / scale;
    const auto minutes = static_cast<int64_t>(rounded / kSecondsPerMinute);
    const double rest = rounded - static_cast<double>(minutes) * kSecondsPerMinute;
    char text[64];
    // The width covers two digits, the point and the decimals, padded with zeros: 65.2 s with two
    // decimals leaves a rest of 5.2, printed five wide as 05.20, so 1:05.20. Without decimals
    // there is no point and the width is 2.
    std::snprintf(text, sizeof text, "%lld:%0*.*f", static_cast<long long>(minutes), decimals > 0 ? decimals + 3 : 2,
                  decimals, rest);
    return text;
}

// --- The summary ---

double SimulationSummary::GetGameSecondsPerWallSecond() const {
    // The lower bound keeps a run that took no measurable time from dividing by zero.
    return gameSeconds / std::max(wallSeconds, 1e-9);
}

int SimulationSummary::GetRoomsOpen() const {
    return static_cast<int>(std::count_if(rooms.begin(), rooms.end(), [](const Room& room) { return room.isOpen; }));
}

// Empty for an unknown id as well as for a room that did not open during the run, which includes
// one that was open from the start.
std::optional<double> SimulationSummary::GetRoomOpenedSeconds(int id) const {
    for (const Room& room : rooms) {
        if (room.id == id) return room.openedSeconds;
    }
    return std::nullopt;
}

void SimulationSummary::WriteTutorial(std::ostream& out) const {
    if (!tutorialPlaySeconds || !tutorialGameSeconds) {
        out << "Tutorial: not over at the end of the run (" << tutorialTaps << " taps, " << tutorialPurchases
            << " levels bought with its gifts)\n";
        return;
    }
    out << "Tutorial: " << Simulator::FormatGameTime(*tutorialPlaySeconds, 2) << " of play ("
        << Simulator::FormatGameTime(*tutorialGameSeconds, 2) << " of game time), " << tutorialTaps << " taps, "
        << tutorialPurchases << " levels bought with its gifts\n";
    // The road is the game's from the farewell on: a car may park before the last tap.
    out << "First car parked from the farewell on: ";
    if (farewellSeconds && firstCarAfterFarewellSeconds) {
        const double sinceEnd = *firstCarAfterFarewellSeconds - *tutorialGameSeconds;
        out << Fixed(*firstCarAfterFarewellSeconds - *farewellSeconds) << " s after it began, "
            << Fixed(std::abs(sinceEnd)) << (sinceEnd < 0.0 ? " s before" : " s after") << " the tutorial's end\n";
    } else {
        out << "none\n";
    }
    out << "First purchase after the tutorial: ";
    if (firstPurchaseAfterTutorialSeconds) {
        out << "at " << Simulator::FormatGameTime(*firstPurchaseAfterTutorialSeconds, 2) << ", "
            << Fixed(*firstPurchaseAfterTutorialSeconds - *tutorialGameSeconds) << " s after its end\n";
    } else {
        out << "none\n";
    }
}

void SimulationSummary::Write(std::ostream& out, bool withSpeed) const {
    out << "Simulated " << Simulator::FormatGameTime(playSeconds) << " of play, "
        << Simulator::FormatGameTime(gameSeconds) << " of game time (seed " << seed << ", strategy " << strategy
        << ", bonuses " << (acceptsBonuses ? "accept" : "ignore") << ")\n";
    // The short form as the player reads it, without the digit group's leading space (" 124").
    std::string shortBalance = game::ExtensionInt::Format(balance);
    shortBalance.erase(0, shortBalance.find_first_not_of(' '));
    out << "Balance: " << Fixed(balance) << " (" << shortBalance << ")\n";
    char multiplierText[32];
    std::snprintf(multiplierText, sizeof multiplierText, "%g", multiplier);
    out << "Income per second: " << Fixed(GetNominalIncomePerSecond()) << " nominal (zones " << Fixed(zoneEarnings)
        << " x multiplier " << multiplierText << "), " << Fixed(earnedLastMinutePerSecond)
        << " earned in the last minute, " << Fixed(customerIncomeLastMinutePerSecond) << " of it from customers\n";
    out << "Money earned: " << Fixed(earned) << " (" << Fixed(customerIncome)
        << " from customers), spent: " << Fixed(spent) << " on " << purchases
        << (purchases == 1 ? " purchase\n" : " purchases\n");
    const auto seconds = [](const std::optional<double>& value) {
        return value ? Fixed(*value) + " s" : std::string("never");
    };
    out << "Quick start: first car parked at " << seconds(firstCarParkedSeconds) << ", first level affordable at "
        << seconds(firstAffordableSeconds) << '\n';
    if (purchases >= 2) {
        out << "Longest wait between two purchases: " << Fixed(longestWaitSeconds) << " s (from "
            << Simulator::FormatGameTime(longestWaitEndSeconds - longestWaitSeconds, 2) << " to "
            << Simulator::FormatGameTime(longestWaitEndSeconds, 2) << ")\n";
    } else {
        out << "Longest wait between two purchases: none (fewer than two purchases)\n";
    }
    if (purchases >= 1) out << "Last purchase at " << Simulator::FormatGameTime(lastPurchaseSeconds, 2) << '\n';
    if (isTutorialOn) WriteTutorial(out);
    if (isPrestigeOn) {
        out << "Prestiges:" << (prestiges.empty() ? " none" : "");
        for (size_t i = 0; i < prestiges.size(); ++i) {
            out << (i == 0 ? " " : ", ") << "level " << prestiges[i].level << " at "
                << Simulator::FormatGameTime(prestiges[i].seconds) << " of play";
        }
        out << '\n';
    }
    double rewards = 0.0;
    for (const MissionPlayer::Claim& claim : missionsClaimed) rewards += claim.reward;
    out << "Missions claimed: " << missionsClaimed.size();
    if (!missionsClaimed.empty()) out << " (" << engine::Culture::FormatGeneral(rewards) << " in rewards)";
    out << '\n';
    for (const MissionPlayer::Claim& claim : missionsClaimed) {
        out << "  " << Padded(Simulator::FormatGameTime(claim.playSeconds), 7, true) << " of play  mission "
            << Padded(std::to_string(claim.index), 3) << Padded(claim.description, 36) << " reward "
            << engine::Culture::FormatGeneral(claim.reward);
        if (claim.prestigeLevel > 0) out << " (prestige level " << claim.prestigeLevel << ")";
        out << '\n';
    }

    out << "Agents: " << Fixed(meanAgents, 1) << " on average, " << agentsAtEnd << " at the end\n";
    out << "Log: " << logWarnings << (logWarnings == 1 ? " warning, " : " warnings, ") << logErrors
        << (logErrors == 1 ? " error" : " errors");
    if (logErrors > 0) out << ", the first: " << firstLogError;
    out << '\n';

    size_t width = 8;
    for (const Venue& venue : venues) width = std::max(width, venue.label.size() + (venue.isOpen ? 0 : 9));
    for (const Track& track : tracks) width = std::max(width, track.label.size());
    width += 2;
    if (prestigeLevel > 0) out << "The tables below are the scene of prestige level " << prestigeLevel << '\n';
    out << "Venues:" << (venues.empty() ? " none" : "") << '\n';
    if (!venues.empty()) {
        out << "  " << Padded("", width) << Padded("payments", 10, true) << Padded("customers", 11, true)
            << Padded("income", 16, true) << Padded("last min/s", 13, true) << Padded("nominal/s", 13, true) << '\n';
        for (const Venue& venue : venues) {
            out << "  " << Padded(venue.label + (venue.isOpen ? "" : " (locked)"), width)
                << Padded(std::to_string(venue.payments), 10, true) << Padded(std::to_string(venue.customers), 11, true)
                << Padded(Fixed(venue.income), 16, true) << Padded(Fixed(venue.incomeLastMinutePerSecond), 13, true)
                << Padded(Fixed(venue.nominalPerSecond), 13, true) << '\n';
        }
    }
    // "start" for what the launch already had, "-" for what has not happened.
    const auto when = [](bool wasBefore, const std::optional<double>& seconds) -> std::string {
        if (wasBefore) return "start";
        return seconds ? Simulator::FormatGameTime(*seconds, 2) : "-";
    };
    out << "Rooms open: " << GetRoomsOpen() << " of " << rooms.size() << '\n';
    if (!rooms.empty()) {
        out << "  " << Padded("", width) << Padded("bought", 10, true) << Padded("opened", 11, true)
            << Padded("seated", 11, true) << '\n';
        for (const Room& room : rooms) {
            out << "  " << Padded("Room " + std::to_string(room.id), width)
                << Padded(room.id == 0 ? "-" : when(room.wasBoughtBefore, room.boughtSeconds), 10, true)
                << Padded(when(room.wasOpenBefore, room.openedSeconds), 11, true)
                << Padded(std::to_string(room.seated), 11, true) << '\n';
        }
    }
    out << "Levels bought per track:" << (tracks.empty() ? " none" : "") << '\n';
    if (!tracks.empty()) {
        out << "  " << Padded("", width) << Padded("bought", 10, true) << Padded("level", 11, true) << '\n';
        for (const Track& track : tracks) {
            out << "  " << Padded(track.label, width) << Padded(std::to_string(track.levelsBought), 10, true)
                << Padded(std::to_string(track.level), 11, true) << '\n';
        }
    }
    out << "Bonus offers:" << (offers.empty() ? " none" : "") << '\n';
    if (!offers.empty()) {
        size_t offerWidth = 8;
        for (const Offer& offer : offers) offerWidth = std::max(offerWidth, offer.label.size());
        offerWidth += 2;
        out << "  " << Padded("", offerWidth) << Padded("seen", 10, true) << Padded("accepted", 11, true) << '\n';
        for (const Offer& offer : offers) {
            out << "  " << Padded(offer.label, offerWidth) << Padded(std::to_string(offer.seen), 10, true)
                << Padded(std::to_string(offer.accepted), 11, true) << '\n';
        }
    }
    out << "Stackable boost portions taken: " << stackPortions << '\n';
    if (withSpeed) {
        out << "Speed: " << Fixed(GetGameSecondsPerWallSecond(), 0) << " game seconds per wall second (" << frames
            << " frames in " << Fixed(wallSeconds, 3) << " s)\n";
    }
}

}  // namespace app
