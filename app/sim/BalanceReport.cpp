/*
 * Judges finished simulation runs against fixed targets for the economy and writes the result as
 * text. The constructor does all the measuring: it stores the runs, then each Add... method reads
 * them and appends its targets, with the measured figures and a verdict, to m_Targets. A target
 * starts as NOT_MEASURED and gets a verdict only when some run has enough data for it. Where
 * several runs or figures share a target, one out of bounds makes it NOT_HELD for good. Write only
 * prints what was gathered, in the order it was added.
 */
#include "app/sim/BalanceReport.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ostream>

#include "game/core/ExtensionInt.h"

namespace app {

// Index:
//   --- Figures ---   what a target reads from a run
//   --- Targets ---   one per part of the economy, with its bounds
//   --- Text ---      the report

using Target = BalanceReport::Target;

namespace {

constexpr double kSecondsPerHour = 3600.0;
constexpr double kSecondsPerMinute = 60.0;

// A figure longer than 63 characters is cut there by snprintf rather than overrunning the buffer.
std::string Fixed(double value, int decimals = 2) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string RunName(const SimulationSummary& run) {
    return run.strategy + (run.acceptsBonuses ? " taken" : " ignored");
}

// --- Figures ---

// Nominal income over what customers paid, per second of game time, over the c_FlowWindowMinutes of
// play that end with minute `minute` (1 is the first): a room pays a whole screening at once, so one
// minute alone swings with the screenings that end in it. None when the run is shorter or nothing
// was paid.
std::optional<double> FlowRatio(const SimulationSummary& run, int minute) {
    // The lower bound also keeps the window's first row at index 0 or later. With a window of 5,
    // minute 10 reads minutes 6 to 10, which are rows 5 to 9.
    if (minute < BalanceReport::c_FlowWindowMinutes || static_cast<size_t>(minute) > run.timeline.size())
        return std::nullopt;
    double paid = 0.0;
    double nominal = 0.0;  // times game seconds
    double seconds = 0.0;
    for (int m = minute - BalanceReport::c_FlowWindowMinutes + 1; m <= minute; ++m) {
        const SimulationSummary::Minute& row = run.timeline[static_cast<size_t>(m - 1)];
        // A row's gameSeconds is a running total, so the minute's own length is the difference
        // from the row before, or from 0 for the first.
        const double start = m > 1 ? run.timeline[static_cast<size_t>(m - 2)].gameSeconds : 0.0;
        const double gameSeconds = row.gameSeconds - start;
        paid += row.customerIncome;
        // The mean rate is turned back into an amount, so a minute weighs by its length in game
        // time. Both sums then cover the same seconds, and their ratio equals the ratio of the
        // rates: 600 nominal over 500 paid is 1.2.
        nominal += row.meanNominalPerSecond * gameSeconds;
        seconds += gameSeconds;
    }
    if (seconds <= 0.0 || paid <= 0.0) return std::nullopt;
    return nominal / paid;
}

// Everything earned in each whole hour of play, gifts and rewards included.
std::vector<double> EarnedPerHour(const SimulationSummary& run) {
    // One row is one minute, and the integer division drops an unfinished last hour: 130 rows give
    // two hours, and the last 10 rows are not counted.
    std::vector<double> hours(run.timeline.size() / 60, 0.0);
    for (size_t i = 0; i < hours.size() * 60; ++i) hours[i / 60] += run.timeline[i].earned;
    return hours;
}

// In seconds of play from the start of the run; none when the run never reached a prestige.
std::optional<double> FirstPrestigeSeconds(const SimulationSummary& run) {
    if (run.prestiges.empty()) return std::nullopt;
    return run.prestiges.front().seconds;
}

std::string Minutes(double seconds) {
    return Fixed(seconds / kSecondsPerMinute, 1) + " min";
}

// Whether a screen can show the amount: past the formatter's last suffix the figure before it grows
// a fourth digit ("1000.00Q") and goes on lengthening.
bool IsWithinSuffixes(double amount) {
    const std::string text = game::ExtensionInt::Format(amount);
    // Counts the digits the text opens with: "1000.00Q" has four, so the amount is past the last
    // suffix. Below 1e6 the answer is yes whatever the text looks like.
    const auto digits =
        std::find_if(text.begin(), text.end(), [](char c) { return !std::isdigit(static_cast<unsigned char>(c)); });
    return amount < 1e6 || digits - text.begin() <= 3;
}

// Everything earned in each whole hour of play after the run's last prestige.
std::vector<double> EarnedPerHourAfterLastPrestige(const SimulationSummary& run) {
    std::vector<double> hours;
    if (run.prestiges.empty()) return hours;
    const double start = run.prestiges.back().seconds;
    // Hours are counted from the prestige and not from the start of the run, so they need not line
    // up with those of EarnedPerHour.
    size_t minutesAfter = 0;
    for (const SimulationSummary::Minute& row : run.timeline) {
        if (row.playSeconds <= start) continue;
        if (minutesAfter % 60 == 0) hours.push_back(0.0);
        hours.back() += row.earned;
        ++minutesAfter;
    }
    // The hour being filled is dropped unless it got its 60 rows: 150 rows after the prestige open
    // three hours, and the third, with 30, goes. With no row after the prestige the list is empty
    // and nothing is popped.
    if (minutesAfter % 60 != 0) hours.pop_back();
    return hours;
}

Target::EVerdict Verdict(bool isHeld) {
    return isHeld ? Target::EVerdict::HELD : Target::EVerdict::NOT_HELD;
}

}  // namespace

const std::vector<std::string>& BalanceReport::Strategies() {
    static const std::vector<std::string> names = {"greedy", "cheapest"};
    return names;
}

// The order of these calls is the order of the targets in the report. m_Runs is filled before the
// body starts, as each of them reads it.
BalanceReport::BalanceReport(std::vector<SimulationSummary> runs) : m_Runs(std::move(runs)) {
    AddFlow();
    AddOfferBoost();
    AddOfferPacing();
    AddPrestige();
    AddGrowth();
    AddQuickStart();
    AddLateGame();
}

// The first match wins. Null means that the combination was not among the runs, and callers must
// check for it. The pointer leads into m_Runs, so it holds only while that vector is unchanged.
const SimulationSummary* BalanceReport::Find(const std::string& strategy, bool acceptsBonuses) const {
    for (const SimulationSummary& run : m_Runs) {
        if (run.strategy == strategy && run.acceptsBonuses == acceptsBonuses) return &run;
    }
    return nullptr;
}

// --- Targets ---

void BalanceReport::AddFlow() {
    Target target{"Flow: nominal over earned within 1.5x at minutes 10, 30, 60 (the 5 minutes to each)", "",
                  Target::EVerdict::NOT_MEASURED};
    // Shared by all runs and minutes: a single ratio out of bounds fails the target.
    bool isHeld = true;
    bool isMeasured = false;
    for (const SimulationSummary& run : m_Runs) {
        target.measured += (target.measured.empty() ? "" : "; ") + RunName(run);
        for (const int minute : {10, 30, 60}) {
            const std::optional<double> ratio = FlowRatio(run, minute);
            target.measured += " " + (ratio ? Fixed(*ratio) : std::string("-"));
            // A minute without a ratio shows as "-" and does not count against the target: a run
            // of 40 minutes is judged on minutes 10 and 30 alone.
            if (!ratio) continue;
            isMeasured = true;
            // The bounds mirror each other, about 0.67 to 1.5, so nominal income may be neither
            // too far above nor too far below what was paid.
            isHeld = isHeld && *ratio <= 1.5 && *ratio >= 1.0 / 1.5;
        }
    }
    if (isMeasured) target.verdict = Verdict(isHeld);
    m_Targets.push_back(target);
}

void BalanceReport::AddOfferBoost() {
    Target target{"Offers: first hour with every offer taken earns 2x to 4x none", "", Target::EVerdict::NOT_MEASURED};
    bool isHeld = true;
    bool isMeasured = false;
    for (const std::string& strategy : Strategies()) {
        const SimulationSummary* taken = Find(strategy, true);
        const SimulationSummary* ignored = Find(strategy, false);
        // The figure compares two runs of the same strategy, so a strategy with only one of them
        // is left out.
        if (!taken || !ignored) continue;
        const std::vector<double> takenHours = EarnedPerHour(*taken);
        const std::vector<double> ignoredHours = EarnedPerHour(*ignored);
        // Needs a whole first hour from both runs, and income in the one that ignores offers, as
        // that is the divisor. With 9000 against 3000 the ratio is 3.00x, which holds.
        if (takenHours.empty() || ignoredHours.empty() || ignoredHours[0] <= 0.0) continue;
        const double ratio = takenHours[0] / ignoredHours[0];
        target.measured += (target.measured.empty() ? "" : "; ") + strategy + " " + Fixed(ratio) + "x";
        isMeasured = true;
        isHeld = isHeld && ratio >= 2.0 && ratio <= 4.0;
    }
    if (isMeasured) target.verdict = Verdict(isHeld);
    m_Targets.push_back(target);
}

void BalanceReport::AddOfferPacing() {
    Target target{"Offers: one every 1 to 5 min, no gap over 6 min, each reward on at most 20 % of the time", "",
                  Target::EVerdict::NOT_MEASURED};
    bool isHeld = true;
    for (const SimulationSummary& run : m_Runs) {
        // The times of all offers go into one list, since the pacing is that of offers of whatever
        // kind.
        std::vector<double> shown;
        double largestShare = 0.0;
        for (const SimulationSummary::Offer& offer : run.offers) {
            for (const double seconds : offer.shownSeconds) {
                // Only the first hour counts for pacing, while the share below is taken over the
                // whole run.
                if (seconds < kSecondsPerHour) shown.push_back(seconds);
            }
            // The largest single share is kept, not the sum, because the limit is for each reward
            // by itself.
            if (run.playSeconds > 0.0) largestShare = std::max(largestShare, offer.activeSeconds / run.playSeconds);
        }
        // A run shorter than an hour would show a false gap up to the hour's end, and with nothing
        // shown the front and back below would not exist.
        if (run.playSeconds < kSecondsPerHour || shown.empty()) continue;
        std::sort(shown.begin(), shown.end());
        // The wait from the start to the first offer counts as a gap, and so does the one from the
        // last offer to the end of the hour. Sorting first is what makes the differences between
        // neighbours the real gaps.
        double longestGap = shown.front();
        for (size_t i = 1; i < shown.size(); ++i) longestGap = std::max(longestGap, shown[i] - shown[i - 1]);
        longestGap = std::max(longestGap, kSecondsPerHour - shown.back());
        // The mean is the hour over the number shown: 20 offers make one every 3 minutes.
        const double meanMinutes = 60.0 / static_cast<double>(shown.size());
        target.measured += (target.measured.empty() ? "" : "; ") + RunName(run) + " every " + Fixed(meanMinutes) +
                           " min, longest gap " + Minutes(longestGap) + ", largest share " +
                           Fixed(100.0 * largestShare, 1) + " %";
        isHeld = isHeld && meanMinutes >= 1.0 && meanMinutes <= 5.0 && longestGap <= 6.0 * kSecondsPerMinute &&
                 largestShare <= 0.2;
        // Set inside the loop, so the target stays NOT_MEASURED when every run was skipped. isHeld
        // carries over, so a later good run cannot undo an earlier failure.
        target.verdict = Verdict(isHeld);
    }
    m_Targets.push_back(target);
}

void BalanceReport::AddPrestige() {
    const SimulationSummary* taken = Find("greedy", true);
    const SimulationSummary* ignored = Find("greedy", false);
    // Gives the text and verdict for a run's first prestige. Mind the order of the bounds: the
    // upper one comes first, both in minutes. A run that is absent or played with prestige off is
    // not measured.
    const auto first = [](const SimulationSummary* run, double upToMinutes, double fromMinutes) {
        Target::EVerdict verdict = Target::EVerdict::NOT_MEASURED;
        std::string text = "-";
        if (!run || !run->isPrestigeOn) return std::make_pair(text, verdict);
        if (const std::optional<double> seconds = FirstPrestigeSeconds(*run)) {
            const double minutes = *seconds / kSecondsPerMinute;
            return std::make_pair(Minutes(*seconds), Verdict(minutes >= fromMinutes && minutes <= upToMinutes));
        }
        text = "none in " + Minutes(run->playSeconds);
        // A run that ended before the bound says nothing of it.
        if (run->playSeconds / kSecondsPerMinute >= upToMinutes) verdict = Target::EVerdict::NOT_HELD;
        return std::make_pair(text, verdict);
    };
    const auto [takenText, takenVerdict] = first(taken, 180.0, 90.0);
    m_Targets.push_back(
        {"Prestige: the first between 1.5 and 3 h of play, offers taken (greedy)", takenText, takenVerdict});
    const auto [ignoredText, ignoredVerdict] = first(ignored, 300.0, 0.0);
    m_Targets.push_back(
        {"Prestige: the first within 5 h of play, offers ignored (greedy)", ignoredText, ignoredVerdict});

    Target later{"Prestige: each later level climbed in 0.5x to 2x the first climb's play time", "",
                 Target::EVerdict::NOT_MEASURED};
    bool isHeld = true;
    for (const SimulationSummary* run : {taken, ignored}) {
        if (!run || run->prestiges.size() < 2) continue;
        // Prestige times count from the start of play, so the first one is also the length of the
        // first climb; later climbs are differences between neighbours. With prestiges at 6000 s
        // and 10000 s, the second climb is 4000 s, about 0.67x the first, which holds.
        const double firstClimb = run->prestiges.front().seconds;
        later.measured += (later.measured.empty() ? "" : "; ") + RunName(*run) + " " + Minutes(firstClimb);
        for (size_t i = 1; i < run->prestiges.size(); ++i) {
            const double climb = run->prestiges[i].seconds - run->prestiges[i - 1].seconds;
            later.measured += ", " + Minutes(climb);
            isHeld = isHeld && climb >= 0.5 * firstClimb && climb <= 2.0 * firstClimb;
        }
        later.verdict = Verdict(isHeld);
    }
    if (later.measured.empty()) later.measured = "fewer than two prestiges";
    m_Targets.push_back(later);
}

void BalanceReport::AddGrowth() {
    Target target{"Growth: each hour earns at least 2x the one before, until the first prestige (greedy)", "",
                  Target::EVerdict::NOT_MEASURED};
    bool isHeld = true;
    for (const bool accepts : {true, false}) {
        const SimulationSummary* run = Find("greedy", accepts);
        if (!run) continue;
        const std::vector<double> hours = EarnedPerHour(*run);
        // Without a prestige the whole run is compared.
        const double end = FirstPrestigeSeconds(*run).value_or(run->playSeconds);
        std::string ratios;
        // Hour h, counted from 0, ends at h + 1 hours and must end no later than `end`. With a
        // prestige at 9000 s the second hour, ending at 7200 s, is compared, and the third, ending
        // at 10800 s, is not. The small margin keeps an hour that ends right at the limit despite
        // rounding.
        for (size_t h = 1; h < hours.size() && static_cast<double>(h + 1) * kSecondsPerHour <= end + 1e-6; ++h) {
            // An hour that follows one without earnings gets a ratio of 0, which avoids the
            // division and fails the target.
            const double ratio = hours[h - 1] > 0.0 ? hours[h] / hours[h - 1] : 0.0;
            ratios += " " + Fixed(ratio) + "x";
            isHeld = isHeld && ratio >= 2.0;
            target.verdict = Verdict(isHeld);
        }
        target.measured += (target.measured.empty() ? "" : "; ") + RunName(*run) + (ratios.empty() ? " -" : ratios);
    }
    m_Targets.push_back(target);
}

void BalanceReport::AddQuickStart() {
    // Only the first run is judged, so the order in which the runs are handed to the constructor
    // matters here.
    const SimulationSummary* run = m_Runs.empty() ? nullptr : &m_Runs.front();
    const auto text = [](const std::optional<double>& seconds) {
        return seconds ? Fixed(*seconds) + " s" : std::string("never");
    };
    Target car{"Quick start: a car parked within 3 s", "-", Target::EVerdict::NOT_MEASURED};
    Target level{"Quick start: a level affordable within 10 s", "-", Target::EVerdict::NOT_MEASURED};
    if (run) {
        car.measured = text(run->firstCarParkedSeconds);
        // An empty time makes the condition false before it is dereferenced: "never" is NOT_HELD,
        // while having no run at all leaves NOT_MEASURED.
        car.verdict = Verdict(run->firstCarParkedSeconds && *run->firstCarParkedSeconds <= 3.0);
        level.measured = text(run->firstAffordableSeconds);
        level.verdict = Verdict(run->firstAffordableSeconds && *run->firstAffordableSeconds <= 10.0);
    }
    m_Targets.push_back(car);
    m_Targets.push_back(level);
}

void BalanceReport::AddLateGame() {
    Target shown{"Late game: balance and income within the last suffix the screens show (every run)", "",
                 Target::EVerdict::NOT_MEASURED};
    Target growth{"Late game: each hour after the last prestige earns 1x to 10x the one before (every run)", "",
                  Target::EVerdict::NOT_MEASURED};
    bool isShown = true;
    bool isGrowthHeld = true;
    for (const SimulationSummary& run : m_Runs) {
        // The search for the peaks starts from the run's final state and then takes in each
        // minute, as a balance can be higher midway than at the end.
        double balance = run.balance;
        double income = run.GetNominalIncomePerSecond();
        for (const SimulationSummary::Minute& row : run.timeline) {
            balance = std::max(balance, row.balance);
            // What was really earned in the minute, brought to a rate per second, counts too,
            // since it can exceed the nominal income.
            income = std::max({income, row.nominalPerSecond, row.earned / kSecondsPerMinute});
        }
        shown.measured += (shown.measured.empty() ? "" : "; ") + RunName(run) + " balance up to " +
                          game::ExtensionInt::Format(balance) + ", income up to " + game::ExtensionInt::Format(income) +
                          "/s";
        isShown = isShown && IsWithinSuffixes(balance) && IsWithinSuffixes(income);
        shown.verdict = Verdict(isShown);

        const std::vector<double> hours = EarnedPerHourAfterLastPrestige(run);
        // Passes over the growth figures only; the peaks above are already noted for this run. Two
        // hours also imply at least one prestige, which back() below relies on.
        if (hours.size() < 2) continue;
        growth.measured += (growth.measured.empty() ? "" : "; ") + RunName(run) + " after prestige " +
                           std::to_string(run.prestiges.back().level) + ":";
        for (size_t h = 1; h < hours.size(); ++h) {
            // As in AddGrowth, an hour without earnings makes the next ratio 0, here below the
            // lower bound of 1x.
            const double ratio = hours[h - 1] > 0.0 ? hours[h] / hours[h - 1] : 0.0;
            growth.measured += " " + Fixed(ratio) + "x";
            isGrowthHeld = isGrowthHeld && ratio >= 1.0 && ratio <= 10.0;
        }
        growth.verdict = Verdict(isGrowthHeld);
    }
    if (growth.measured.empty()) growth.measured = "no run with two whole hours after its last prestige";
    m_Targets.push_back(shown);
    m_Targets.push_back(growth);
}

// --- Text ---

void BalanceReport::Write(std::ostream& out) const {
    out << "Runs:\n";
    for (const SimulationSummary& run : m_Runs) {
        // The totals are written out in full, without the suffixes AddLateGame uses, so runs can
        // be compared to the last unit.
        out << "  " << RunName(run) << ": " << Simulator::FormatGameTime(run.playSeconds) << " of play, earned "
            << Fixed(run.earned, 0) << " (" << Fixed(run.customerIncome, 0) << " from customers), " << run.purchases
            << " purchases, prestiges";
        if (run.prestiges.empty()) out << " none";
        for (const SimulationSummary::Prestige& prestige : run.prestiges) {
            out << " " << prestige.level << " at " << Minutes(prestige.seconds);
        }
        out << '\n';
    }
    out << "Targets:\n";
    for (const Target& target : m_Targets) {
        // Targets are listed whatever their verdict, so one that lacked data still appears, with
        // the reason or a "-" where its method set one.
        const char* verdict = target.verdict == Target::EVerdict::HELD       ? "held"
                              : target.verdict == Target::EVerdict::NOT_HELD ? "NOT HELD"
                                                                             : "not measured";
        out << "  [" << verdict << "] " << target.name << "\n      " << target.measured << '\n';
    }
}

}  // namespace app
