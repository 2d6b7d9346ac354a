// The graph fixture with the road's pieces: agent templates outside the scene (cars, VIP cars,
// passengers), a registry, and spawn journals.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "GraphFixture.h"
#include "engine/core/SceneObject.h"
#include "game/agents/AgentManager.h"
#include "game/agents/NodeAgent.h"

namespace testsupport {

class RoadFixture : public GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        registry = &GetScene().CreateObject("Managers").AddComponent<game::AgentManager>();
    }

    // A template agent, as the data would author it: types 0 for cars and 1 for people.
    game::NodeAgent& AddTemplate(const std::string& name, int32_t level, int32_t type = 0, float speed = 10.0f) {
        std::unique_ptr<engine::SceneObject> prototype = engine::SceneObject::CreatePrototype(name);
        if (type == 0) prototype->SetTag("Car");
        auto& agent = prototype->AddComponent<game::NodeAgent>();
        agent.m_AgentLevel = level;
        agent.m_AgentType = type;
        agent.m_Speed = speed;
        m_Templates.push_back(std::move(prototype));
        return agent;
    }

    game::AgentManager* registry = nullptr;

private:
    std::vector<std::unique_ptr<engine::SceneObject>> m_Templates;
};

}  // namespace testsupport
