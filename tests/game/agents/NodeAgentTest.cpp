/*
 * Walks agents over small graphs in fixed frames of a sixtieth of a second and checks where they
 * stand, which status they have and which events they raised. A test usually adds and links nodes,
 * spawns an agent, runs frames and compares. Watch writes a node's or an agent's events into one
 * shared journal, so watching before or after the agent starts decides whether its first events
 * are in it. AddAgent followed by Play leaves room for handlers in between, whereas Spawn starts
 * the agent at once.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GraphFixture.h"
#include "engine/core/Time.h"

namespace {

using game::Node;
using game::NodeAgent;
using Status = game::NodeAgent::Status;

class NodeAgentTest : public testsupport::GraphFixture {};

// --- Walking a segment ---

TEST_F(NodeAgentTest, WalksAtSpeedTimesMultiplierAndArrivesOnceTheDistanceIsExceeded) {
    Node& start = AddNode("Start");
    Node& end = AddNode("End", {3.0f, 0.0f, 0.0f});
    end.m_SpeedMultiplier = 2.0f;
    Link(start, {&end});
    NodeAgent& agent = Spawn(start, 1.5f);  // 3 units per second
    Watch(end);

    // 3 units per second are 0.05 a frame, so 30 frames make 1.5 units.
    RunFrames(30);
    EXPECT_NEAR(agent.GetSceneObject().GetPosition().x, 1.5f, 1e-3f);
    EXPECT_NEAR(agent.GetElapsedDistance(), 1.5f, 1e-3f);
    // After 59 frames the agent has gone 2.95 of 3 units. The next three leave a margin, because
    // 60 steps add up to 3 only within rounding and arrival needs the distance to be exceeded.
    RunFrames(29);
    EXPECT_EQ(JournalCount("reached End"), 0);
    RunFrames(3);
    EXPECT_EQ(JournalCount("reached End"), 1) << "arrival in the frame the distance is exceeded, at about 1 s";
    EXPECT_EQ(agent.GetNode(), &end);
    EXPECT_EQ(agent.GetStatus(), Status::BLOCKED);
}

TEST_F(NodeAgentTest, AZeroLengthSegmentIsReachedOnTheFirstFrameAndZeroSpeedNeverArrives) {
    Node& start = AddNode("Start");
    // Shares its position with Start, which makes the segment's length zero.
    Node& here = AddNode("Here");
    Node& far = AddNode("Far", {1.0f, 0.0f, 0.0f});
    Node& frozen = AddNode("Frozen", {1.0f, 0.0f, 0.0f});
    // The multiplier alone stops the walk: the agent sent here has a speed of 5, and 5 times 0 is
    // still no movement.
    frozen.m_SpeedMultiplier = 0.0f;
    Link(start, {&here});
    Watch(here);
    Watch(far);
    Watch(frozen);
    Spawn(start);
    RunFrames(1);
    EXPECT_EQ(JournalCount("reached Here"), 1);

    Node& slowStart = AddNode("SlowStart");
    Link(slowStart, {&far});
    NodeAgent& still = Spawn(slowStart, 0.0f);
    Node& frozenStart = AddNode("FrozenStart");
    Link(frozenStart, {&frozen});
    Spawn(frozenStart, 5.0f);
    // Ten seconds, while an unhindered agent at speed 5 would cover the one unit in a fifth of a
    // second.
    RunFrames(600);
    EXPECT_EQ(JournalCount("reached Far"), 0);
    EXPECT_EQ(JournalCount("reached Frozen"), 0);
    EXPECT_EQ(still.GetElapsedDistance(), 0.0f);
}

TEST_F(NodeAgentTest, TheOvershootIsDroppedAndTheNextSegmentStartsWhereTheAgentStands) {
    Node& start = AddNode("Start");
    Node& middle = AddNode("Middle", {1.0f, 0.0f, 0.0f});
    Node& end = AddNode("End", {1.0f, 0.0f, 5.0f});
    Link(start, {&middle});
    Link(middle, {&end});
    NodeAgent& agent = Spawn(start, 24.0f);  // 0.4 units a frame: at 0.8 after two frames, then over
    glm::vec3 atArrival{};
    // The position is taken inside the handler because the agent may already be on the next
    // segment when the frame ends.
    middle.onNodeReached.Add([&](NodeAgent& a) { atArrival = a.GetSceneObject().GetPosition(); });

    // The steps lead to 0.4 and 0.8; the third would give 1.2, past the length of 1, so it becomes
    // the arrival and moves nothing.
    RunFrames(3);
    EXPECT_NEAR(atArrival.x, 0.8f, 1e-4f) << "the agent stays where its previous step left it";
    EXPECT_EQ(agent.GetNextNode(), &end);
    // The new segment starts counting from zero: the 0.2 units of overshoot are not carried over,
    // and the next frame brings exactly one step of 0.4.
    EXPECT_EQ(agent.GetElapsedDistance(), 0.0f);
    RunFrames(1);
    EXPECT_NEAR(agent.GetElapsedDistance(), 0.4f, 1e-4f);
}

TEST_F(NodeAgentTest, TheHeadingIsSmoothedSoATurnSweepsAnArcAndTheAgentFacesItsHeading) {
    Node& start = AddNode("Start");
    Node& corner = AddNode("Corner", {2.0f, 0.0f, 0.0f});
    Node& end = AddNode("End", {2.0f, 0.0f, 10.0f});
    // 6 times a sixtieth of a second gives 0.1, the share of the remaining turn made in each
    // frame.
    end.m_DirectionLerp = 6.0f;  // a tenth of the way per frame
    Link(start, {&corner});
    Link(corner, {&end});
    NodeAgent& agent = Spawn(start, 6.0f);
    glm::vec3 turnStart{};
    end.onNodeTargeted.Add([&](NodeAgent& a) { turnStart = a.GetSceneObject().GetPosition(); });
    ASSERT_TRUE(RunUntil([&] { return agent.GetNextNode() == &end; }));
    EXPECT_NEAR(agent.GetSceneObject().GetForward().x, 1.0f, 1e-5f);

    // One step is 0.1 units. With nine tenths of the old heading left, nearly all of it still goes
    // along x, and the forward vector is about (0.99, 0, 0.11).
    RunFrames(1);
    EXPECT_GT(agent.GetSceneObject().GetPosition().x, turnStart.x + 0.05f) << "it sweeps on, not pivots";
    const glm::vec3 forward = agent.GetSceneObject().GetForward();
    EXPECT_GT(forward.x, 0.9f);
    EXPECT_GT(forward.z, 0.05f);
    // About 0.9 to the power of 61 of the old heading is left, less than 0.002. The agent has gone
    // some 6 of the 10 units, so it is still on this segment.
    RunFrames(60);
    EXPECT_NEAR(agent.GetSceneObject().GetForward().z, 1.0f, 1e-3f);
    EXPECT_NEAR(agent.GetSceneObject().GetForward().y, 0.0f, 1e-5f);
}

// --- The order of the node events ---

TEST_F(NodeAgentTest, NodeEventsFireInOrderAndHandlersSeeTheAgentAsDocumented) {
    Node& a = AddNode("A");
    Node& b = AddNode("B", {1.0f, 0.0f, 0.0f});
    Node& c = AddNode("C", {2.0f, 0.0f, 0.0f});
    Link(a, {&b});
    Link(b, {&c});
    for (Node* node : {&a, &b, &c}) Watch(*node);
    // Added without being played, so that all handlers are in place before the first target is
    // chosen; with Spawn, "targeted B" would be missed.
    NodeAgent& agent = AddAgent();
    Watch(agent);

    std::vector<std::string> seen;
    // Looks for the agent itself in the node's list, since a count would not tell whose place is
    // taken.
    auto isListedOn = [&agent](const Node& node) {
        for (const auto& listed : node.GetAgents()) {
            if (listed.Get() == &agent) return true;
        }
        return false;
    };
    b.onNodeTargeted.Add([&](NodeAgent& who) {
        EXPECT_EQ(who.GetNode(), &a);
        EXPECT_EQ(who.GetNextNode(), &b);
        EXPECT_TRUE(isListedOn(b));
        EXPECT_EQ(who.GetStatus(), Status::WALKING) << "not yet updated: it was walking already";
    });
    // While the arrival is announced nothing has moved on yet: the agent still counts A as its
    // node and B as its target.
    b.onNodeReached.Add([&](NodeAgent& who) {
        EXPECT_EQ(who.GetNode(), &a);
        EXPECT_EQ(who.GetNextNode(), &b);
        EXPECT_EQ(who.GetStatus(), Status::WALKING);
    });
    // The place on B is given up before the event, but the next node is still B because C is not
    // assigned yet. A handler can thus rely on the freed place.
    b.onNodePassed.Add([&](NodeAgent& who) {
        EXPECT_EQ(who.GetNextNode(), &b);
        EXPECT_FALSE(isListedOn(b));
    });
    c.onNodeTargeted.Add([&](NodeAgent& who) {
        EXPECT_EQ(who.GetNode(), &b) << "m_Node is the node reached";
        seen.push_back("c targeted");
    });

    agent.Play(a);
    RunUntil([&] { return agent.GetStatus() == Status::BLOCKED; });
    // No "walk" appears, because the agent already had that status when it was played and only a
    // change is reported.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"targeted B", "reached B", "passed B", "targeted C", "reached C", "block C"}))
        << "the agent never targeted its start node, so A passes nothing";
    // Expectations inside a handler that never runs would pass unnoticed; this entry proves that
    // C's handler was called, and called once.
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_TRUE(isListedOn(c)) << "a blocked agent stays listed on the node it reached";
}

// --- Blocking, pausing and resuming ---

TEST_F(NodeAgentTest, ABlockedAgentRetriesEveryFrameAndWalksOnOnceANodeTakesIt) {
    Node& start = AddNode("Start");
    Node& end = AddNode("End", {1.0f, 0.0f, 0.0f});
    end.m_Locked = true;
    Link(start, {&end});
    NodeAgent& agent = AddAgent();
    // Watched before Play so that the very first block is recorded.
    Watch(agent);
    agent.Play(start);
    RunFrames(120);
    EXPECT_EQ(agent.GetStatus(), Status::BLOCKED);
    EXPECT_EQ(journal, (std::vector<std::string>{"block Start"})) << "once per blocked spell, not every frame";
    EXPECT_EQ(agent.GetNextNode(), nullptr) << "a first evaluation that found nothing lists the agent nowhere";
    // Unlike an agent blocked after an arrival, this one never targeted the node it stands on, so
    // it takes up no place there.
    EXPECT_EQ(start.GetCount(), 0);

    end.m_Locked = false;
    RunFrames(1);
    EXPECT_EQ(journal.back(), "walk");
    EXPECT_EQ(agent.GetNextNode(), &end);
}

TEST_F(NodeAgentTest, PauseFreezesAWalkingAgentAndResumeWalksOn) {
    Node& start = AddNode("Start");
    Node& end = AddNode("End", {10.0f, 0.0f, 0.0f});
    Link(start, {&end});
    NodeAgent& agent = Spawn(start);
    // Watched after the spawn, so the journal starts empty and the resume's "walk" can be its only
    // entry.
    Watch(agent);
    RunFrames(10);
    agent.Pause();
    const float x = agent.GetSceneObject().GetPosition().x;
    RunFrames(60);
    // Compared exactly, without a tolerance: a paused agent must not creep by even a rounding
    // error.
    EXPECT_EQ(agent.GetSceneObject().GetPosition().x, x);
    EXPECT_TRUE(journal.empty()) << "pausing raises nothing";
    agent.Resume();
    EXPECT_EQ(journal, (std::vector<std::string>{"walk"}));
    RunFrames(1);
    EXPECT_GT(agent.GetSceneObject().GetPosition().x, x);
}

// Whatever sets an agent walking again (a resume, the end of an emotion stop) must not replay an
// arrival that already happened: no second payment, no second queue entry.
TEST_F(NodeAgentTest, AReturnToWalkingNeverRepeatsAnArrival) {
    Node& start = AddNode("Start");
    Node& stand = AddNode("Stand", {0.5f, 0.0f, 0.0f});
    Node& next = AddNode("Next", {1.0f, 0.0f, 0.0f});
    next.m_Locked = true;
    Link(start, {&stand});
    Link(stand, {&next});
    Watch(stand);
    NodeAgent& agent = Spawn(start);
    Watch(agent);
    // From here the agent has arrived at Stand and is held there by the locked Next. This is the
    // state in which a return to walking could arrive a second time.
    ASSERT_TRUE(RunUntil([&] { return agent.GetStatus() == Status::BLOCKED; }));

    agent.Pause();
    RunFrames(5);
    agent.Resume();
    EXPECT_EQ(agent.GetStatus(), Status::BLOCKED) << "it had arrived: back to waiting, not walking";
    // The second way back to walking sets the status directly and does not go through Resume, so
    // it needs its own check.
    agent.Pause();
    agent.ChangeStatus(Status::WALKING);  // the end of an emotion stop
    // Thirty frames give a repeated arrival plenty of chances to show; the count below must still
    // be the one from the first walk.
    RunFrames(30);
    EXPECT_EQ(JournalCount("reached Stand"), 1);
    EXPECT_EQ(agent.GetStatus(), Status::BLOCKED);
    EXPECT_EQ(agent.GetNode(), &stand);

    next.m_Locked = false;
    RunFrames(1);
    EXPECT_EQ(agent.GetNextNode(), &next);
    EXPECT_EQ(agent.GetStatus(), Status::WALKING);
    // Stand is passed once, when Next finally takes the agent, however often its status changed in
    // between.
    EXPECT_EQ(JournalCount("passed Stand"), 1);
}

TEST_F(NodeAgentTest, AWalkingAgentWithNoTargetNeitherMovesNorArrivesUntilItGetsOne) {
    Node& start = AddNode("Start");
    NodeAgent& agent = Spawn(start);
    Watch(start);
    ASSERT_EQ(agent.GetStatus(), Status::BLOCKED);
    // Forces the walking status on an agent whose evaluation found no node, so there is no segment
    // to move along.
    agent.ChangeStatus(Status::WALKING);
    const glm::vec3 where = agent.GetSceneObject().GetPosition();
    RunFrames(30);
    EXPECT_EQ(agent.GetSceneObject().GetPosition(), where);
    EXPECT_EQ(JournalCount("reached Start"), 0);
    EXPECT_EQ(agent.GetStatus(), Status::BLOCKED) << "it waits as a blocked agent does";

    // The link comes after the agent has settled, so picking it up shows that the evaluation is
    // still repeated.
    Node& later = AddNode("Later", {1.0f, 0.0f, 0.0f});
    Link(start, {&later});
    RunFrames(1);
    EXPECT_EQ(agent.GetNextNode(), &later);
}

TEST_F(NodeAgentTest, AnArrivalHandlerThatPausesKeepsTheNewSegmentOrIsOverwrittenByABlock) {
    Node& start = AddNode("Start");
    Node& pause = AddNode("Pause", {0.2f, 0.0f, 0.0f});
    Node& next = AddNode("Next", {0.4f, 0.0f, 0.0f});
    Link(start, {&pause});
    Link(pause, {&next});
    // Both handlers pause, but the evaluation that follows ends differently. After Pause it finds
    // Next, which leaves the status alone; after Next it finds nothing, which sets BLOCKED over
    // PAUSED.
    pause.onNodeReached.Add([](NodeAgent& agent) { agent.Pause(); });
    next.onNodeReached.Add([](NodeAgent& agent) { agent.Pause(); });
    NodeAgent& agent = Spawn(start);
    ASSERT_TRUE(RunUntil([&] { return agent.GetStatus() != Status::WALKING; }));
    EXPECT_EQ(agent.GetStatus(), Status::PAUSED);
    EXPECT_EQ(agent.GetNextNode(), &next) << "the evaluation after the handler still ran";
    agent.Resume();
    ASSERT_TRUE(RunUntil([&] { return agent.GetNode() == &next; }));
    EXPECT_EQ(agent.GetStatus(), Status::BLOCKED) << "nothing after Next: the block overwrites the pause";
}

// --- Snapping ---

TEST_F(NodeAgentTest, BeforeReachSnapsOntoTheNodeAndAfterReachPullsABlockedAgentTowardsIt) {
    Node& start = AddNode("Start");
    Node& seat = AddNode("Seat", {1.0f, 0.0f, 0.3f});
    seat.GetSceneObject().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    seat.m_SnapMode = Node::SnapMode::BEFORE_REACH;
    Link(start, {&seat});
    // A third of a unit a frame on a segment of about 1.044: three steps reach 1.0 and the fourth
    // would overshoot, so without the snap the agent would stand short of the seat.
    NodeAgent& agent = Spawn(start, 20.0f);
    glm::vec3 atArrival{};
    seat.onNodeReached.Add([&](NodeAgent& a) { atArrival = a.GetSceneObject().GetPosition(); });
    ASSERT_TRUE(RunUntil([&] { return agent.GetStatus() == Status::BLOCKED; }));
    // Exact equality inside the handler shows that the snap is made before the arrival is
    // announced.
    EXPECT_EQ(atArrival, seat.GetPosition());
    EXPECT_NEAR(glm::dot(agent.GetSceneObject().GetRotation(), seat.GetRotation()), 1.0f, 1e-5f);

    Node& bench = AddNode("Bench", {0.0f, 0.0f, 0.0f});
    bench.m_SnapMode = Node::SnapMode::AFTER_REACH;
    NodeAgent& sitter = Spawn(bench);  // blocked at once: the bench has no nexts
    // Put away from the bench by hand after it was blocked, so that the pull has a distance to
    // close.
    sitter.GetSceneObject().SetPosition({3.0f, 0.0f, 0.0f});
    RunFrames(1);
    // The pull closes 5 times a sixtieth, one twelfth, of the distance per frame: from 3.0 to 2.75
    // after the first.
    EXPECT_NEAR(sitter.GetSceneObject().GetPosition().x, 3.0f * (1.0f - 5.0f * kStep), 1e-4f);
    RunFrames(300);
    EXPECT_NEAR(sitter.GetSceneObject().GetPosition().x, 0.0f, 1e-3f);
}

// A pull that has come to rest costs nothing, but only while nothing it is computed from moves.
TEST_F(NodeAgentTest, APulledAgentComesToRestAndIsPulledAgainWhenItOrItsNodeMoves) {
    Node& bench = AddNode("Bench", {0.0f, 0.0f, 0.0f});
    bench.m_SnapMode = Node::SnapMode::AFTER_REACH;
    // A turn about a tilted axis, so that coming to rest depends on the rotation as well as the
    // position.
    bench.GetSceneObject().SetRotation(glm::angleAxis(glm::radians(70.0f), glm::normalize(glm::vec3(0.2f, 1, 0))));
    NodeAgent& sitter = Spawn(bench);
    engine::SceneObject& body = sitter.GetSceneObject();
    body.SetPosition({3.0f, 0.0f, 0.0f});
    // The pull closes a share of what is left and so gets ever slower; the many frames let it
    // shrink until the agent counts as resting.
    RunFrames(2000);
    EXPECT_TRUE(sitter.IsResting());
    const glm::vec3 rested = body.GetPosition();
    const glm::quat restedRotation = body.GetRotation();
    EXPECT_NEAR(rested.x, 0.0f, 1e-6f);
    EXPECT_NEAR(glm::dot(restedRotation, bench.GetRotation()), 1.0f, 1e-6f) << "turned onto the bench too";
    RunFrames(10);
    // Equal to the bit over ten frames: at rest the position and rotation are no longer nudged at
    // all.
    EXPECT_EQ(body.GetPosition(), rested);
    EXPECT_EQ(body.GetRotation(), restedRotation);

    bench.GetSceneObject().SetPosition({5.0f, 0.0f, 0.0f});
    RunFrames(1);
    EXPECT_FALSE(sitter.IsResting()) << "the node moved";
    // One twelfth of 5 units is about 0.42, so the pull is back at full strength in the first
    // frame after the move.
    EXPECT_GT(body.GetPosition().x, 0.3f);
    RunFrames(2000);
    EXPECT_TRUE(sitter.IsResting());
    EXPECT_NEAR(body.GetPosition().x, 5.0f, 1e-5f);

    // Now the node stays put and the agent moves, the other of the two changes that must end the
    // rest.
    body.SetPosition({5.0f, 0.0f, 2.0f});
    RunFrames(1);
    EXPECT_FALSE(sitter.IsResting()) << "the agent was moved";
    EXPECT_LT(body.GetPosition().z, 2.0f);
}

TEST_F(NodeAgentTest, PathNoiseAimsOnAHorizontalLineThroughTheNodeAcrossTheSegment) {
    bool sawOffset = false;
    // The offset is drawn at random and a single draw may fall near zero, so several agents walk
    // and only one of them has to show a visible offset.
    for (int i = 0; i < 8; ++i) {
        Node& start = AddNode("Start");
        Node& target = AddNode("Target", {10.0f, 2.0f, 0.0f});
        target.m_HasPathNoise = true;
        target.m_PathNoise = 0.5f;
        target.m_DirectionLerp = 1000.0f;  // the heading is the segment's at once
        Link(start, {&target});
        NodeAgent& agent = Spawn(start, 3.0f);
        // About 3 of some 10 units, so the agent is still under way and its position gives the
        // line it walks on.
        RunFrames(60);
        const glm::vec3 p = agent.GetSceneObject().GetPosition();
        // The aimed point is (10, 2, 10 r) with r in [-0.5, 0.5]: extended to x = 10 the line of walk
        // meets the node's height and stays within the noise across.
        EXPECT_NEAR(p.y / p.x * 10.0f, 2.0f, 1e-3f);
        // Scaling by 10 / p.x extends the line to the target's x. The widest offset is 0.5 of the
        // horizontal length of 10, hence 5.
        EXPECT_LE(std::fabs(p.z / p.x * 10.0f), 5.0f + 1e-3f);
        sawOffset = sawOffset || std::fabs(p.z) > 1e-3f;
    }
    EXPECT_TRUE(sawOffset);
}

// --- Forced paths ---

TEST_F(NodeAgentTest, PathfindFindsTheFirstDepthFirstRouteOverNextsOnly) {
    //   A -> B -> D -> E          D's exit is F; B and C loop back to A.
    //   A -> C -> E
    Node& a = AddNode("A");
    Node& b = AddNode("B");
    Node& c = AddNode("C");
    Node& d = AddNode("D");
    Node& e = AddNode("E");
    Node& f = AddNode("F");
    Link(a, {&b, &c});
    Link(b, {&a, &d});
    Link(c, {&a, &e});
    Link(d, {&e});
    d.m_Exit = &f;

    std::vector<Node*> path;
    ASSERT_TRUE(NodeAgent::Pathfind(&a, &e, path));
    // From A the search enters B first; B's way back to A is skipped as visited, then D leads to
    // E. C is never tried, though A, C, E is shorter. The path leaves out the start and ends with
    // the target.
    EXPECT_EQ(path, (std::vector<Node*>{&b, &d, &e})) << "not the shortest: the first in depth-first order";
    path.clear();
    // This search has to go through every node reachable by nexts, and it ends only because the
    // loops back to A are not entered again.
    EXPECT_FALSE(NodeAgent::Pathfind(&a, &f, path)) << "exits are not followed";
    EXPECT_TRUE(path.empty());
    EXPECT_FALSE(NodeAgent::Pathfind(&e, &a, path)) << "a node without nexts has no successors";
}

TEST_F(NodeAgentTest, AForcedPathIsWalkedThroughLockedAndFullNodesThenEvaluationResumes) {
    Node& start = AddNode("Start");
    Node& choice = AddNode("Choice", {0.1f, 0.0f, 0.0f});
    Node& other = AddNode("Other", {0.1f, 0.0f, 1.0f});
    Node& locked = AddNode("Locked", {0.2f, 0.0f, 0.0f});
    Node& full = AddNode("Full", {0.3f, 0.0f, 0.0f});
    Node& target = AddNode("Target", {0.4f, 0.0f, 0.0f});
    Node& after = AddNode("After", {0.5f, 0.0f, 0.0f});
    Link(start, {&choice});
    Link(choice, {&other, &locked});
    Link(locked, {&full});
    Link(full, {&target});
    Link(target, {&after});
    // Either setting would make an evaluation refuse the node, so getting through both shows that
    // a forced path asks neither.
    locked.m_Locked = true;
    full.m_Capacity = 0;
    for (Node* node : {&other, &locked, &full, &target, &after}) Watch(*node);
    // As a choice node does: the path is given on arrival, before the agent's own evaluation.
    choice.onNodeReached.Add([&](NodeAgent& agent) { EXPECT_TRUE(agent.SetPathTo(&choice, &target)); });

    NodeAgent& agent = Spawn(start);
    ASSERT_TRUE(RunUntil([&] { return agent.GetStatus() == Status::BLOCKED; }));
    // Other is the first next of Choice and open, yet it never appears: the path set in the
    // handler goes before the agent's own choice. After is not on the path, so it comes from an
    // evaluation.
    EXPECT_EQ(journal, (std::vector<std::string>{"targeted Locked", "reached Locked", "passed Locked", "targeted Full",
                                                 "reached Full", "passed Full", "targeted Target", "reached Target",
                                                 "passed Target", "targeted After", "reached After"}))
        << "evaluation resumes once the path is used up";
}

TEST_F(NodeAgentTest, AFailedSearchAndAPlayBothLeaveNoForcedPath) {
    Node& a = AddNode("A");
    Node& b = AddNode("B");
    Node& elsewhere = AddNode("Elsewhere");
    Link(a, {&b});
    NodeAgent& agent = AddAgent();
    ASSERT_TRUE(agent.SetPathTo(&a, &b));
    // No link leads to Elsewhere, and the failed search must also drop the path to B that was set
    // just before.
    EXPECT_FALSE(agent.SetPathTo(&a, &elsewhere));
    EXPECT_TRUE(agent.GetPath().empty());
    // Set again because the failed search emptied it; Play needs a path to clear or the last check
    // would prove nothing.
    ASSERT_TRUE(agent.SetPathTo(&a, &b));
    agent.Play(elsewhere);
    EXPECT_TRUE(agent.GetPath().empty());
}

}  // namespace
