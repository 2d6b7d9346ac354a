// The venue that owns the road's generators (the parking, on the venues floor above), as the agent
// registry reads them to pause, resume and draw cars from them.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/agents/NodeGenerator.h"

namespace game {

class GeneratorHost {
public:
    virtual const std::vector<engine::Ref<NodeGenerator>>& GetGenerators() const = 0;

protected:
    ~GeneratorHost() = default;
};

}  // namespace game
