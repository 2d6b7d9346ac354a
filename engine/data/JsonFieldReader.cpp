/*
 * Fills typed fields from parsed JSON: Reflect names a field, Find looks its key up, and the
 * matching method checks the value before assigning it. Nested structs and quaternion objects get
 * a reader of their own, while a list element gets one that holds a single value. Two sets of
 * names, those asked for and those found, build up during Reflect, so CheckEveryKeyRead has to run
 * after it. A bad value ends the read with a DataError carrying the file and JSON path; fields
 * assigned before it keep their new values.
 */
#include "engine/data/JsonFieldReader.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "engine/core/Culture.h"
#include "engine/core/Rotations.h"
#include "engine/core/SceneObject.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonFile.h"
#include "engine/data/Record.h"
#include "engine/data/RecordLibrary.h"

namespace engine {

namespace {

// Tells a RecordRef from a real nested struct: only a RecordRef hands itself over directly, so the
// probe does not look inside nested structs or lists.
class RecordProbe final : public NullReflector, public RecordReferenceReader {
public:
    using NullReflector::Field;
    void List(std::string_view, ListAccess&) override {}
    void Struct(std::string_view, StructAccess&) override {}
    void RecordReference(RecordRefBase& ref, const RecordTarget& target) override {
        m_Ref = &ref;
        m_Target = target;
    }

