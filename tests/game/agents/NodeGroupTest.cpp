/*
 * Checks how a group node gets its capacity and count by summing over two member lists, and how
 * those sums decide whether it can be targeted. Locked members add nothing, and the group's own
 * values enter only through two include flags. No frames run: the tests set fields and list agents
 * directly, then query the group.
 */
#include <vector>

#include <gtest/gtest.h>

#include "GraphFixture.h"
#include "game/agents/NodeGroup.h"

namespace {

using game::Node;
using game::NodeGroup;

class NodeGroupTest : public testsupport::GraphFixture {};

struct CapacityCase {
    const char* name;
    bool isFirstLocked;
    bool isSecondLocked;
    bool includeSelf;
    int ownCapacity;
    int expected;
};

TEST_F(NodeGroupTest, CapacityIsTheSumOverUnlockedMembersAndOptionallyItself) {
    // Members hold 2 and 3. With the second locked and the group's own 1 included, the sum is 2 +
    // 1 = 3. An included own capacity of -1 means unlimited and must come back as -1, not be added
    // as a number.
    const std::vector<CapacityCase> cases = {
        {"both members", false, false, false, 7, 5},
        {"the first locked", true, false, false, 7, 3},
        {"the second locked", false, true, false, 7, 2},
        {"itself included", false, true, true, 1, 3},
        {"itself unlimited, included", true, true, true, -1, -1},
    };
    for (const CapacityCase& c : cases) {
        SCOPED_TRACE(c.name);
        NodeGroup& group = AddNode<NodeGroup>("Group");
        Node& first = AddNode("First");
        Node& second = AddNode("Second");
        first.m_Capacity = 2;
        second.m_Capacity = 3;
        first.m_Locked = c.isFirstLocked;
        second.m_Locked = c.isSecondLocked;
        group.m_CapacityGroup = {&first, &second};
        group.m_IncludeSelfInCapacity = c.includeSelf;
        group.m_Capacity = c.ownCapacity;
        EXPECT_EQ(group.GetCapacity(), c.expected);
    }
}

TEST_F(NodeGroupTest, CountSumsTheMembersOwnCountsAndOptionallyEveryAgentOnItself) {
    NodeGroup& group = AddNode<NodeGroup>("Group");
    Node& filtered = AddNode("Filtered");
    filtered.m_AgentTypeForCount = 1;
    Node& locked = AddNode("Locked");
    locked.m_Locked = true;
    List(filtered, 2, 0);
    List(filtered, 1, 1);
    List(locked, 4);
    List(group, 2, 0);
    group.m_CountGroup = {&filtered, &locked};
    group.m_AgentTypeForCount = 1;  // does not apply to the group's own agents
    // The filter of 1 keeps one of the three agents on Filtered, and Locked's four are left out.
    EXPECT_EQ(group.GetCount(), 1) << "members apply their own filters; locked ones add nothing";
    group.m_IncludeSelfInCount = true;
    // The group's own two agents are now added to the 1 from the members, although their type 0
    // does not match the group's filter.
    EXPECT_EQ(group.GetCount(), 3);
}

TEST_F(NodeGroupTest, OnlyTheSumsDecideWhetherTheGroupCanBeTargeted) {
    NodeGroup& entry = AddNode<NodeGroup>("Entry");
    Node& place = AddNode("Place");
    place.m_Capacity = 1;
    EXPECT_FALSE(entry.CanBeTargeted()) << "own capacity -1 and no members: capacity 0, not unlimited";
    entry.m_CapacityGroup = {&place};
    entry.m_CountGroup = {&place};
    EXPECT_TRUE(entry.CanBeTargeted());
    List(place, 1);
    // One agent against a capacity sum of 1: the count has to stay below the capacity, so equality
    // already closes the group.
    EXPECT_FALSE(entry.CanBeTargeted());
    List(entry, 5);
    place.m_Capacity = 2;
    EXPECT_TRUE(entry.CanBeTargeted()) << "its own agents count only when asked to";
    entry.m_Locked = true;
    EXPECT_FALSE(entry.CanBeTargeted());
}

}  // namespace
