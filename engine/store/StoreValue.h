// One value of the save store and its kind. The store, its backends and the tools that list a save
// share these; game code only sees them through Store::KindOf.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// In the order of StoreValue's alternatives, so that a value's index is its kind.
enum class StoreKind { Int, Float, String, Double };

using StoreValue = std::variant<int32_t, float, std::string, double>;

// Every key with its value; transparent so lookups by string_view need no temporary string.
using StoreValues = std::map<std::string, StoreValue, std::less<>>;

inline StoreKind KindOf(const StoreValue& value) {
    return static_cast<StoreKind>(value.index());
}

inline std::string_view KindName(StoreKind kind) {
    switch (kind) {
        case StoreKind::Int:
            return "int";
        case StoreKind::Float:
            return "float";
        case StoreKind::String:
            return "string";
        case StoreKind::Double:
            return "double";
    }
    return "?";
}

}  // namespace engine
