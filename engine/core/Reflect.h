// A component lists its authored fields once, in Reflect(Reflector&), and every tool that needs them
// walks that list: the scene and template loader sets them from JSON, the template copier remaps the
// references that point inside a template, the debug console shows them.
//
//     void Reflect(engine::Reflector& r) override {
//         r.Field("m_FadeInDuration", m_FadeInDuration);
//         r.Field("m_Group", m_Group);   // a Ref<UIGroup>
//         r.Field("m_Capacity", m_Capacity, engine::Range<int32_t>{0, 1000});
//     }
//
// A number that only makes sense within bounds names its Range, and an enumeration lists its values
// with ENGINE_ENUM_VALUES beside its declaration: loaders refuse anything else at load, so no authored
// value reaches the game that the code was not written for.
#pragma once

#include <concepts>
#include <cstdint>
#include <span>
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

// The closed interval a number field accepts.
template <class T>
struct Range {
    T min;
    T max;
    bool Contains(T value) const { return value >= min && value <= max; }
};

// One value of an authored enumeration, with the name data may write instead of the number.
struct EnumValue {
    std::string_view name;
    int32_t value;
    template <class E>
    requires std::is_enum_v<E>
    constexpr EnumValue(std::string_view valueName, E enumValue)
        : name(valueName), value(static_cast<int32_t>(enumValue)) {}
};

// Lists the values of enumeration `Enum` for the reflectors, as a hidden friend found through the
// enumeration's own type: inside the class that declares a nested enumeration, or at namespace scope
// (outside any class) with ENGINE_ENUM_VALUES_AT_NAMESPACE.
//     enum class Evaluation : int32_t { MIN_COUNT = 0, RANDOM = 1 };
//     ENGINE_ENUM_VALUES(Evaluation, {"MIN_COUNT", Evaluation::MIN_COUNT}, {"RANDOM", Evaluation::RANDOM})
#define ENGINE_ENUM_VALUES(Enum, ...)                                    \
    friend std::span<const ::engine::EnumValue> EngineEnumValues(Enum) { \
        static constexpr ::engine::EnumValue kValues[] = {__VA_ARGS__};  \
        return kValues;                                                  \
    }
#define ENGINE_ENUM_VALUES_AT_NAMESPACE(Enum, ...)                       \
    inline std::span<const ::engine::EnumValue> EngineEnumValues(Enum) { \
        static constexpr ::engine::EnumValue kValues[] = {__VA_ARGS__};  \
        return kValues;                                                  \
    }

template <class E>
concept AuthoredEnum = std::is_enum_v<E> && requires(E value) {
    { EngineEnumValues(value) } -> std::same_as<std::span<const EnumValue>>;
};

// The listed values of an authored enumeration.
template <AuthoredEnum E>
std::span<const EnumValue> EnumValuesOf() {
    return EngineEnumValues(E{});
}

// The listed name of `value`, or "" for a value outside the list.
template <AuthoredEnum E>
std::string_view EnumNameOf(E value) {
    for (const EnumValue& listed : EnumValuesOf<E>()) {
        if (listed.value == static_cast<int32_t>(value)) return listed.name;
    }
    return {};
}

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

    // Bounded numbers and enumerations: a reflector that does not check them sees a plain field.
    virtual void Field(std::string_view name, int32_t& value, const Range<int32_t>& range) {
        (void)range;
        Field(name, value);
    }
    virtual void Field(std::string_view name, float& value, const Range<float>& range) {
        (void)range;
        Field(name, value);
    }
    virtual void Field(std::string_view name, double& value, const Range<double>& range) {
        (void)range;
        Field(name, value);
    }
    // `value` holds the enumeration's number; `values` are the ones it may take.
    virtual void Enum(std::string_view name, int32_t& value, std::span<const EnumValue> values) {
        (void)values;
        Field(name, value);
    }

    // Enumerations are authored as one of their listed values, by number or by name. An enumeration
    // without a list cannot be a field: nothing could refuse a number it does not have.
    template <class E>
    requires std::is_enum_v<E>
    void Field(std::string_view name, E& value) {
        static_assert(AuthoredEnum<E>, "list the enumeration's values with ENGINE_ENUM_VALUES");
        auto number = static_cast<int32_t>(value);
        Enum(name, number, EnumValuesOf<E>());
        value = static_cast<E>(number);
    }

    template <class T>
    void Field(std::string_view name, Ref<T>& ref) {
        Reference(name, ref, RefTarget::Of<T>());
    }

    template <class I>
    void Field(std::string_view name, InterfaceRef<I>& ref) {
        Reference(name, ref.m_Ref, RefTarget::Of<I>());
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

// Reflectors that copy fields whole (the component copier, FieldCopy.cpp) implement this too: a
// field that points at shared, read-only data the reflector cannot name (a record) hands its pointer
// over as it is.
class SharedPointerCopier {
public:
    virtual void SharedPointer(const void*& pointer) = 0;

protected:
    ~SharedPointerCopier() = default;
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
