// The engine log: every subsystem writes its lines here, the window build echoes them to stderr and
// tests capture them, since many behaviours are specified by the exact line they write.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Sinks are called in the order added. The returned token removes the sink again.
    static int AddSink(Sink sink);
    static void RemoveSink(int token);

    // Whether lines also go to stderr (on by default; the runner turns it off to keep its output clean).
    static void SetEcho(bool isEchoing);
};

// Records every line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return m_Lines; }
    int CountContaining(std::string_view text) const;
    bool Contains(std::string_view text) const { return CountContaining(text) > 0; }
    void Clear() { m_Lines.clear(); }

private:
    std::vector<std::string> m_Lines;
    int m_Token = 0;
};

}  // namespace engine
