/*
 * Sends each line to stderr while echoing is on and then to the sinks of one process-wide state,
 * where LogCapture registers itself for as long as it lives.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace engine {

namespace {

struct SinkEntry {
    int token;
    Log::Sink sink;
};

struct LogState {
    std::vector<SinkEntry> sinks;
    int nextToken = 1;
    bool isEchoing = true;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    if (state.isEchoing) {
        // A string_view need not end in a null character, so the length is passed along.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    }
    // A sink may remove itself while it runs, so walk by index over what was there at the start.
    const size_t count = state.sinks.size();
    for (size_t i = 0; i < count && i < state.sinks.size(); ++i) {
        state.sinks[i].sink(level, message);
    }
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    state.sinks.push_back({state.nextToken, std::move(sink)});
    // Numbers count up and are not reused after a removal, so an old token does not remove a newer
    // sink.
    return state.nextToken++;
}

void Log::RemoveSink(int token) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [token](const SinkEntry& entry) { return entry.token == token; });
}

void Log::SetEcho(bool isEchoing) {
    State().isEchoing = isEchoing;
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the destructor must remove it; the text is copied,
    // as the view may end with the call.
    m_Token = Log::AddSink([this](LogLevel, std::string_view message) { m_Lines.emplace_back(message); });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(m_Token);
}

int LogCapture::CountContaining(std::string_view text) const {
    int count = 0;
    for (const std::string& line : m_Lines) {
        // A line counts once however often it holds the text, and an empty text matches every
        // line.
        if (line.find(text) != std::string::npos) ++count;
    }
    return count;
}

}  // namespace engine
