// How the simulator plays: a strategy acts after every frame through the entry points a player uses
// (a panel's buy button, later room buttons, popups, prestige). Strategies are small and named; the
// command line picks one by name. A strategy allocates nothing on a frame where it does nothing, so
// the simulator measures the game and not itself.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace app {

class Strategy {
public:
    virtual ~Strategy() = default;

    // Once the game scene has had its first frame, before the first simulated frame.
    virtual void Begin() {}
    // Before every simulated frame: where a strategy that taps feeds the input of that frame.
    virtual void BeforeFrame() {}
    // After every simulated frame.
    virtual void OnFrame() = 0;

    // The names --strategy accepts, the default first.
    static const std::vector<std::string_view>& Names();
    // nullptr for a name that is not one of Names().
    static std::unique_ptr<Strategy> Make(std::string_view name);
};

}  // namespace app
