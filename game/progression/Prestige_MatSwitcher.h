// Gives parts of the building the look of the prestige level: each entry lists one material per
// level and the renderers whose slot m_MatIndex takes it. Applied once, when the component is
// created; a level past the last material keeps the last one.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Record.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class Prestige_MatSwitcher : public engine::Component {
    ENGINE_COMPONENT(Prestige_MatSwitcher)
public:
    struct MatSwitcher {
        std::vector<engine::RecordRef<engine::Material>> m_Mats;  // index = prestige level
        std::vector<engine::Ref<engine::MeshRenderer>> m_Renderers;
        int32_t m_MatIndex = 0;  // the material slot switched on each renderer

        void Reflect(engine::Reflector& r) {
            r.Field("m_Mats", m_Mats);
            r.Field("m_Renderers", m_Renderers);
            r.Field("m_MatIndex", m_MatIndex);
        }
    };

    void Reflect(engine::Reflector& r) override { r.Field("m_MatSwitchers", m_MatSwitchers); }

    void Awake() override;

    const std::vector<MatSwitcher>& GetMatSwitchers() const { return m_MatSwitchers; }

private:
    std::vector<MatSwitcher> m_MatSwitchers;
};

}  // namespace game
