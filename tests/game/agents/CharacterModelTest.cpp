/*
 * Checks how a character gets its body and how that body follows what the agent does. Most tests
 * lay out a few nodes, spawn a copy of the fixture's template on one of them, run frames and read
 * the animation state or the pose. Settings on the template have to be changed before the spawn,
 * because the copy is taken then. The last test needs no character and calls the model's own check
 * of its authored fields.
 */
#include "game/agents/CharacterModel.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "engine/core/Rotations.h"

namespace {

using game::Node;
using game::NodeAgent_Character;

class CharacterModelTest : public testsupport::CharacterFixture {};

TEST_F(CharacterModelTest, EachCharacterWearsOneBodyDrawnFromItsList) {
    Node& start = AddNode("Start");
    std::set<std::string> worn;
    // If both bodies are equally likely, twenty draws that all pick the same one have a chance of
    // 2 in 2^20, about one in 500,000, so both names are expected in the set.
    for (int i = 0; i < 20; ++i) {
        NodeAgent_Character& character = SpawnCharacter(start);
        const engine::SceneObject* body = character.GetModel()->GetModelObject();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetParent(), &character.GetSceneObject());
        int bodies = 0;
        for (size_t c = 0; c < character.GetSceneObject().GetChildCount(); ++c) {
            // A child counts as a body when it has an Animator. The emoji anchor is a child too
            // but has none, so it adds 0.
            bodies += character.GetSceneObject().GetChild(c).GetComponent<engine::Animator>() != nullptr;
        }
        EXPECT_EQ(bodies, 1) << "only the drawn body is made";
        worn.insert(body->GetName());
    }
    EXPECT_EQ(worn, (std::set<std::string>{"Body A", "Body B"}));
}

TEST_F(CharacterModelTest, TheBodyWalksWhileTheAgentWalksAndSitsWhereItWaitsOnASeat) {
    Node& start = AddNode("Start");
    Node& aisle = AddNode("Aisle", {1.0f, 0.0f, 0.0f});
    Node& seat = AddNode("Seat", {2.0f, 0.0f, 0.0f});
    seat.GetSceneObject().SetTag("Seat");
    Link(start, {&aisle});
    Link(aisle, {&seat});
    aisle.m_Locked = false;
    seat.m_Locked = true;  // the aisle waits for the seat to open
    NodeAgent_Character& character = SpawnCharacter(start);
    EXPECT_EQ(AnimOf(character), "Walk");
    // BLOCKED comes up twice in this walk, first on the aisle and then on the seat. The node is
    // checked each time to tell the two stops apart.
    ASSERT_TRUE(RunUntil([&] { return character.GetStatus() == game::NodeAgent::Status::BLOCKED; }));
    EXPECT_EQ(character.GetNode(), &aisle);
    EXPECT_EQ(AnimOf(character), "Idle");
    seat.m_Locked = false;
    // A single frame has to be enough for the waiting agent to notice the unlocked seat and set
    // out.
    RunFrames(1);
    EXPECT_EQ(AnimOf(character), "Walk");
    ASSERT_TRUE(RunUntil([&] { return character.GetStatus() == game::NodeAgent::Status::BLOCKED; }));
    EXPECT_EQ(character.GetNode(), &seat);
    EXPECT_EQ(AnimOf(character), "Sit");
}

TEST_F(CharacterModelTest, ABodyWithoutAnimationIgnoresTriggers) {
    CharacterTemplate().GetComponent<game::CharacterModel>()->m_Animation = false;
    NodeAgent_Character& character = SpawnCharacter(AddNode("Start"));
    EXPECT_EQ(character.GetModel()->GetAnimator(), nullptr);
    character.GetModel()->SetTrigger("Cheer");
    // The body still carries its Animator although the model returns null for it. It is fetched
    // from the body directly to show that "Cheer" did not reach it.
    const engine::Animator* animator = character.GetModel()->GetModelObject()->GetComponent<engine::Animator>();
    EXPECT_EQ(animator->GetCurrentState(), "Idle");
}

TEST_F(CharacterModelTest, ACharacterStaysUprightOnASlopeAndKeepsItsHeading) {
    Node& foot = AddNode("Foot");
    Node& top = AddNode("Top", {0.0f, 4.0f, 8.0f});
    Link(foot, {&top});
    NodeAgent_Character& character = SpawnCharacter(foot);
    // Thirty frames of 1/60 s at speed 2 cover 1 unit of a slope about 8.94 long. The climb is
    // then 4 / 8.94, about 0.45, which clears the 0.3 asked for below.
    RunFrames(30);
    const engine::SceneObject& object = character.GetSceneObject();
    EXPECT_GT(object.GetPosition().y, 0.3f) << "it climbs";
    EXPECT_NEAR(object.GetUp().y, 1.0f, 1e-5f);
    // The direction to the top also points upwards; a forward z of 1 means that just its level
    // part is used for the heading.
    EXPECT_NEAR(object.GetForward().z, 1.0f, 1e-5f) << "still facing the top";
}

TEST_F(CharacterModelTest, AnEmptyBodyListIsRefused) {
    game::CharacterModel model;
    EXPECT_NE(model.CheckAuthored().find("m_Objects"), std::string::npos);
    // The list is no longer empty, but its entry is null, so the message has to name the entry by
    // its index.
    model.m_Objects.emplace_back(nullptr);
    EXPECT_NE(model.CheckAuthored().find("m_Objects/0"), std::string::npos);
}

}  // namespace
