// Sets the fields a component, record or struct lists in Reflect from a JSON object whose keys are the
// field names as the code spells them ("m_Capacity": 3). Used by the scene and template loader and by
// the RecordLibrary. Absent keys keep the code's default; a key that no field asked for is an error,
// and so is a value of the wrong JSON type.
//
// Value forms: bool, int32, float/double (each within the field's Range when it names one), an
// enumeration as one of its listed values, by number (0) or by name ("MIN_COUNT"), string; vec2/3/4 as [x, y, ...];
// quat as Euler angles in degrees [x, y, z] (applied about Z, then X, then Y, as designers know from
// the editor) or as {"w":.., "x":.., "y":.., "z":..}; lists as arrays; nested structs as objects;
// object references as whatever the ReferenceBinder accepts; record references as a record path or null.
#pragma once

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Reflect.h"
#include "engine/data/JsonPath.h"

namespace engine {

class RecordLibrary;
class RecordRefBase;
class SceneObject;
struct RecordTarget;

// Binds object references; the scene and template loader supplies one that knows the file's ids.
class ReferenceBinder {
public:
    virtual ~ReferenceBinder() = default;
    virtual void Bind(RefBase& ref, const RefTarget& target, const nlohmann::json& value, const JsonPath& path) = 0;

    // The template a value names when it is written {"template": "templates/..."}, else nullptr.
    static const std::string* TemplateNameOf(const nlohmann::json& value);
    // What a reference to `object` binds: the object itself when the field takes objects, else its
    // first component the field takes; nullptr when neither.
    static Object* AcceptedPart(SceneObject& object, const RefTarget& target);
};

class JsonFieldReader final : public Reflector {
public:
    struct Context {
        std::string_view file;
        ReferenceBinder* references = nullptr;  // none: a reference field in the JSON is an error
        RecordLibrary* records = nullptr;       // none: a record field in the JSON is an error
    };

    // Reads `target`'s fields from `object`, found at `path` in the file. `reserved` keys belong to the
    // caller (a component's "type") and are not reported as unknown.
    template <Reflectable T>
    static void Read(T& target, const nlohmann::json& object, const JsonPath& path, const Context& context,
                     std::initializer_list<std::string_view> reserved = {}) {
        JsonFieldReader reader(object, path, context);
        for (std::string_view key : reserved) {
            reader.m_Read.emplace(key);
            reader.m_Asked.emplace(key);
        }
        target.Reflect(reader);
        reader.CheckEveryKeyRead();
    }

    using Reflector::Field;
    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int32_t& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, double& value) override;
    void Field(std::string_view name, std::string& value) override;
    void Field(std::string_view name, glm::vec2& value) override;
    void Field(std::string_view name, glm::vec3& value) override;
    void Field(std::string_view name, glm::vec4& value) override;
    void Field(std::string_view name, glm::quat& value) override;
    void Field(std::string_view name, int32_t& value, const Range<int32_t>& range) override;
    void Field(std::string_view name, float& value, const Range<float>& range) override;
    void Field(std::string_view name, double& value, const Range<double>& range) override;
    void Enum(std::string_view name, int32_t& value, std::span<const EnumValue> values) override;
    void Reference(std::string_view name, RefBase& ref, const RefTarget& target) override;
    void List(std::string_view name, ListAccess& list) override;
    void Struct(std::string_view name, StructAccess& value) override;

private:
    struct ElementTag {};

    // Over the keys of an object.
    JsonFieldReader(const nlohmann::json& object, const JsonPath& path, const Context& context);
    // Over one list element: whatever name the element is reflected under, it reads `element`.
    JsonFieldReader(ElementTag, const nlohmann::json& element, const JsonPath& path, const Context& context);

    // The value for field `name` and its path, or nullptr when the JSON leaves it out.
    const nlohmann::json* Find(std::string_view name, JsonPath& path);
    void CheckEveryKeyRead() const;
    [[noreturn]] void Fail(const JsonPath& path, const std::string& reason) const;
    [[noreturn]] void FailType(const JsonPath& path, const nlohmann::json& value, std::string_view expected) const;
    double ReadNumber(const nlohmann::json& value, const JsonPath& path) const;
    int32_t ReadInt(const nlohmann::json& value, const JsonPath& path) const;
    float ReadFloat(const nlohmann::json& value, const JsonPath& path) const;
    template <class T>
    void CheckRange(T value, const Range<T>& range, const JsonPath& path) const;
    template <class Vec>
    Vec ReadVector(const nlohmann::json& json, const JsonPath& path) const;
    template <class Vec>
    void ReadVectorField(std::string_view name, Vec& value);
    void ReadRecordReference(const nlohmann::json& value, const JsonPath& path, RecordRefBase& ref,
                             const RecordTarget& target);

    const nlohmann::json& m_Json;
    JsonPath m_Path;
    Context m_Context;
    bool m_IsElement = false;
    std::set<std::string, std::less<>> m_Read;
    std::set<std::string, std::less<>> m_Asked;  // every field Reflect listed, for the unknown-key message
};

}  // namespace engine
