// Stand-ins for the few C++20 library pieces that the browser build's libc++ (13) lacks: std::bit_cast,
// and std::to_chars / std::from_chars for floating point. Each gives what the standard one gives; the
// standard one is used wherever the library has it, so only the browser build runs the stand-ins, and
// the tests hold them to the standard's answers on the desktop.
#pragma once

#include <bit>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine::portable {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>) To
    BitCast(const From& from) {
#ifdef __cpp_lib_bit_cast
    return std::bit_cast<To>(from);
#else
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
#endif
}

// The shortest text that reads back as the same value, in plain or exponent form, whichever is
// shorter ("100", "0.1", "1e+100", "-inf", "nan"), as std::to_chars(first, last, value) writes it.
std::string ShortestText(double value);
std::string ShortestText(float value);

// The whole text as a float, as std::from_chars reads it (no leading space or '+', no hex; "inf"
// and "nan" are numbers); nothing when the text is not exactly one number or it is out of range.
std::optional<float> ReadFloat(std::string_view text);

}  // namespace engine::portable
