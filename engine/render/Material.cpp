#include "engine/render/Material.h"

#include <filesystem>

#include "engine/data/DataError.h"

namespace engine {

void Material::Validate(std::string_view file) const {
    if (m_Texture.empty()) return;
    const std::filesystem::path texture(m_Texture);
    bool isInside = texture.is_relative() && !texture.has_root_name();
    for (const auto& segment : texture) isInside = isInside && segment != "..";
    if (!isInside) {
        throw DataError(std::string(file), JsonPath() / "m_Texture",
                        "a texture is a path inside the data folder, such as \"textures/wood.png\"");
    }
}

}  // namespace engine
