// How the simulator meets the missions: a player who claims every mission as soon as it is done,
// through the claim button of its panel entry, and notes which mission it was and when. A prestige
// starts the missions again, so the same mission may be claimed once per prestige level. A frame
// on which no mission can be claimed allocates nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

class MissionPlayer {
public:
    struct Claim {
        int index = 0;          // in the authored list
        int prestigeLevel = 0;  // of the run it was claimed in
        double playSeconds = 0.0;
        double reward = 0.0;
        std::string description;  // the text's localisation key
    };

    // `isClaiming`: claim what is done, else leave the missions alone. `playStartSeconds` is the real
    // time the run's play time counts from.
    MissionPlayer(bool isClaiming, double playStartSeconds);

    // After every frame.
    void OnFrame();

    const std::vector<Claim>& GetClaims() const { return m_Claims; }

private:
    bool m_IsClaiming;
    double m_PlayStartSeconds;
    std::vector<Claim> m_Claims;
};

}  // namespace app
