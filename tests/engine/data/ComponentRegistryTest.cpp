/*
 * Checks that a registry builds a fresh component for each request by registered name, and answers
 * an unknown name with null instead of an error.
 */
#include "engine/data/ComponentRegistry.h"

#include <gtest/gtest.h>

#include "DataTestSupport.h"

namespace {

TEST(ComponentRegistryTest, CreatesRegisteredTypesByName) {
    engine::ComponentRegistry registry;
    registry.Register<datatest::Door>();
    registry.Register<datatest::Turnstile>();

    std::unique_ptr<engine::Component> first = registry.Create("Door");
    std::unique_ptr<engine::Component> second = registry.Create("Door");
    ASSERT_NE(dynamic_cast<datatest::Door*>(first.get()), nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_TRUE(registry.Has("Turnstile"));
    EXPECT_FALSE(registry.Has("Spawner"));
    EXPECT_EQ(registry.Create("Spawner"), nullptr);
    EXPECT_EQ(registry.GetTypeNames(), (std::vector<std::string>{"Door", "Turnstile"}));
}

TEST(ComponentRegistryTest, RegisteringANameTwiceIsAProgrammingError) {
    engine::ComponentRegistry registry;
    registry.Register<datatest::Door>();
    // In builds with NDEBUG this macro merely runs the statement without expecting a death, so the
    // check has force in debug builds.
    EXPECT_DEBUG_DEATH(registry.Register<datatest::Door>(), "registered twice");
}

}  // namespace
