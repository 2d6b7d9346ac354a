#include "engine/platform/ExecutableFolder.h"

#include <SDL.h>

namespace engine::platform {

std::optional<std::filesystem::path> ExecutableFolder() {
    // SDL needs no SDL_Init for this, so the headless tools ask it too.
    char* base = SDL_GetBasePath();
    if (!base) return std::nullopt;
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
}

}  // namespace engine::platform
