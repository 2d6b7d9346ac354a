#include "game/services/AnalyticsLog.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {

namespace {

struct AnalyticsState {
    std::filesystem::path file;
    std::ofstream stream;
    // The file's size up to the end of its last whole line: a failed write is cut back to it.
    std::uintmax_t wholeBytes = 0;
    // Reported once per run of failed writes.
    bool isFailing = false;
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

// Where the last whole line of the file ends: after its last '\n', read backwards in chunks since
// the file grows for as long as the game is played.
std::uintmax_t EndOfLastWholeLine(const std::filesystem::path& file, std::uintmax_t size) {
    std::ifstream in(file, std::ios::binary);
    constexpr std::uintmax_t kChunk = 4096;
    std::string chunk;
    for (std::uintmax_t end = size; end > 0 && in;) {
        const std::uintmax_t start = end > kChunk ? end - kChunk : 0;
        chunk.resize(static_cast<size_t>(end - start));
        in.seekg(static_cast<std::streamoff>(start));
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        if (const size_t found = chunk.rfind('\n'); found != std::string::npos) return start + found + 1;
        end = start;
    }
    return 0;
}

// A line that a full disk or a crash cut short would glue itself to the next launch's first line.
void CutHalfLine(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size == 0) return;
    const std::uintmax_t whole = EndOfLastWholeLine(file, size);
    if (whole == size) return;
    std::filesystem::resize_file(file, whole, error);
    if (error) {
        engine::Log::Error("Cannot cut the half-written line at the end of the analytics file " + file.string() + ": " +
                           error.message());
        return;
    }
    engine::Log::Warning("Cut a half-written line (" + std::to_string(size - whole) +
                         " bytes) from the end of the analytics file " + file.string());
}

void OpenStream(AnalyticsState& state) {
    state.stream.clear();
    state.stream.open(state.file, std::ios::app | std::ios::binary);
    std::error_code error;
    state.wholeBytes = std::filesystem::file_size(state.file, error);
    if (error) state.wholeBytes = 0;
}

void ReportFailure(AnalyticsState& state);

// The line and its end in one flush; on failure the file is cut back to its last whole line, so the
// next line (and the next launch) starts cleanly, and the stream is opened again at the next line.
void WriteWhole(AnalyticsState& state, std::string_view line) {
    if (!state.stream.is_open()) OpenStream(state);
    if (state.stream) {
        // Flushed per line: the file is the record of what happened, also after a crash.
        state.stream << line << '\n' << std::flush;
        if (state.stream) {
            state.wholeBytes += line.size() + 1;
            if (state.isFailing)
                engine::Log::Info("Writing the analytics file " + state.file.string() + " works again");
            state.isFailing = false;
            return;
        }
    }
    state.stream.close();
    std::error_code error;
    if (std::filesystem::exists(state.file, error)) std::filesystem::resize_file(state.file, state.wholeBytes, error);
    ReportFailure(state);
}

void ReportFailure(AnalyticsState& state) {
    if (state.isFailing) return;
    state.isFailing = true;
    engine::Log::Error("Cannot write the analytics file " + state.file.string() +
                       "; events are not recorded while this lasts");
}

}  // namespace

void AnalyticsLog::SetFile(const std::filesystem::path& file) {
    AnalyticsState& state = State();
    state.stream.close();
    state.file = file;
    state.isFailing = false;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    CutHalfLine(file);
    OpenStream(state);
    if (!state.stream) ReportFailure(state);
}

void AnalyticsLog::Close() {
    State().stream.close();
    State().file.clear();
    State().isFailing = false;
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
    if (!state.file.empty()) WriteWhole(state, line);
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
