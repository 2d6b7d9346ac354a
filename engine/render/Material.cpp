/*
 * Checks a material's texture path, throwing a DataError that names the file and field; an empty
 * path passes, meaning plain colour.
 */
#include "engine/render/Material.h"

#include "engine/data/DataError.h"
#include "engine/data/DataPath.h"

namespace engine {

void Material::Validate(std::string_view file) const {
    if (m_Texture.empty()) return;
    if (!IsPlainRelative(m_Texture)) {
        throw DataError(std::string(file), JsonPath() / "m_Texture",
                        "a texture is a path inside the data folder, such as \"textures/wood.png\"");
    }
}

}  // namespace engine
