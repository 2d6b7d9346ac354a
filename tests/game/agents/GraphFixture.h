// A scene built in code for the tests of the waypoint graph: nodes on their own objects, agents
// placed on them, and a journal of the node and agent events in the order they fired.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/agents/Node.h"
#include "game/agents/NodeAgent.h"
#include "support/EngineFixture.h"

namespace testsupport {

class GraphFixture : public EngineFixture {
protected:
    template <class T = game::Node>
    T& AddNode(const std::string& name, const glm::vec3& position = glm::vec3(0.0f)) {
        engine::SceneObject& object = GetScene().CreateObject(name);
        object.SetPosition(position);
        return object.AddComponent<T>();
    }

    static void Link(game::Node& from, std::initializer_list<game::Node*> nexts) {
        for (game::Node* next : nexts) from.m_Nexts.emplace_back(next);
    }

    // An agent standing at `position`, not yet on the graph.
    game::NodeAgent& AddAgent(const glm::vec3& position = glm::vec3(0.0f), float speed = 5.0f) {
        engine::SceneObject& object = GetScene().CreateObject("Agent " + std::to_string(++m_AgentCount));
        object.SetPosition(position);
        auto& agent = object.AddComponent<game::NodeAgent>();
        agent.m_Speed = speed;
        return agent;
    }

    // An agent standing on `node` and played from it.
    // Lists `count` agents of `type` on `node`, as agents on their way there would be.
    void List(game::Node& node, int count, int type = 0) {
        for (int i = 0; i < count; ++i) {
            game::NodeAgent& agent = AddAgent();
            agent.m_AgentType = type;
            node.EnterSegment(agent);
        }
    }

    game::NodeAgent& Spawn(game::Node& node, float speed = 5.0f) {
        game::NodeAgent& agent = AddAgent(node.GetPosition(), speed);
        agent.Play(node);
        return agent;
    }

    // Journal lines: "targeted B", "reached B", "passed B" and, for watched agents, "walk", "block B".
    void Watch(game::Node& node) {
        const std::string name = node.GetSceneObject().GetName();
        node.onNodeTargeted.Add([this, name](game::NodeAgent&) { journal.push_back("targeted " + name); });
        node.onNodeReached.Add([this, name](game::NodeAgent&) { journal.push_back("reached " + name); });
        node.onNodePassed.Add([this, name](game::NodeAgent&) { journal.push_back("passed " + name); });
    }
    void Watch(game::NodeAgent& agent) {
        agent.OnWalk.Add([this] { journal.push_back("walk"); });
        agent.OnBlock.Add([this](game::Node* node) {
            journal.push_back("block " + (node ? node->GetSceneObject().GetName() : std::string("none")));
        });
    }
    int JournalCount(const std::string& line) const {
        int count = 0;
        for (const std::string& entry : journal) count += entry == line;
        return count;
    }

    // Frames of 1/60 s until `seconds` more of scaled time have passed.
    void RunSeconds(double seconds) {
        const double until = engine::Time::TimeSinceStart() + seconds;
        while (engine::Time::TimeSinceStart() + 1e-9 < until) RunFrames(1);
    }
    // Frames until `condition` holds; false when it did not within `maxFrames`.
    template <class Condition>
    bool RunUntil(Condition condition, int maxFrames = 6000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            RunFrames(1);
        }
        return condition();
    }

    static constexpr float kStep = 1.0f / 60.0f;
    std::vector<std::string> journal;

private:
    int m_AgentCount = 0;
};

}  // namespace testsupport
