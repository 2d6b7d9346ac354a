// Layers sort scene objects for ray casts: a layer is a small number on the object (0..31), a mask a
// bit per layer. The names are the engine's fixed list, so data and code name them alike.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

struct LayerMask {
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kUI = 5;
    // What the player can tap in the world: venues, bonus pick-ups.
    static constexpr int kClickable = 8;

    // -1 for a name not in the list.
    static int NameToLayer(std::string_view name);
    static constexpr uint32_t Of(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
    static constexpr uint32_t kEverything = ~0u;
};

}  // namespace engine
