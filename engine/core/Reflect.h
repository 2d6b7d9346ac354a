// A component lists its authored fields once, in Reflect(Reflector&), and every tool that needs them
// walks that list: the scene and template loader sets them from JSON, the template copier remaps the
// references that point inside a template, the debug console shows them.
//
//     void Reflect(engine::Reflector& r) override {
//         r.Field("m_FadeInDuration", m_FadeInDuration);
//         r.Field("m_Group", m_Group);   // a Ref<UIGroup>
//     }
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Object.h"

namespace engine {

class Reflector;

// What a reference field accepts, so a loader can refuse a reference to the wrong kind of thing.
struct RefTarget {
    const std::type_info* type;
    bool (*accepts)(Object*);
    template <class T>
    static RefTarget Of() {
        return {&typeid(T), [](Object* object) { return dynamic_cast<T*>(object) != nullptr; }};
    }
};

// A list field seen without its element type.
class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual size_t Size() const = 0;
    virtual void Resize(size_t size) = 0;
    // Reflects element i as a field called `name` (the loader passes its JSON path).
    virtual void Element(size_t index, Reflector& reflector, std::string_view name) = 0;
};

// A nested plain record (a struct with its own Reflect) seen without its type.
class StructAccess {
public:
    virtual ~StructAccess() = default;
    virtual void Reflect(Reflector& reflector) = 0;
};

template <class T>
concept Reflectable = requires(T& value, Reflector& reflector) {
    value.Reflect(reflector);
};

class Reflector {
public:
    virtual ~Reflector() = default;

    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, int32_t& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, double& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    virtual void Field(std::string_view name, glm::vec2& value) = 0;
    virtual void Field(std::string_view name, glm::vec3& value) = 0;
    virtual void Field(std::string_view name, glm::vec4& value) = 0;
    virtual void Field(std::string_view name, glm::quat& value) = 0;
    virtual void Reference(std::string_view name, RefBase& ref, const RefTarget& target) = 0;
    virtual void List(std::string_view name, ListAccess& list) = 0;
    virtual void Struct(std::string_view name, StructAccess& value) = 0;

    // Enumerations are authored as their integer value.
    template <class E>
    requires std::is_enum_v<E>
    void Field(std::string_view name, E& value) {
        auto number = static_cast<int32_t>(value);
        Field(name, number);
        value = static_cast<E>(number);
    }

    template <class T>
    void Field(std::string_view name, Ref<T>& ref) {
        Reference(name, ref, RefTarget::Of<T>());
    }

    template <class T>
    void Field(std::string_view name, std::vector<T>& values) {
        VectorAccess<T> access(values);
        List(name, access);
    }

    template <Reflectable T>
    void Field(std::string_view name, T& value) {
        StructOf<T> access(value);
        Struct(name, access);
    }

private:
    template <class T>
    class VectorAccess final : public ListAccess {
    public:
        explicit VectorAccess(std::vector<T>& values) : m_Values(values) {}
        size_t Size() const override { return m_Values.size(); }
        void Resize(size_t size) override { m_Values.resize(size); }
        void Element(size_t index, Reflector& reflector, std::string_view name) override {
            if constexpr (std::is_same_v<T, bool>) {
                bool value = m_Values[index];
                reflector.Field(name, value);
                m_Values[index] = value;
            } else {
                reflector.Field(name, m_Values[index]);
            }
        }

    private:
        std::vector<T>& m_Values;
    };

    template <class T>
    class StructOf final : public StructAccess {
    public:
        explicit StructOf(T& value) : m_Value(value) {}
        void Reflect(Reflector& reflector) override { m_Value.Reflect(reflector); }

    private:
        T& m_Value;
    };
};

// A reflector that ignores everything; tools derive from it and override what they care about.
class NullReflector : public Reflector {
public:
    void Field(std::string_view, bool&) override {}
    void Field(std::string_view, int32_t&) override {}
    void Field(std::string_view, float&) override {}
    void Field(std::string_view, double&) override {}
    void Field(std::string_view, std::string&) override {}
    void Field(std::string_view, glm::vec2&) override {}
    void Field(std::string_view, glm::vec3&) override {}
    void Field(std::string_view, glm::vec4&) override {}
    void Field(std::string_view, glm::quat&) override {}
    void Reference(std::string_view, RefBase&, const RefTarget&) override {}
    void List(std::string_view name, ListAccess& list) override;
    void Struct(std::string_view, StructAccess& value) override { value.Reflect(*this); }
    using Reflector::Field;
};

inline void NullReflector::List(std::string_view name, ListAccess& list) {
    for (size_t i = 0; i < list.Size(); ++i) list.Element(i, *this, name);
}

}  // namespace engine
