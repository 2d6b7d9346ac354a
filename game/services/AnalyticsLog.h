// Where the outside services' calls go on our platform: one JSON line per call, appended to
// analytics.jsonl in the save folder, so that every call is real, inspectable and never leaves the
// machine. Keys in order: "service", "event", "properties" ([key, value] pairs in call order), "time"
// (the local clock's date text).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace game {

using AnalyticsValue = std::variant<int32_t, float, std::string>;
using AnalyticsProperties = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsLog {
public:
    // Lines go to this file from now on (its folder is created); before that, nowhere but the counts.
    static void SetFile(const std::filesystem::path& file);
    static void Close();

    static void Write(std::string_view service, std::string_view event, const AnalyticsProperties& properties);

    // How many lines with that event were written since the start or the last ResetCounts.
    static int Count(std::string_view event);
    // The properties of the last line with that event since the same point, or nullptr.
    static const AnalyticsProperties* LastProperties(std::string_view event);
    // The events written since the same point, in order.
    static const std::vector<std::string>& EventNames();
    static void ResetCounts();
    // The lines this process wrote, for tests and the runner; kept only while capturing.
    static void SetCapturing(bool isCapturing);
    static const std::vector<std::string>& CapturedLines();
    static void Reset();

    static std::string FormatLine(std::string_view service, std::string_view event,
                                  const AnalyticsProperties& properties);
};

}  // namespace game
