// Counts the calls of the global operator new while an AllocationCounter lives, to prove that a
// per-frame step allocates nothing. The replaced operators (AllocationCounter.cpp) are plain malloc and
// free and count nothing outside a counting scope, so every other test of the binary runs as before,
// under the sanitizers too.
#pragma once

namespace testsupport {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    long Count() const;
};

}  // namespace testsupport
