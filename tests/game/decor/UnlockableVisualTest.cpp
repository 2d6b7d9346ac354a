/*
 * Loads two places from scene text and checks when they are shown, hidden and scaled. Activate and
 * Deactivate take effect at once, while UnlockVisual and LockVisual(false) play a half-second
 * scale effect, so those tests run frames and look at both the active flag and the scale. A
 * persistent place stays shown through both kinds of lock and gives way only to a forced
 * Deactivate.
 */
#include "game/decor/UnlockableVisual.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/decor/VisualFixture.h"
#include "game/widgets/ScaleEffect.h"

namespace {

using game::UnlockableVisual;

// Parking places that grow in and shrink out in 0.5 s; "Pinned" is persistent.
class UnlockableVisualTest : public testsupport::VisualFixture {
protected:
    void SetUp() override {
        // The base must run first: it writes the effects/grow and effects/shrink records that the
        // objects below refer to, and installs the libraries.
        VisualFixture::SetUp();
        LoadObjects(R"({"objects": [
            {"name": "Place", "components": [
                {"type": "ScaleEffect", "m_ScaleUpData": "effects/grow", "m_ScaleDownData": "effects/shrink"},
                {"type": "UnlockableVisual"}]},
            {"name": "Pinned", "components": [
                {"type": "ScaleEffect", "m_ScaleUpData": "effects/grow", "m_ScaleDownData": "effects/shrink"},
                {"type": "UnlockableVisual", "m_Persistant": true}]}]})");
    }

    // Takes a name loaded in SetUp, since the pointers are dereferenced without a check.
    UnlockableVisual& Get(const char* name) { return *GetScene().FindObject(name)->GetComponent<UnlockableVisual>(); }
    // x stands for all three axes, as the shrink effect ends at 0 on each.
    static float Scale(const UnlockableVisual& visual) { return visual.GetSceneObject().GetLocalScale().x; }
    static bool IsShown(const UnlockableVisual& visual) { return visual.GetSceneObject().IsActiveSelf(); }
};

TEST_F(UnlockableVisualTest, OnlyForceHidesAPersistentPlace) {
    struct Case {
        const char* name;
        bool force;
        bool isShownAfter;
    };
    for (const Case c : {Case{"Place", false, false}, Case{"Place", true, false}, Case{"Pinned", false, true},
                         Case{"Pinned", true, false}}) {
        SCOPED_TRACE(testing::Message() << c.name << (c.force ? " forced" : ""));
        UnlockableVisual& visual = Get(c.name);
        visual.Activate();
        visual.Deactivate(c.force);
        EXPECT_EQ(IsShown(visual), c.isShownAfter);
    }
}

TEST_F(UnlockableVisualTest, APlaceOpensWithItsShowingEffectAndClosesAfterItsHidingOne) {
    UnlockableVisual& place = Get("Place");
    place.Activate();
    place.UnlockVisual();
    // At 60 frames a second the effect lasts 30 frames: 10 land inside it, and the 30 after them
    // run past its end.
    RunFrames(10);
    EXPECT_LT(Scale(place), 1.0f);
    RunFrames(30);
    EXPECT_EQ(Scale(place), 1.0f);

    place.LockVisual(false);
    RunFrames(10);
    EXPECT_TRUE(IsShown(place)) << "shown while it shrinks";
    RunFrames(30);
    EXPECT_FALSE(IsShown(place));
    EXPECT_EQ(Scale(place), 0.0f);

    place.Activate();
    // No frame runs before the check, so an instant lock has to hide the place within the call
    // itself.
    place.LockVisual(true);
    EXPECT_FALSE(IsShown(place)) << "at once";
}

TEST_F(UnlockableVisualTest, APersistentPlaceIgnoresLocking) {
    UnlockableVisual& pinned = Get("Pinned");
    for (const bool instant : {true, false}) {
        pinned.LockVisual(instant);
        // Longer than the 30 frames of the shrink effect, so a hide that came late would be caught
        // as well.
        RunFrames(40);
        EXPECT_TRUE(IsShown(pinned));
        EXPECT_EQ(Scale(pinned), 1.0f);
    }
}

TEST_F(UnlockableVisualTest, AnEffectRemovedSinceCreationIsReportedByName) {
    engine::SceneObject& place = *GetScene().FindObject("Place");
    GetScene().Destroy(*place.GetComponent<game::ScaleEffect>());
    RunFrames(1);
    // Capturing starts after the removal, so only what UnlockVisual logs is compared.
    engine::LogCapture log;
    Get("Place").UnlockVisual();
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"NAME : Place"});
    // The same capture is still running, so a count that stays at 1 means this call added no line.
    Get("Pinned").UnlockVisual();
    EXPECT_EQ(log.Lines().size(), 1u) << "a place with all its effects says nothing";
}

// A copy of a hidden place does not wake until it is shown; until then it must not play the effects
// of the place it was copied from.
TEST_F(UnlockableVisualTest, ACopyNeverDrivesTheOriginalsEffects) {
    UnlockableVisual& place = Get("Place");
    place.Deactivate(false);
    engine::SceneObject& copy = GetScene().Instantiate(place.GetSceneObject());
    ASSERT_FALSE(copy.IsActiveSelf());

    place.Activate();
    // If the copy still pointed at the original's ScaleEffect, this lock would shrink the original
    // to 0 and hide it within the 40 frames.
    copy.GetComponent<UnlockableVisual>()->LockVisual(false);
    RunFrames(40);
    EXPECT_TRUE(IsShown(place));
    EXPECT_EQ(Scale(place), 1.0f);
}

}  // namespace
