/*
 * Checks that an event calls its handlers in the order added, copes with changes to its list
 * during a raise, and leaves its handlers behind when copied.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Event.h"

namespace {

TEST(EventTest, HandlersRunInTheOrderAddedAndRemovalByToken) {
    engine::Event<int> event;
    std::vector<int> calls;
    event.Add([&](int value) { calls.push_back(value); });
    const auto second = event.Add([&](int value) { calls.push_back(value * 10); });
    event.Add([&](int value) { calls.push_back(value * 100); });
    event.Raise(1);
    event.Remove(second);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 10, 100, 2, 200}));
}

TEST(EventTest, RemovingDuringARaiseIsSafeAndAddedHandlersWaitForTheNextRaise) {
    engine::Event<> event;
    std::vector<int> calls;
    engine::EventToken self = 0, later = 0;
    // The first raise logs 1 and removes both handlers, so the second never logs 2. The handler
    // added meanwhile runs only in the next raise, giving 1, 3. The tokens are captured by
    // reference because they are assigned after Add returns.
    self = event.Add([&] {
        calls.push_back(1);
        event.Remove(self);
        event.Remove(later);
        event.Add([&] { calls.push_back(3); });
    });
    later = event.Add([&] { calls.push_back(2); });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST(EventTest, RaisingAnEmptyListDoesNothingAndCopiesDoNotCarryHandlers) {
    engine::Event<> event;
    event.Raise();
    int calls = 0;
    event.Add([&] { ++calls; });
    engine::Event<> copy = event;
    copy.Raise();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(copy.IsEmpty());
}

}  // namespace
