#include "engine/core/Portable.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine::portable {

namespace {

// The shortest round trip by trying precisions in turn: printf's own rounding is exact, so the first
// precision that reads back as the value is the shortest one.
template <class Number>
std::string Shortest(Number value, int maxDigits) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    char text[40];
    int digitsCount = 1;
    for (; digitsCount < maxDigits; ++digitsCount) {
        std::snprintf(text, sizeof text, "%.*e", digitsCount - 1, static_cast<double>(value));
        const Number back = static_cast<Number>(std::strtod(text, nullptr));
        if (back == value) break;
    }
    std::snprintf(text, sizeof text, "%.*e", digitsCount - 1, static_cast<double>(value));
    // "-d.ddde+XX": the digits and the exponent, to lay out both ways.
    const std::string_view scientific(text);
    const bool isNegative = scientific.front() == '-';
    const size_t exponentAt = scientific.find('e');
    std::string digits;
    for (size_t i = isNegative ? 1 : 0; i < exponentAt; ++i) {
        if (scientific[i] != '.') digits += scientific[i];
    }
    const int exponent = std::atoi(text + exponentAt + 1);
    const std::string sign = isNegative ? "-" : "";

    std::string exponentForm = sign + digits.substr(0, 1);
    if (digits.size() > 1) exponentForm += "." + digits.substr(1);
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    exponentForm += exponentText;

    std::string plainForm = sign;
    const int count = static_cast<int>(digits.size());
    if (exponent < 0) {
        plainForm += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else if (count <= exponent + 1) {
        plainForm += digits + std::string(static_cast<size_t>(exponent + 1 - count), '0');
    } else {
        plainForm += digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                     digits.substr(static_cast<size_t>(exponent + 1));
    }
    // A tie goes to the plain form.
    return plainForm.size() <= exponentForm.size() ? plainForm : exponentForm;
}

}  // namespace

std::string ShortestText(double value) {
    return Shortest(value, 17);
}

std::string ShortestText(float value) {
    return Shortest(value, 9);
}

std::optional<float> ReadFloat(std::string_view text) {
    // strtof takes more than from_chars: leading space, a '+', and hex (of which from_chars reads the
    // "0" alone, leaving the rest over).
    const std::string_view number = text.starts_with('-') ? text.substr(1) : text;
    if (number.empty() || std::isspace(static_cast<unsigned char>(number.front())) || number.front() == '+' ||
        number.starts_with("0x") || number.starts_with("0X")) {
        return std::nullopt;
    }
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return std::nullopt;
    return value;
}

}  // namespace engine::portable