    RecordRefBase* GetRef() const { return m_Ref; }
    const RecordTarget& GetTarget() const { return m_Target; }

private:
    // Stays null when the probed struct hands over no record reference, which is how Struct tells
    // the two cases apart.
    RecordRefBase* m_Ref = nullptr;
    RecordTarget m_Target{};
};

}  // namespace

JsonFieldReader::JsonFieldReader(const nlohmann::json& object, const JsonPath& path, const Context& context)
    : m_Json(object), m_Path(path), m_Context(context) {
    if (!object.is_object()) FailType(path, object, "an object");
}

// Unlike the object constructor this accepts a value of any JSON type, since an element may be a
// plain number or string; the method that reads it checks the type.
JsonFieldReader::JsonFieldReader(ElementTag, const nlohmann::json& element, const JsonPath& path,
                                 const Context& context)
    : m_Json(element), m_Path(path), m_Context(context), m_IsElement(true) {}

// Sets `path` only when it returns a value, so callers must not use the path after nullptr.
const nlohmann::json* JsonFieldReader::Find(std::string_view name, JsonPath& path) {
    if (m_IsElement) {
        path = m_Path;
        return &m_Json;
    }
    // Noted before the lookup, so that fields the JSON leaves out still appear in the list of
    // known names.
    m_Asked.emplace(name);
    const auto found = m_Json.find(std::string(name));
    if (found == m_Json.end()) return nullptr;
    m_Read.emplace(name);
    path = m_Path / name;
    return &*found;
}

void JsonFieldReader::CheckEveryKeyRead() const {
    for (const auto& [key, value] : m_Json.items()) {
        // Reserved keys were put into m_Read by the caller of Reflect, so they pass here like
        // fields that were read.
        if (m_Read.contains(key)) continue;
        const std::string known = m_Asked.empty() ? "this type has no authored fields" : "known: " + JoinNames(m_Asked);
        Fail(m_Path / key, "unknown field '" + Excerpt(key) + "' (" + known + ")");
    }
}

void JsonFieldReader::Fail(const JsonPath& path, const std::string& reason) const {
    throw DataError(std::string(m_Context.file), path, reason);
}

void JsonFieldReader::FailType(const JsonPath& path, const nlohmann::json& value, std::string_view expected) const {
    Fail(path, "expected " + std::string(expected) + ", got " + DescribeJsonType(value));
}

double JsonFieldReader::ReadNumber(const nlohmann::json& value, const JsonPath& path) const {
    // Integers count as numbers too, so 3 is accepted for a float or double field.
    if (!value.is_number()) FailType(path, value, "a number");
    return value.get<double>();
}

void JsonFieldReader::Field(std::string_view name, bool& value) {
    JsonPath path;
    const nlohmann::json* json = Find(name, path);
    if (!json) return;
    if (!json->is_boolean()) FailType(path, *json, "true or false");
    value = json->get<bool>();
}

int32_t JsonFieldReader::ReadInt(const nlohmann::json& value, const JsonPath& path) const {
    // Goes by how the number is written: 3 passes, while 3.0 is stored as a float and refused.
    if (!value.is_number_integer()) FailType(path, value, "an integer");
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // Unsigned values are compared before the conversion to int64_t, which would wrap the largest
    // ones: 18446744073709551615 would turn into -1 and pass the range test below.
    const bool isTooLarge = value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(kMax);
    if (isTooLarge || value.get<int64_t>() < kMin || value.get<int64_t>() > kMax) {
        Fail(path, "integer " + value.dump() + " does not fit in 32 bits");
    }
    return value.get<int32_t>();
}

// Every float the data gives, alone or in a vector, must be one: past FLT_MAX it would be infinity.
float JsonFieldReader::ReadFloat(const nlohmann::json& value, const JsonPath& path) const {
    const double number = ReadNumber(value, path);
    // Tested while still a double: 1e39 fits a double but lies beyond FLT_MAX, about 3.4e38.
    if (std::abs(number) > FLT_MAX) Fail(path, "number " + value.dump() + " is too large for a float");
    return static_cast<float>(number);
}

namespace {

// A number as the data would write it: a float with the digits it holds, not those of its double.
std::string NumberText(int32_t value) {
    return std::to_string(value);
}
std::string NumberText(float value) {
    return Culture::FormatGeneral(value);
}
std::string NumberText(double value) {
    return Culture::FormatGeneral(value);
}

}  // namespace

// Callers run this on a local copy before they assign, so a value out of range leaves the field as
// it was.
template <class T>
void JsonFieldReader::CheckRange(T value, const Range<T>& range, const JsonPath& path) const {
    if (range.Contains(value)) return;
    Fail(path, NumberText(value) + " is out of range (allowed: " + NumberText(range.min) + " to " +
                   NumberText(range.max) + ")");
}

void JsonFieldReader::Field(std::string_view name, int32_t& value) {
    JsonPath path;
    if (const nlohmann::json* json = Find(name, path)) value = ReadInt(*json, path);
}

void JsonFieldReader::Field(std::string_view name, float& value) {
    JsonPath path;
    if (const nlohmann::json* json = Find(name, path)) value = ReadFloat(*json, path);
}

void JsonFieldReader::Field(std::string_view name, double& value) {
    JsonPath path;
    if (const nlohmann::json* json = Find(name, path)) value = ReadNumber(*json, path);
}

void JsonFieldReader::Field(std::string_view name, int32_t& value, const Range<int32_t>& range) {
    JsonPath path;
    const nlohmann::json* json = Find(name, path);
    if (!json) return;
    // The 32-bit check comes first, so a huge integer is reported as not fitting rather than as
    // out of range.
    const int32_t read = ReadInt(*json, path);
    CheckRange(read, range, path);
    value = read;
}

void JsonFieldReader::Field(std::string_view name, float& value, const Range<float>& range) {
    JsonPath path;
    const nlohmann::json* json = Find(name, path);
    if (!json) return;
    const float read = ReadFloat(*json, path);
    CheckRange(read, range, path);
    value = read;
}

void JsonFieldReader::Field(std::string_view name, double& value, const Range<double>& range) {
    JsonPath path;
    const nlohmann::json* json = Find(name, path);
    if (!json) return;
    const double read = ReadNumber(*json, path);
    CheckRange(read, range, path);
    value = read;
}

// Accepts the number or the exact, case-sensitive name. A number inside a string, such as "0",
// matches only if an entry has that name, and 0.0 does not match the number 0. When nothing
// matches, the field keeps its value and the error lists the choices in the form 0 (MIN_COUNT).
void JsonFieldReader::Enum(std::string_view name, int32_t& value, std::span<const EnumValue> values) {
    JsonPath path;
    const nlohmann::json* json = Find(name, path);
    if (!json) return;
    for (const EnumValue& allowed : values) {
        const bool isNumber = json->is_number_integer() && *json == allowed.value;
        const bool isName = json->is_string() && json->get_ref<const std::string&>() == allowed.name;
        if (!isNumber && !isName) continue;
        value = allowed.value;
        return;
    }
    std::string allowedText;
    for (const EnumValue& allowed : values) {
        allowedText +=
            (allowedText.empty() ? "" : ", ") + std::to_string(allowed.value) + " (" + std::string(allowed.name) + ")";
    }
    // Strings are quoted in the message, so that the string '0' can be told from the number 0.
    const std::string written =
        json->is_string() ? "'" + Excerpt(json->get_ref<const std::string&>()) + "'" : Excerpt(json->dump());
    Fail(path, written + " is not one of the allowed values: " + allowedText);
}

void JsonFieldReader::Field(std::string_view name, std::string& value) {
    JsonPath path;
    const nlohmann::json* json = Find(name, path);
    if (!json) return;
    if (!json->is_string()) FailType(path, *json, "a string");
    value = json->get<std::string>();
}

// The array must have exactly as many numbers as the vector has components; a shorter one is not
// padded. The result is built apart from the field, so a bad component leaves the whole field
// unchanged, and the error path includes that component's index.
template <class Vec>
Vec JsonFieldReader::ReadVector(const nlohmann::json& json, const JsonPath& path) const {
    constexpr auto kLength = Vec::length();
    if (!json.is_array() || json.size() != static_cast<size_t>(kLength)) {
        FailType(path, json, "an array of " + std::to_string(kLength) + " numbers");
    }
    Vec read{};
    for (glm::length_t i = 0; i < kLength; ++i) {
        const auto index = static_cast<size_t>(i);
        read[i] = ReadFloat(json[index], path / index);
    }
    return read;
}

template <class Vec>
void JsonFieldReader::ReadVectorField(std::string_view name, Vec& value) {
    JsonPath path;
    if (const nlohmann::json* json = Find(name, path)) value = ReadVector<Vec>(*json, path);
}

void JsonFieldReader::Field(std::string_view name, glm::vec2& value) {
    ReadVectorField(name, value);
}
void JsonFieldReader::Field(std::string_view name, glm::vec3& value) {
    ReadVectorField(name, value);
}
void JsonFieldReader::Field(std::string_view name, glm::vec4& value) {
    ReadVectorField(name, value);
}

// The JSON type picks the form: an array is read as three Euler angles in degrees, an object as
// four named components. The object form goes through a nested reader, which brings the usual
// number checks and the refusal of unknown keys.
void JsonFieldReader::Field(std::string_view name, glm::quat& value) {
    JsonPath path;
    const nlohmann::json* json = Find(name, path);
    if (!json) return;
    if (json->is_array()) {
        value = FromEulerDegrees(ReadVector<glm::vec3>(*json, path));
        return;
    }
    if (!json->is_object()) FailType(path, *json, "Euler degrees [x, y, z] or {\"w\", \"x\", \"y\", \"z\"}");
    // A local struct with its own Reflect lets the components be read like the fields of any other
    // object.
    struct Components {
        float w = 0.0f, x = 0.0f, y = 0.0f, z = 0.0f;
        void Reflect(Reflector& r) {
            r.Field("w", w);
            r.Field("x", x);
            r.Field("y", y);
            r.Field("z", z);
        }
    } components;
    // Checked up front because an absent key would otherwise silently keep the 0 set in
    // Components.
    for (const char* key : {"w", "x", "y", "z"}) {
        if (!json->contains(key)) Fail(path, "a quaternion needs all of w, x, y and z");
    }
    JsonFieldReader nested(*json, path, m_Context);
    components.Reflect(nested);
    nested.CheckEveryKeyRead();
    // This glm constructor takes w first, then x, y and z.
    const glm::quat read(components.w, components.x, components.y, components.z);
    // A length this close to zero gives no usable direction to normalise. Other inputs need not
    // have unit length: w 2 with x, y and z 0 becomes w 1.
    if (glm::length(read) < 1e-6f) Fail(path, "a rotation cannot be the zero quaternion");
    value = glm::normalize(read);
}

void JsonFieldReader::Reference(std::string_view name, RefBase& ref, const RefTarget& target) {
    JsonPath path;
    const nlohmann::json* json = Find(name, path);
    if (!json) return;
    // Reached only when the key is present, so a type with reference fields can still be read
    // without a binder as long as the JSON leaves them out.
    if (!m_Context.references) Fail(path, "references to scene objects cannot be authored here");
    m_Context.references->Bind(ref, target, *json, path);
}

// The authored array replaces the length of the default list rather than adding to it: an empty
// array resizes the list to 0, while an absent key leaves the default alone.
void JsonFieldReader::List(std::string_view name, ListAccess& list) {
    JsonPath path;
    const nlohmann::json* json = Find(name, path);
    if (!json) return;
    if (!json->is_array()) FailType(path, *json, "an array");
    // Resized before the loop so that each index passed to Element already has a place in the
    // list.
    list.Resize(json->size());
    for (size_t i = 0; i < json->size(); ++i) {
        // Each element has a reader of its own, which ignores the name it is asked for. It runs no
        // unknown-key check itself; an element that is a struct gets that check in Struct.
        JsonFieldReader element(ElementTag{}, (*json)[i], path / i, m_Context);
        list.Element(i, element, name);
    }
}

// Reflects the struct into a probe first, because a record reference also arrives as a struct but
// is written as a string or null. A real nested struct is therefore reflected twice, the second
// time with the reader that assigns its fields.
void JsonFieldReader::Struct(std::string_view name, StructAccess& value) {
    JsonPath path;
    const nlohmann::json* json = Find(name, path);
    if (!json) return;
    RecordProbe probe;
    value.Reflect(probe);
    // The pointer leads to the reference that `value` handed over, so setting it here changes the
    // field itself.
    if (probe.GetRef()) {
        ReadRecordReference(*json, path, *probe.GetRef(), probe.GetTarget());
        return;
    }
    JsonFieldReader nested(*json, path, m_Context);
    value.Reflect(nested);
    nested.CheckEveryKeyRead();
}

void JsonFieldReader::ReadRecordReference(const nlohmann::json& value, const JsonPath& path, RecordRefBase& ref,
                                          const RecordTarget& target) {
    // An explicit null clears a default record, unlike an absent key, which keeps it. It needs no
    // library, so it is handled before the check for one.
    if (value.is_null()) {
        ref.SetRecord(nullptr);
        return;
    }
    if (!value.is_string()) FailType(path, value, "a record path (string) or null");
    if (!m_Context.records) Fail(path, "record references cannot be authored here");
    // The file and JSON path go along so that Resolve knows where the name was written.
    ref.SetRecord(&m_Context.records->Resolve(value.get<std::string>(), target, {m_Context.file, path.String()}));
}

// The object must hold "template" as its one key, with a string value; any other shape gives
// nullptr rather than an error, so a caller can go on to try other forms. The result points into
// `value` and is valid only as long as that JSON is.
const std::string* ReferenceBinder::TemplateNameOf(const nlohmann::json& value) {
    if (!value.is_object() || value.size() != 1) return nullptr;
    const auto name = value.find("template");
    return name != value.end() && name->is_string() ? name->get_ptr<const std::string*>() : nullptr;
}

// The object itself wins over its components, and among several fitting components the lowest
// index wins, so component order decides what gets bound.
Object* ReferenceBinder::AcceptedPart(SceneObject& object, const RefTarget& target) {
    if (target.accepts(&object)) return &object;
    for (size_t i = 0; i < object.GetComponentCount(); ++i) {
        if (target.accepts(&object.GetComponentAt(i))) return &object.GetComponentAt(i);
    }
    return nullptr;
}

}  // namespace engine
