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
        m_Token = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Warning) ++m_Warnings;
            if (level != engine::LogLevel::Error) return;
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
    explicit RoomRecorder(double startSeconds) : m_StartSeconds(startSeconds) {
        const game::ZoneManager* manager = game::ZoneManager::Instance();
        if (!manager) return;
        for (const engine::Ref<game::ZoneGroup>& group : manager->m_ZoneGroups) {
            const auto* wing = dynamic_cast<const game::CinemaZoneGroup*>(group.Get());
            if (!wing) continue;
            const auto& rooms = wing->GetRooms();
            for (int id = 0; id < wing->GetTotalRoomCount() && id < static_cast<int>(rooms.size()); ++id) {
                game::CinemaRoomZone* room = rooms[static_cast<size_t>(id)].Get();
                if (!room) continue;
                Watched watched;
                watched.room = room;
                watched.row.id = id;
                watched.row.wasOpenBefore = room->IsUnlock();
                watched.row.wasBoughtBefore = room->IsCinemaBought() || watched.row.wasOpenBefore;
                const size_t index = m_Rooms.size();
                watched.token = room->OnUnlockRoom.Add([this, index] { OnOpened(index); });
                m_Rooms.push_back(std::move(watched));
            }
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
        for (Watched& watched : m_Rooms) {
            const game::CinemaRoomZone* room = watched.room.Get();
            if (!room || watched.row.wasBoughtBefore || watched.row.boughtSeconds || !room->IsCinemaBought()) continue;
            watched.row.boughtSeconds = Now();
        }
    }
    void Fill(SimulationSummary& summary) const {
        summary.rooms.clear();
        for (const Watched& watched : m_Rooms) {
            SimulationSummary::Room row = watched.row;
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
        m_File << "game_seconds,balance,income_nominal_per_second,income_earned_per_second,agents\n";
    }
    void Row(double gameSeconds, double balance, double nominal, double earned, int agents) {
        if (!m_File.is_open()) return;
        m_File << engine::Culture::FormatGeneral(gameSeconds) << ',' << engine::Culture::FormatGeneral(balance) << ','
               << engine::Culture::FormatGeneral(nominal) << ',' << engine::Culture::FormatGeneral(earned) << ','
               << agents << '\n';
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

// --- Running ---

// A returning player: the save's last connection is now, so the tutorial does not start and no
// offline earnings come. A save that was played later than the runner's start date goes on from its
// own last connection, so dates stored in it (a room's purchase) never lie in the future.
void StartAsReturningPlayer(HeadlessGame& game) {
    engine::Store& store = engine::Store::Get();
    const std::string key(game::SaveManager::c_LastDateTimeKey);
    if (const std::optional<engine::DateTime> last = engine::DateTime::Parse(store.GetString(key))) {
        if (*last > game.GetClock().Now()) game.GetClock().Set(*last);
    }
    store.SetString(key, game.GetClock().Now().ToText());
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
        if (!track) continue;
        rows.push_back({ZoneLabel(*tracks[i].zone) + " " + track->GetTag(), track->GetLevel() - startLevels[i],
                        track->GetLevel()});
    }
    return rows;
}

std::vector<SimulationSummary::Venue> VenuesNow() {
    std::vector<SimulationSummary::Venue> rows;
    for (const engine::Ref<game::Zone>& zone : CollectZones()) {
        rows.push_back({ZoneLabel(*zone), zone->IsUnlock(), zone->GetPaymentCount(), zone->GetCustomerCount()});
    }
    return rows;
}

// What the game shows at the end of the run, while its scene still runs.
void FillEndFigures(SimulationSummary& summary, const std::vector<ZoneTrack>& tracks,
                    const std::vector<int>& startLevels) {
    summary.balance = Balance();
    summary.zoneEarnings = ZoneEarnings();
    summary.multiplier = Multiplier();
    summary.venues = VenuesNow();
    summary.tracks = TracksNow(tracks, startLevels);
}

}  // namespace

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
    const std::vector<ZoneTrack> tracks = CollectZoneTracks();
    std::vector<int> startLevels;
    for (const ZoneTrack& track : tracks) startLevels.push_back(track.Get()->GetLevel());
    const double playStart = engine::Time::RealTimeSinceStartup();
    MoneyRecorder money(start, playStart, m_Options.tutorial);
    RoomRecorder rooms(start);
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
        while (engine::Time::RealTimeSinceStartup() + kTimeTolerance < mark) {
            strategy->BeforeFrame();
            game.RunFrame();
            money.Follow();
            strategy->OnFrame();
            bonuses.OnFrame();
            missions.OnFrame();
            ++summary.frames;
            agentFrames += AgentCount();
            if (money.GetPurchases() != purchasesSeen) {
                purchasesSeen = money.GetPurchases();
                rooms.OnPurchase();
            }
            stalledFrames = engine::Time::TimeScale() > 0.0f ? 0 : stalledFrames + 1;
            if (stalledFrames > kMaxStalledFrames) {
                throw std::runtime_error("the game's time scale stayed at 0 for an hour of real time, at game time " +
                                         FormatGameTime(engine::Time::TimeSinceStart() - start));
            }
        }
        const double gameSeconds = engine::Time::TimeSinceStart() - start;
        const double playSeconds = engine::Time::RealTimeSinceStartup() - playStart;
        const double balance = Balance();
        const double nominal = ZoneEarnings() * Multiplier();
        summary.earnedLastMinutePerSecond = money.TakeEarnedThisMinute() / kSecondsPerMinute;
        csv.Row(gameSeconds, balance, nominal, summary.earnedLastMinutePerSecond, AgentCount());
        m_Progress << "sim " << FormatGameTime(playSeconds) << " of " << totalText << "  balance " << Fixed(balance)
                   << std::endl;
    }
    summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    summary.gameSeconds = engine::Time::TimeSinceStart() - start;
    summary.playSeconds = engine::Time::RealTimeSinceStartup() - playStart;
    for (const BonusPlayer::Offer& offer : bonuses.GetOffers()) {
        summary.offers.push_back({offer.tag + " (" + offer.kind + ")", offer.seen, offer.accepted});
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
    FillEndFigures(summary, tracks, startLevels);
    money.Fill(summary);
    rooms.Fill(summary);
    log.Fill(summary);
    // The game goes to the background and quits, which commits the save where a player's would be.
    m_SaveFailure = game.Shutdown();
    if (m_Options.csvFile) csv.Close(*m_Options.csvFile);
    return summary;
}

