/*
 * Casts rays into a scene built afresh by each test and compares what is hit with positions worked
 * out by hand. Box places a collider with a chosen position, scale and layer, and HitName turns
 * the result of a raycast into a name, so that a miss reads as "nothing" in a failure message. The
 * last test goes through a camera, from world to screen and back to a ray.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

namespace {

using engine::LayerMask;
using engine::Physics;
using engine::Ray;

class PhysicsTest : public testsupport::EngineFixture {
protected:
    engine::BoxCollider& Box(const char* name, glm::vec3 position, glm::vec3 scale, int layer = LayerMask::kClickable) {
        engine::SceneObject& object = GetScene().CreateObject(name);
        object.SetLocalPosition(position);
        object.SetLocalScale(scale);
        object.SetLayer(layer);
        return object.AddComponent<engine::BoxCollider>();
    }

    const char* HitName(const Ray& ray, uint32_t mask = LayerMask::kEverything, float maxDistance = 1e9f) {
        const auto hit = Physics::Raycast(GetScene(), ray, mask, maxDistance);
        return hit ? hit->collider->GetSceneObject().GetName().c_str() : "nothing";
    }
};

// Starts at y = 10 and points straight down, so a hit distance is 10 minus the height of the face
// that is struck.
const Ray kDown{{0, 10, 0}, {0, -1, 0}};

TEST_F(PhysicsTest, TheNearestBoxOnTheMaskIsHit) {
    Box("Ground", {0, 0, 0}, {20, 1, 20}, LayerMask::kDefault);
    Box("Kiosk", {0, 2, 0}, {2, 2, 2});
    // The kiosk is 2 high and centred on y = 2, so its top is at y = 3, above the ground's top at
    // 0.5; with both layers in the mask the nearer box wins.
    EXPECT_STREQ(HitName(kDown), "Kiosk");
    EXPECT_STREQ(HitName(kDown, LayerMask::Of(LayerMask::kDefault)), "Ground");
    EXPECT_STREQ(HitName(kDown, LayerMask::Of(LayerMask::kUI)), "nothing");
    EXPECT_STREQ(HitName(kDown, LayerMask::kEverything, 5.0f), "nothing") << "the kiosk's top is 7 away";
    const auto hit = Physics::Raycast(GetScene(), kDown);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 7.0f, 1e-4f);
    EXPECT_NEAR(hit->point.y, 3.0f, 1e-4f);
}

TEST_F(PhysicsTest, TheBoxTurnsAndScalesWithItsObjectAndItsCentre) {
    engine::BoxCollider& box = Box("Sign", {0, 0, 0}, {1, 1, 1});
    box.SetSize({4, 1, 1});
    // Size 4 along X reaches 2 to each side; after the turn those 2 units lie along Z and X keeps
    // only 0.5, so z = 1.8 is inside and x = 1.8 is outside.
    box.GetSceneObject().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    // Turned a quarter round Y, the long side lies along Z.
    EXPECT_STREQ(HitName({{0, 10, 1.8f}, {0, -1, 0}}), "Sign");
    EXPECT_STREQ(HitName({{1.8f, 10, 0}, {0, -1, 0}}), "nothing");
    box.SetCenter({0, 0, 5});  // in object space: the object's +Z is the world's +X after the turn
    EXPECT_STREQ(HitName({{0, 10, 0}, {0, -1, 0}}), "nothing");
    EXPECT_STREQ(HitName({{5, 10, 0}, {0, -1, 0}}), "Sign");
}

TEST_F(PhysicsTest, DisabledCollidersAndInactiveObjectsAreNotHit) {
    engine::BoxCollider& box = Box("Kiosk", {0, 0, 0}, {2, 2, 2});
    box.SetEnabled(false);
    EXPECT_STREQ(HitName(kDown), "nothing");
    // Enabled again so that the next miss can come only from the inactive object.
    box.SetEnabled(true);
    box.GetSceneObject().SetActive(false);
    EXPECT_STREQ(HitName(kDown), "nothing");
}

TEST_F(PhysicsTest, TheCameraRayThroughAScreenPointReachesWhatIsDrawnThere) {
    engine::SceneObject& eye = GetScene().CreateObject("Camera");
    eye.SetLocalPosition({0, 20, -20});
    // A turn of 45 degrees round X tips +Z downwards, so from (0, 20, -20) the view passes through
    // the origin, midway between the two boxes.
    eye.SetLocalRotation(glm::quat(glm::radians(glm::vec3(45, 0, 0))));
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    Box("Left", {-6, 0, 0}, {2, 2, 2});
    Box("Right", {6, 0, 0}, {2, 2, 2});
    const glm::vec2 screen{540, 960};
    for (const char* name : {"Left", "Right"}) {
        const glm::vec3 centre = GetScene().FindObject(name)->GetPosition();
        const glm::vec3 onScreen = camera.WorldToScreenPoint(centre, screen);
        // A round trip: the pixel where the box's centre lands must give a ray that hits that same
        // box, which fails if the two conversions disagree on an axis or on the aspect of the
        // screen.
        EXPECT_STREQ(HitName(camera.ScreenPointToRay({onScreen.x, onScreen.y}, screen)), name);
    }
    // The round trip would also pass if both conversions mirrored X, so the side is checked by
    // itself: x = -6 must land left of 270, half the width.
    EXPECT_LT(camera.WorldToScreenPoint({-6, 0, 0}, screen).x, screen.x / 2) << "+X is to the right";
}

}  // namespace
