#include "app/sim/Strategy.h"

#include "app/sim/CheapestStrategy.h"
#include "app/sim/GreedyStrategy.h"

namespace app {

namespace {

// "none": the game left to itself, to measure what a venue earns untouched (and the game's speed).
class IdleStrategy : public Strategy {
public:
    void OnFrame() override {}
};

}  // namespace

const std::vector<std::string_view>& Strategy::Names() {
    static const std::vector<std::string_view> names = {"cheapest", "greedy", "none"};
    return names;
}

std::unique_ptr<Strategy> Strategy::Make(std::string_view name) {
    if (name == "cheapest") return std::make_unique<CheapestStrategy>();
    if (name == "greedy") return std::make_unique<GreedyStrategy>();
    if (name == "none") return std::make_unique<IdleStrategy>();
    return nullptr;
}

}  // namespace app
