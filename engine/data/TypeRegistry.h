// Type name → factory, for the kinds of things data files create by name: components in scene and
// template files (ComponentRegistry), records in record files (RecordRegistry). Game code registers
// its types once at start; loaders look them up by the name written in the file.
#pragma once

#include <cassert>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

template <class Base>
class TypeRegistry {
public:
    // T names itself with T::kTypeName. Registering a name twice is a programming error.
    template <class T>
    void Register() {
        static_assert(std::is_base_of_v<Base, T> && std::is_default_constructible_v<T>);
        const bool isNew = m_Factories.try_emplace(std::string(T::kTypeName), &Make<T>).second;
        assert(isNew && "type registered twice");
        (void)isNew;
    }

    bool Has(std::string_view typeName) const { return m_Factories.find(typeName) != m_Factories.end(); }

    // A new default instance, or nullptr for a name nobody registered.
    std::unique_ptr<Base> Create(std::string_view typeName) const {
        const auto found = m_Factories.find(typeName);
        return found == m_Factories.end() ? nullptr : found->second();
    }

    // Sorted, for error messages that list what would have been accepted.
    std::vector<std::string> GetTypeNames() const {
        std::vector<std::string> names;
        for (const auto& [name, factory] : m_Factories) names.push_back(name);
        return names;
    }

private:
    using Factory = std::unique_ptr<Base> (*)();

    template <class T>
    static std::unique_ptr<Base> Make() {
        return std::make_unique<T>();
    }

    std::map<std::string, Factory, std::less<>> m_Factories;
};

}  // namespace engine
