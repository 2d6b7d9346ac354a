// One level of the prestige ladder, authored in data/records/prestige/: what reaching it costs, the
// income multiplier it gives, the localisation key of its name and the picture of its card. The
// list index is the level.
#pragma once

#include <string>

#include "engine/data/Record.h"

namespace game {

class PrestigeData : public engine::Record {
    ENGINE_RECORD(PrestigeData)
public:
    void Reflect(engine::Reflector& r) override {
        r.Field("m_Price", m_Price, c_PriceRange);
        r.Field("m_Multiplier", m_Multiplier, c_MultiplierRange);
        r.Field("m_Title", m_Title);
        r.Field("m_Icon", m_Icon);
    }

    // Level 0 is where a player starts, never bought: its price may be 0, every other one must be
    // above (PrestigeManager refuses a free one). A multiplier below 1 would lower the income (below
    // 0, make it negative): a prestige only ever raises it.
    static constexpr engine::Range<double> c_PriceRange{0.0, 1e300};
    static constexpr engine::Range<float> c_MultiplierRange{1.0f, 1000.0f};

    // Price of reaching this level from the one below; level 0 has nothing to pay.
    double m_Price = 0.0;
    // Income multiplier while this is the current level.
    float m_Multiplier = 1.0f;
    std::string m_Title;
    // The card's picture: an image under the data folder ("textures/ui/prestige_1.png").
    std::string m_Icon;
};

}  // namespace game
