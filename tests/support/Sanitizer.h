// Whether this test binary is the sanitizers' build (GCC says so with a macro, Clang through
// __has_feature). That build is a debug build many times slower, so tests that play hours of the
// game skip there, and GL tests pick a driver the sanitizers do not hang on (SanitizerGl.h).
#pragma once

namespace testsupport {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kIsSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kIsSanitized = true;
#else
inline constexpr bool kIsSanitized = false;
#endif
#else
inline constexpr bool kIsSanitized = false;
#endif

}  // namespace testsupport
