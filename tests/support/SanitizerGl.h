// GL tests under the sanitizers: llvmpipe's JIT registers its unwind tables under a lock that the
// sanitizer's slow unwinder (which the leak suppressions need) takes again, and the test hangs;
// softpipe draws the same without a JIT. Call before the first GL context of the process.
#pragma once

#include <cstdlib>

namespace testsupport {

inline void AvoidGlJitUnderSanitizers() {
#if defined(__SANITIZE_ADDRESS__) || defined(__has_feature)
#if defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer)
    setenv("GALLIUM_DRIVER", "softpipe", 0);
#endif
#endif
}

}  // namespace testsupport
