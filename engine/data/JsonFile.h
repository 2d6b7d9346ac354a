// Reading one authored JSON file from disk. Used by the scene, template and record loaders, so that a
// missing file or a syntax error reads the same everywhere: file, line and column.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <typeinfo>

#include <nlohmann/json.hpp>

namespace engine {

// How deep objects and arrays may nest in one data file. A scene object's children sit two levels
// below it ({"children": [{...}]}), so this allows objects nested about 60 deep.
inline constexpr size_t c_MaxJsonDepth = 128;

// Throws DataError naming `displayName` when the file cannot be read, is not valid JSON, nests deeper
// than c_MaxJsonDepth or holds a number too large for a double.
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
