// A material as the scene describes it: a colour and an optional texture. Materials are authored
// records (data/records/materials/), shared read-only by every renderer that names them, so that
// switching one slot of a renderer to another material (a new prestige style) touches no other
// renderer.
#pragma once

#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/data/Record.h"

namespace engine {

class Material : public Record {
    ENGINE_RECORD(Material)
public:
    void Reflect(Reflector& r) override {
        r.Field("m_Color", m_Color);
        r.Field("m_Texture", m_Texture);
    }

    // Refuses a texture name that could lead outside the data folder.
    void Validate(std::string_view file) const override;

    const glm::vec4& GetColor() const { return m_Color; }
    bool HasTexture() const { return !m_Texture.empty(); }
    const std::string& GetTexture() const { return m_Texture; }

private:
    glm::vec4 m_Color{1.0f};  // RGBA, 0..1; multiplies the texture when there is one
    // An image under the data folder ("textures/wood.png"); empty for the plain colour.
    std::string m_Texture;
};

}  // namespace engine
