// The globe turns about the world's up axis at its speed in degrees per second of game time.
#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Rotations.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/decor/EarthSpinScript.h"
#include "support/EngineFixture.h"

namespace {

// Within a tenth of a degree, whatever the sign and length of the quaternions.
bool IsSameTurn(const glm::quat& a, const glm::quat& b) {
    return glm::abs(glm::dot(glm::normalize(a), glm::normalize(b))) > std::cos(glm::radians(0.1f) / 2.0f);
}

class EarthSpinScriptTest : public testsupport::EngineFixture {
protected:
    engine::SceneObject& Globe() {
        engine::SceneObject& globe = GetScene().CreateObject("Globe");
        // Tilted, as a globe is: the turn is still about the world's up, not the globe's own.
        globe.SetRotation(engine::FromEulerDegrees({0.0f, 0.0f, 23.5f}));
        globe.AddComponent<game::EarthSpinScript>().speed = 10.0f;
        return globe;
    }
};

TEST_F(EarthSpinScriptTest, ASecondOfGameTimeTurnsItBySpeedDegreesAboutTheWorldsUp) {
    engine::SceneObject& globe = Globe();
    const glm::quat start = globe.GetRotation();
    RunFrames(60);
    const glm::quat expected = glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0)) * start;
    EXPECT_TRUE(IsSameTurn(globe.GetRotation(), expected));

    engine::Time::SetTimeScale(0.0f);
    const glm::quat stopped = globe.GetRotation();
    RunFrames(60);
    EXPECT_TRUE(IsSameTurn(globe.GetRotation(), stopped));
}

}  // namespace
