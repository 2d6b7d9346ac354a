// Every component and record type the game's data files may name, registered in one place so that a
// scene or template file can create them by "type".
#pragma once

#include "engine/data/ComponentRegistry.h"
#include "engine/data/RecordRegistry.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry);
void RegisterGameRecords(engine::RecordRegistry& registry);

}  // namespace game
