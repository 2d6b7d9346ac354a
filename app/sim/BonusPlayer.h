// How the simulator meets the bonuses: it counts every timed offer that appears, per bonus, and with
// --bonuses accept it plays them as a player who takes everything: it taps each offer's button as it
// appears, accepts the popup once it has faded in, and takes a stackable portion whenever none is
// running (the entry, accept, then the close button). Every tap goes through the buttons' pointer
// handlers; a frame on which nothing changes allocates nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/progression/Bonus.h"

namespace app {

class BonusPlayer {
public:
    struct Offer {
        std::string tag;
        std::string kind;  // the bonus's component type: "SpeedUpBonus"
        int64_t seen = 0;
        int64_t accepted = 0;
        std::vector<double> shownSeconds;  // real seconds since Begin at which the offer appeared
        double activeSeconds = 0.0;        // real seconds its reward ran
    };

    // `accepts`: take every offer, else only watch.
    explicit BonusPlayer(bool accepts);

    // Once the game scene has had its first frame.
    void Begin();
    // After every frame.
    void OnFrame();

    const std::vector<Offer>& GetOffers() const { return m_Offers; }
    int64_t GetStackPortions() const { return m_StackPortions; }

private:
    struct Watched {
        engine::Ref<game::Bonus> bonus;
        game::Bonus::EState lastState;
    };
    void Count();
    void Play();
    // Follows the bonuses of a reloaded scene (after a prestige), by tag.
    void Rewatch();

    bool m_Accepts;
    double m_BeginSeconds = 0.0;  // real time
    std::vector<Watched> m_Watched;
    std::vector<Offer> m_Offers;  // in the manager's order, like m_Watched
    int64_t m_StackPortions = 0;
    // A stackable portion was accepted and the popup waits to be closed.
    bool m_ClosesStack = false;
};

}  // namespace app
