// What kind of build this is, for the few behaviours that only debug builds have (debug-only
// settings). A debug build is one with assertions on: the asan preset's, not the default preset's.
#pragma once

namespace engine {

struct BuildInfo {
#ifdef NDEBUG
    static constexpr bool c_IsDebugBuild = false;
#else
    static constexpr bool c_IsDebugBuild = true;
#endif
};

}  // namespace engine
