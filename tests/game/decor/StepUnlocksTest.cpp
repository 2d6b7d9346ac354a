/*
 * Checks the component that gathers the unlockable places below it and drives them as one group.
 * The fixture loads a row from JSON, and the tests call the group's operations and then read each
 * seat's active flag and scale. Immediate operations show at once, while Hide and Show need frames
 * for their scale effects.
 */
#include "game/decor/StepUnlocks.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "game/decor/VisualFixture.h"

namespace {

using game::StepUnlocks;

// A row of three seats, the last not yet built (inactive), each with a renderer below it; a lamp
// in the row is no place and keeps its renderer static.
class StepUnlocksTest : public testsupport::VisualFixture {
protected:
    void SetUp() override {
        VisualFixture::SetUp();
        const auto seat = [](const std::string& name, bool isBuilt) {
            // The last seat is authored inactive, so the tests can show that collecting and group
            // operations do not skip hidden places.
            return R"({"name": ")" + name + R"(", "active": )" + (isBuilt ? "true" : "false") + R"(,
                "components": [
                    {"type": "ScaleEffect", "m_ScaleUpData": "effects/grow", "m_ScaleDownData": "effects/shrink"},
                    {"type": "UnlockableVisual"}],
                "children": [{"name": "Mesh", "components": [{"type": "MeshRenderer", "m_Primitive": 2}]}]})";
        };
        LoadObjects(R"({"objects": [{"name": "Row", "components": [{"type": "StepUnlocks", "m_Step": 2}],
            "children": [)" +
                    seat("Seat 1", true) + ", " + seat("Seat 2", true) + ", " + seat("Seat 3", false) +
                    R"(, {"name": "Lamp", "components": [{"type": "MeshRenderer"}]}]}]})");
        m_Row = GetScene().FindObject("Row")->GetComponent<StepUnlocks>();
    }

    engine::SceneObject& Seat(int number) {
        return *GetScene().FindObject("Row")->FindChild("Seat " + std::to_string(number));
    }
    std::vector<bool> Shown() { return {Seat(1).IsActiveSelf(), Seat(2).IsActiveSelf(), Seat(3).IsActiveSelf()}; }

    StepUnlocks* m_Row = nullptr;
};

TEST_F(StepUnlocksTest, CollectsEveryPlaceBelowItBuiltOrNotAndMakesThemMovable) {
    EXPECT_EQ(m_Row->GetStep(), 2);
    EXPECT_EQ(m_Row->GetUnlockables().size(), 3u);
    for (int seat = 1; seat <= 3; ++seat) {
        // Seats change scale at run time, so the renderers below them must be movable; the lamp is
        // never scaled by the row and stays static.
        EXPECT_TRUE(Seat(seat).FindChild("Mesh")->GetComponent<engine::MeshRenderer>()->IsMovable()) << seat;
    }
    EXPECT_FALSE(GetScene().FindObject("Lamp")->GetComponent<engine::MeshRenderer>()->IsMovable());
}

TEST_F(StepUnlocksTest, GroupOperationsReachEveryPlace) {
    m_Row->ActivateAll();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
    // Once persistent, the seats ignore DeactivateAll, and only the forced form still hides them.
    m_Row->SetAllPersistant();
    m_Row->DeactivateAll();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true})) << "persistent now";
    m_Row->DeactivateAllForce();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
}

TEST_F(StepUnlocksTest, HideShowsEveryPlaceThenShrinksItOut) {
    m_Row->Hide();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true})) << "the unbuilt seat too, to play its effect";
    // The effects last 0.5 s, or 30 frames: 10 frames land in the middle of the shrink, and 30
    // more pass its end, when the seats are switched off.
    RunFrames(10);
    EXPECT_LT(Seat(3).GetLocalScale().x, 1.0f);
    RunFrames(30);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));

    // The shrink left the seats inactive, so they are activated again before Show plays the
    // growth.
    m_Row->ActivateAll();
    m_Row->Show();
    RunFrames(40);
    EXPECT_EQ(Seat(3).GetLocalScale().x, 1.0f) << "grown back in";
}

}  // namespace