std::string Simulator::FormatGameTime(double seconds, int decimals) {
    const double clamped = std::max(0.0, seconds);
    // Rounded once, at the shown precision, so 59.996 s reads 1:00.00 and not 0:60.00.
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(clamped * scale) / scale;
    const auto minutes = static_cast<int64_t>(rounded / kSecondsPerMinute);
    const double rest = rounded - static_cast<double>(minutes) * kSecondsPerMinute;
    char text[64];
    std::snprintf(text, sizeof text, "%lld:%0*.*f", static_cast<long long>(minutes), decimals > 0 ? decimals + 3 : 2,
                  decimals, rest);
    return text;
}

// --- The summary ---

double SimulationSummary::GetGameSecondsPerWallSecond() const {
    return gameSeconds / std::max(wallSeconds, 1e-9);
}

int SimulationSummary::GetRoomsOpen() const {
    return static_cast<int>(std::count_if(rooms.begin(), rooms.end(), [](const Room& room) { return room.isOpen; }));
}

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
        << " earned in the last minute\n";
    out << "Money earned: " << Fixed(earned) << ", spent: " << Fixed(spent) << " on " << purchases
        << (purchases == 1 ? " purchase\n" : " purchases\n");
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
    out << "Venues:" << (venues.empty() ? " none" : "") << '\n';
    if (!venues.empty()) {
        out << "  " << Padded("", width) << Padded("payments", 10, true) << Padded("customers", 11, true) << '\n';
        for (const Venue& venue : venues) {
            out << "  " << Padded(venue.label + (venue.isOpen ? "" : " (locked)"), width)
                << Padded(std::to_string(venue.payments), 10, true) << Padded(std::to_string(venue.customers), 11, true)
                << '\n';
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
