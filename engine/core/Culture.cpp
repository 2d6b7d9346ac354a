/*
 * Turns numbers into text and back. General formatting rounds to a fixed count of significant
 * digits, while shortest formatting keeps the exact value. Parsing trims the text, checks its
 * shape and only then converts it; the float parser narrows the double parser's result. snprintf
 * and strtod take their decimal point from the C locale, so the numeric locale has to be one that
 * uses '.'.
 */
#include "engine/core/Culture.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Portable.h"

namespace engine {

namespace {

std::string Format(double value, int significantDigits) {
    if (std::isnan(value)) return "NaN";
    // ParseDouble does not read these words back.
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char text[40];
    // %G drops trailing zeros and turns to exponent form below 0.0001, so 0.0001 stays "0.0001"
    // and 0.00001 becomes "1E-05".
    std::snprintf(text, sizeof text, "%.*G", significantDigits, value);
    // "-0" is still zero to a player.
    if (text[0] == '-' && std::strtod(text, nullptr) == 0.0) return "0";
    return text;
}

std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Digits, one optional point, an optional exponent: what the formatter writes and a person types.
bool IsPlainNumber(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // Counts digits on both sides of the point, so "5." and ".5" pass but "." does not.
    size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        size_t exponentDigits = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    // Leftover characters refuse the text, which keeps out forms strtod would accept, such as
    // "0x1F".
    return i == text.size();
}

}  // namespace

std::string Culture::FormatGeneral(double value) {
    return Format(value, 15);
}

std::string Culture::FormatGeneral(float value) {
    return Format(static_cast<double>(value), 7);
}

namespace {

template <class Number>
std::string Shortest(Number number) {
#ifdef __cpp_lib_to_chars
    char buffer[64];
    // to_chars writes no terminating null, hence the end pointer. Number must stay the caller's
    // type: 0.1f widened to double would give "0.10000000149011612".
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    return std::string(buffer, end);
#else
    return portable::ShortestText(number);
#endif
}

}  // namespace

std::string Culture::FormatShortest(double value) {
    return Shortest(value);
}

std::string Culture::FormatShortest(float value) {
    return Shortest(value);
}

std::optional<double> Culture::ParseDouble(std::string_view text) {
    const std::string trimmed(Trim(text));
    if (!IsPlainNumber(trimmed)) return std::nullopt;
    const double value = std::strtod(trimmed.c_str(), nullptr);
    // "1e999" has a valid shape but overflows to infinity.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<float> Culture::ParseFloat(std::string_view text) {
    const std::optional<double> value = ParseDouble(text);
    // "1e39" is finite as a double but too large for a float.
    if (!value || std::isinf(static_cast<float>(*value))) return std::nullopt;
    return static_cast<float>(*value);
}

}  // namespace engine
