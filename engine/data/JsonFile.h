// Reading one authored JSON file from disk. Used by the scene, template and record loaders, so that a
// missing file or a syntax error reads the same everywhere: file, line and column.
#pragma once

#include <filesystem>
#include <string>
#include <typeinfo>

#include <nlohmann/json.hpp>

namespace engine {

// Throws DataError naming `displayName` when the file cannot be read or is not valid JSON.
nlohmann::json ReadJsonFile(const std::filesystem::path& file, const std::string& displayName);

// The same for text already in memory (tests, tools).
nlohmann::json ParseJsonText(const std::string& text, const std::string& displayName);

// The value of `key` in a file that must be an object holding that key alone; otherwise a DataError
// naming the file, the key at fault and `shape`, the file's expected form.
const nlohmann::json& SoleKey(const nlohmann::json& json, const std::string& key, const std::string& shape,
                              const std::string& displayName);

// "an object", "an array", "a string"... for messages about what a value should have been.
std::string DescribeJsonType(const nlohmann::json& value);

// "ParkingSlot" rather than "N4game11ParkingSlotE", for messages about what a reference field takes.
std::string ReadableTypeName(const std::type_info& type);

}  // namespace engine
