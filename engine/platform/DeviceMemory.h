// The machine's memory sizes, for engine::DeviceInfo: what the game's quality profile is chosen from.
#pragma once

namespace engine::platform {

// The system's memory in MB, as SDL reports it.
int ReadSystemMemoryMB();
// Dedicated graphics memory in MB where the system says (an amdgpu card's VRAM); 0 when it does not
// (shared memory, a software renderer, another driver).
int ReadGraphicsMemoryMB();

}  // namespace engine::platform
