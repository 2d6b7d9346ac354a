/*
 * Loads images by name from the data folder into GL textures and remembers every outcome, good or
 * bad. Get looks the name up first; on a miss it resolves the path, decodes the file and uploads
 * it, and either way stores an entry whose zero id means failure. Loading happens inside Get, so a
 * GL context must be current there, and also when the cache is destroyed.
 */
#include "engine/platform/TextureCache.h"

#include <memory>
#include <stdexcept>

#include "engine/platform/Gl.h"

#include <stb_image.h>

#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "engine/data/DataPath.h"

namespace engine::platform {

namespace {

struct StbiFree {
    void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
};

// Rows go up in their file order, so v = 0 is the top of the picture wherever it is drawn.
Texture Upload(const unsigned char* rgba, int width, int height) {
    Texture texture{0, width, height};
    glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    // The decoded rows are packed without padding. This setting belongs to the context and stays
    // in force after the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glGenerateMipmap(GL_TEXTURE_2D);
    // Posters and screens are seen small and at a slant from the camera: mipmaps keep them calm.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps filtering at an edge from blending in the opposite side of the picture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

}  // namespace

TextureCache::TextureCache(std::filesystem::path dataFolder) : m_DataFolder(std::move(dataFolder)) {}

TextureCache::~TextureCache() {
    // Failed entries hold id 0, which glDeleteTextures ignores.
    for (const auto& [name, texture] : m_Textures) glDeleteTextures(1, &texture.id);
}

const Texture* TextureCache::Get(std::string_view name) {
    if (name.empty()) return nullptr;
    auto found = m_Textures.find(name);
    if (found == m_Textures.end()) {
        Texture texture;
        try {
            const auto file = FindInsideRoot(m_DataFolder, name, "", DataSite{});
            if (!file) throw std::runtime_error("no such file in " + m_DataFolder.string());
            int width = 0, height = 0, channels = 0;
            // The final 4 makes stb_image deliver RGBA whatever the file holds, matching the
            // format Upload passes to GL.
            const std::unique_ptr<unsigned char, StbiFree> pixels(
                stbi_load(file->string().c_str(), &width, &height, &channels, 4));
            if (!pixels) throw std::runtime_error(std::string("cannot decode it: ") + stbi_failure_reason());
            texture = Upload(pixels.get(), width, height);
        } catch (const DataError& error) {
            Log::Error("Renderer: the image " + std::string(name) + " is not drawn: " + error.GetReason());
        } catch (const std::runtime_error& error) {
            Log::Error("Renderer: the image " + std::string(name) + " is not drawn: " + error.what());
        }
        // Reached after a failure too, with the texture still at id 0.
        found = m_Textures.emplace(std::string(name), texture).first;
    }
    // Entries are not erased and an unordered_map keeps its elements in place when it grows, so
    // the pointer stays valid as long as the cache.
    return found->second.id ? &found->second : nullptr;
}

}  // namespace engine::platform
