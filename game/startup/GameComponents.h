// Every component and record type the game's data files may name, registered in one place so that a
// scene or template file can create them by "type".
#pragma once

#include <filesystem>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/RecordLibrary.h"
#include "engine/data/RecordRegistry.h"
#include "engine/data/TemplateLibrary.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry);
void RegisterGameRecords(engine::RecordRegistry& registry);

// What reads a game data folder: the game's types, its records (under records/, folders of them
// under resources/) and its templates, whose fields may name those records.
struct GameLibraries {
    explicit GameLibraries(const std::filesystem::path& dataDir);
    GameLibraries(const GameLibraries&) = delete;
    GameLibraries& operator=(const GameLibraries&) = delete;

    engine::ComponentRegistry components;
    engine::RecordRegistry recordTypes;
    engine::RecordLibrary records;
    engine::TemplateLibrary templates;  // declared last: it goes first
};

}  // namespace game
