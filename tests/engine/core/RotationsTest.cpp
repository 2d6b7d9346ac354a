// The rotations agents and smooth turns use.
#include "engine/core/Rotations.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace {

// The turn of a level heading must be the full look rotation's, without its cost: around the
// circle, and where the half-angle formulas change over and meet their weak spots (straight back).
TEST(RotationsTest, AYawRotationTurnsLikeTheLookRotationOfALevelHeading) {
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    for (int step = 0; step < 720; ++step) {
        const float angle = static_cast<float>(step) * 0.5f * 3.14159265f / 180.0f;
        for (const float nudge : {0.0f, 1e-4f, -1e-4f}) {
            const glm::vec3 direction =
                glm::normalize(glm::vec3(std::sin(angle + nudge), 0.0f, std::cos(angle + nudge)));
            const glm::quat yaw = engine::YawRotation(direction);
            const glm::quat look = glm::quatLookAtLH(direction, up);
            EXPECT_NEAR(glm::length(yaw), 1.0f, 1e-6f) << step;
            for (const glm::vec3 axis : {glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), glm::vec3(0, 1, 0)}) {
                const glm::vec3 turned = yaw * axis;
                const glm::vec3 expected = look * axis;
                EXPECT_NEAR(glm::length(turned - expected), 0.0f, 1e-5f) << "step " << step << " nudge " << nudge;
            }
        }
    }
    const glm::quat back = engine::YawRotation({0.0f, 0.0f, -1.0f});
    EXPECT_NEAR(glm::length(back * glm::vec3(0, 0, 1) - glm::vec3(0, 0, -1)), 0.0f, 1e-6f);
}

}  // namespace
