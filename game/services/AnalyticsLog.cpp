#include "game/services/AnalyticsLog.h"

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {

namespace {

struct AnalyticsState {
    std::filesystem::path file;
    std::ofstream stream;
    std::map<std::string, int, std::less<>> counts;
    std::map<std::string, AnalyticsProperties, std::less<>> lastProperties;
    std::vector<std::string> names;
    bool isCapturing = false;
    std::vector<std::string> captured;
};

AnalyticsState& State() {
    static AnalyticsState state;
    return state;
}

// Floats as their shortest text, so 0.1f reads 0.1 and not 0.10000000149011612.
nlohmann::ordered_json ToJson(const AnalyticsValue& value) {
    if (const auto* number = std::get_if<int32_t>(&value)) return *number;
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return std::stod(engine::Culture::FormatShortest(std::get<float>(value)));
}

}  // namespace

void AnalyticsLog::SetFile(const std::filesystem::path& file) {
    AnalyticsState& state = State();
    state.stream.close();
    state.file = file;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    state.stream.open(file, std::ios::app);
    if (!state.stream) engine::Log::Error("Cannot write the analytics file " + file.string());
}

void AnalyticsLog::Close() {
    State().stream.close();
    State().file.clear();
}

std::string AnalyticsLog::FormatLine(std::string_view service, std::string_view event,
                                     const AnalyticsProperties& properties) {
    nlohmann::ordered_json line;
    line["service"] = service;
    line["event"] = event;
    line["properties"] = nlohmann::ordered_json::array();
    for (const auto& [key, value] : properties) line["properties"].push_back({key, ToJson(value)});
    line["time"] = engine::Time::LocalNow().ToText();
    return line.dump();
}

void AnalyticsLog::Write(std::string_view service, std::string_view event, const AnalyticsProperties& properties) {
    AnalyticsState& state = State();
    const std::string line = FormatLine(service, event, properties);
    if (state.stream.is_open()) {
        // Flushed per line: the file is the record of what happened, also after a crash.
        state.stream << line << '\n' << std::flush;
    }
    ++state.counts[std::string(event)];
    state.lastProperties[std::string(event)] = properties;
    state.names.emplace_back(event);
    if (state.isCapturing) state.captured.push_back(line);
}

int AnalyticsLog::Count(std::string_view event) {
    const auto& counts = State().counts;
    const auto found = counts.find(event);
    return found == counts.end() ? 0 : found->second;
}

const AnalyticsProperties* AnalyticsLog::LastProperties(std::string_view event) {
    const auto& last = State().lastProperties;
    const auto found = last.find(event);
    return found == last.end() ? nullptr : &found->second;
}

const std::vector<std::string>& AnalyticsLog::EventNames() {
    return State().names;
}

void AnalyticsLog::ResetCounts() {
    State().counts.clear();
    State().lastProperties.clear();
    State().names.clear();
}

void AnalyticsLog::SetCapturing(bool isCapturing) {
    State().isCapturing = isCapturing;
}

const std::vector<std::string>& AnalyticsLog::CapturedLines() {
    return State().captured;
}

void AnalyticsLog::Reset() {
    Close();
    AnalyticsState& state = State();
    state.counts.clear();
    state.lastProperties.clear();
    state.names.clear();
    state.captured.clear();
    state.isCapturing = false;
}

}  // namespace game
