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
        r.Field("m_Price", m_Price);
        r.Field("m_Multiplier", m_Multiplier);
        r.Field("m_Title", m_Title);
        r.Field("m_Icon", m_Icon);
    }

    // Price of reaching this level from the one below; level 0 has nothing to pay.
    double m_Price = 0.0;
    // Income multiplier while this is the current level.
    float m_Multiplier = 1.0f;
    std::string m_Title;
    // The card's picture: an image under the data folder ("textures/ui/prestige_1.png").
    std::string m_Icon;
};

}  // namespace game
