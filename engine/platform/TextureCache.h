// The images of the data folder as GL textures, loaded the first time something names them (a
// material, an interface image, a clip's still, the sprite atlas) and kept for the renderer's life.
// A name that cannot be used (missing, undecodable, or leading outside the folder) is logged once,
// naming the image and the reason, and the thing that named it draws without it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::platform {

struct Texture {
    unsigned id = 0;
    int width = 0;
    int height = 0;
};

class TextureCache {
public:
    explicit TextureCache(std::filesystem::path dataFolder);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of the image `name` under the data folder ("textures/clips/film_0.png"), or nullptr.
    const Texture* Get(std::string_view name);

private:
    // Looked up by the names' own views every frame, without copying them into strings.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::filesystem::path m_DataFolder;
    // Failed names stay as an empty texture so they are read, and logged, once.
    std::unordered_map<std::string, Texture, NameHash, std::equal_to<>> m_Textures;
};

}  // namespace engine::platform
