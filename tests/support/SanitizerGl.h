// GL tests under the sanitizers: llvmpipe's JIT registers its unwind tables under a lock that the
// sanitizer's slow unwinder (which the leak suppressions need) takes again, and the test hangs;
// softpipe draws the same without a JIT. Call before the first GL context of the process.
#pragma once

#include <cstdlib>

#include "support/Sanitizer.h"

namespace testsupport {

inline void AvoidGlJitUnderSanitizers() {
    if constexpr (kIsSanitized) setenv("GALLIUM_DRIVER", "softpipe", 0);
}

}  // namespace testsupport
