#include "engine/platform/DeviceMemory.h"

#include <SDL.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace engine::platform {

int ReadSystemMemoryMB() {
    return SDL_GetSystemRAM();
}

int ReadGraphicsMemoryMB() {
    // The kernel's DRM cards list their VRAM in bytes when the driver knows it.
    for (int card = 0; card < 8; ++card) {
        std::ifstream file("/sys/class/drm/card" + std::to_string(card) + "/device/mem_info_vram_total");
        uint64_t bytes = 0;
        if (file >> bytes && bytes > 0) return static_cast<int>(bytes / (1024 * 1024));
    }
    return 0;
}

}  // namespace engine::platform
