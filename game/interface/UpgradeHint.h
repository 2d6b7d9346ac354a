// A small arrow over a venue that bobs while one of its upgrades is affordable, so a player knows
// where a tap buys something. It follows the balance (read each frame, no text built) against the
// cheapest next level of the venue's open tracks, found again after every spending and every few
// seconds (a room that opens, a level bought elsewhere). A venue that is not open shows none.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace game {

class Zone;

class UpgradeHint : public engine::Component {
    ENGINE_COMPONENT(UpgradeHint)
public:
    static constexpr double c_RecheckRealSeconds = 5.0;

    void Reflect(engine::Reflector& r) override {
        r.Field("m_Zone", m_Zone);
        r.Field("m_Arrow", m_Arrow);
        r.Field("m_BobHeight", m_BobHeight);
        r.Field("m_BobSeconds", m_BobSeconds);
    }

    void Start() override;
    void Update() override;

    bool IsShown() const;

private:
    // The cheapest next level among the zone's open tracks below their maximum; none when closed.
    void FindCheapest();

    engine::Ref<Zone> m_Zone;
    engine::Ref<engine::SceneObject> m_Arrow;
    float m_BobHeight = 0.3f;  // world units up and down
    float m_BobSeconds = 1.2f;

    glm::vec3 m_ArrowRest{0.0f};
    bool m_HasCheapest = false;
    double m_CheapestPrice = 0.0;
    double m_LastBalance = 0.0;
    double m_CheckedAt = -1e9;  // real seconds
};

}  // namespace game
