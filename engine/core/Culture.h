// The platform's culture, which is fixed: how numbers become text and back. Saved amounts and
// progress go through it, so its forms are part of the save format.
//   double → at most 15 significant digits, exponent form beyond ("1E+15", "1.5E-07"), like %.15G
//   float  → at most 7 significant digits, the same way
// Dates use DateTime::ToText and DateTime::Parse ("yyyy-MM-dd HH:mm:ss").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Culture {
public:
    static std::string FormatGeneral(double value);
    static std::string FormatGeneral(float value);
    // The shortest text that reads back to the same value of that type ("0.1" for 0.1f), for tools
    // and logs that must show a number exactly rather than as the player sees it.
    static std::string FormatShortest(double value);
    static std::string FormatShortest(float value);
    // Decimal or exponent text with optional sign and surrounding spaces; nothing when anything else
    // is there, when it is empty, or when it names no finite number.
    static std::optional<double> ParseDouble(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
};

}  // namespace engine
