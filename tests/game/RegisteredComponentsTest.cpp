// Rules every component type the data may name must keep, checked over the whole registry so that a
// new type or a new field is covered without a test of its own: a copy (a template instance) keeps
// every reflected field, and every authored enumeration refuses a value it does not list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/Record.h"
#include "game/startup/GameComponents.h"
#include "support/EngineFixture.h"

namespace {

// Six decimals are printed, and the Filler's smallest numeric step is 0.25, so its changes show in
// the text. Shorter vectors are padded with zeros by the caller.
std::string Text(const glm::vec4& v) {
    return std::to_string(v.x) + " " + std::to_string(v.y) + " " + std::to_string(v.z) + " " + std::to_string(v.w);
}

// Sets every field to a value of its own, unlike any default: each field gets the next step of a
// counter, each list two more elements than it had, each enumeration its next listed value.
class Filler final : public engine::Reflector, public engine::RecordReferenceReader {
public:
    // The record is kept by reference and its address goes into the components filled, so it must
    // outlive both the filler and those components.
    Filler(engine::Handle target, const engine::Record& record) : m_Target(target), m_Record(record) {}

    using Reflector::Field;
    // Flipping works for either default; setting true would leave a field that defaults to true
    // unchanged.
    void Field(std::string_view, bool& value) override { value = !value; }
    // Adds to the default instead of replacing it, so the result differs whatever the default was:
    // 5 becomes 6 on the first step.
    void Field(std::string_view, int32_t& value) override { value += Next(); }
    // The half would be lost if a copy passed the value through an integer.
    void Field(std::string_view, float& value) override { value += static_cast<float>(Next()) + 0.5f; }
    void Field(std::string_view, double& value) override { value += Next() + 0.25; }
    void Field(std::string_view, std::string& value) override { value += "#" + std::to_string(Next()); }
    void Field(std::string_view, glm::vec2& value) override { value += glm::vec2(static_cast<float>(Next())); }
    void Field(std::string_view, glm::vec3& value) override { value += glm::vec3(static_cast<float>(Next())); }
    void Field(std::string_view, glm::vec4& value) override { value += glm::vec4(static_cast<float>(Next())); }
    // Turns the present rotation about Y by a tenth of a radian per step, so step 5 adds 0.5.
    // Multiplying by a unit rotation keeps a unit quaternion valid.
    void Field(std::string_view, glm::quat& value) override {
        value = glm::angleAxis(static_cast<float>(Next()) * 0.1f, glm::vec3(0, 1, 0)) * value;
    }
    // Moves to a listed value instead of adding a step, so the field stays one the type knows.
    // With 0 and 1 listed, 0 becomes 1 and 1 wraps round to 0.
    void Enum(std::string_view, int32_t& value, std::span<const engine::EnumValue> values) override {
        for (size_t i = 0; i < values.size(); ++i) {
            if (values[i].value == value) {
                value = values[(i + 1) % values.size()].value;
                return;
            }
        }
        // Reached when the present value is not in the list.
        value = values.front().value;
    }
    void Reference(std::string_view, engine::RefBase& ref, const engine::RefTarget&) override {
        ref.SetHandle(m_Target);
    }
    // Growing comes first, so even a list that is empty by default has two elements to compare.
    // The loop then fills the old elements as well as the new ones, each through the Field, Struct
    // or other method that suits its type.
    void List(std::string_view name, engine::ListAccess& list) override {
        list.Resize(list.Size() + 2);
        for (size_t i = 0; i < list.Size(); ++i) list.Element(i, *this, name);
    }
    // Nested fields go through this same filler, so the counter carries on and does not repeat
    // values used outside the struct.
    void Struct(std::string_view, engine::StructAccess& value) override { value.Reflect(*this); }
    void RecordReference(engine::RecordRefBase& ref, const engine::RecordTarget&) override { ref.SetRecord(&m_Record); }

private:
    // Increments before returning, so the first step is 1 and an added step is not zero.
    int32_t Next() { return ++m_Counter; }

    engine::Handle m_Target;
    const engine::Record& m_Record;
    int32_t m_Counter = 0;
};

// Every field as "name=value" lines, in Reflect order.
class Recorder final : public engine::Reflector, public engine::RecordReferenceReader {
public:
    using Reflector::Field;
    void Field(std::string_view name, bool& value) override { Add(name, value ? "true" : "false"); }
    void Field(std::string_view name, int32_t& value) override { Add(name, std::to_string(value)); }
    void Field(std::string_view name, float& value) override { Add(name, std::to_string(value)); }
    void Field(std::string_view name, double& value) override { Add(name, std::to_string(value)); }
    void Field(std::string_view name, std::string& value) override { Add(name, value); }
    void Field(std::string_view name, glm::vec2& value) override { Add(name, Text({value, 0, 0})); }
    void Field(std::string_view name, glm::vec3& value) override { Add(name, Text({value, 0})); }
    void Field(std::string_view name, glm::vec4& value) override { Add(name, Text(value)); }
    // Goes through a vec4 in x, y, z, w order so that rotations share the vectors' text form.
    void Field(std::string_view name, glm::quat& value) override {
        Add(name, Text({value.x, value.y, value.z, value.w}));
    }
    void Reference(std::string_view name, engine::RefBase& ref, const engine::RefTarget&) override {
        // Both parts of the handle are written, so a copy that kept the index but not the
        // generation would differ.
        Add(name, "ref " + std::to_string(ref.GetHandle().index) + "/" + std::to_string(ref.GetHandle().generation));
    }
    // The size gets a line of its own, so lists of different lengths differ even if their elements
    // write nothing. Elements are then named by position, such as "m_Counts/0".
    void List(std::string_view name, engine::ListAccess& list) override {
        Add(name, std::to_string(list.Size()) + " elements");
        for (size_t i = 0; i < list.Size(); ++i) list.Element(i, *this, std::string(name) + "/" + std::to_string(i));
    }
    // The braces mark where the nested fields begin and end, since those fields are written under
    // their own names without the struct's.
    void Struct(std::string_view name, engine::StructAccess& value) override {
        Add(name, "{");
        value.Reflect(*this);
        Add(name, "}");
    }
    void RecordReference(engine::RecordRefBase& ref, const engine::RecordTarget&) override {
        // The word "set" keeps a record whose path is empty distinct from no record. The callback
        // receives no field name, hence the fixed "record".
        Add("record", ref.GetRecord() ? ref.GetRecord()->GetPath() + " set" : "none");
    }

    const std::vector<std::string>& Lines() const { return m_Lines; }

private:
    void Add(std::string_view name, const std::string& value) { m_Lines.push_back(std::string(name) + "=" + value); }

    std::vector<std::string> m_Lines;
};

// Two components of one type give their lines in the same order, so the results compare directly.
// The parameter is not const because Reflect hands out writable references, though the Recorder
// only reads them.
std::vector<std::string> FieldsOf(engine::Component& component) {
    Recorder recorder;
    component.Reflect(recorder);
    return recorder.Lines();
}

// The enumeration fields a type lists at its top level, with their values.
class EnumFinder final : public engine::NullReflector {
public:
    struct Found {
        std::string name;
        std::vector<int32_t> values;
    };
    using NullReflector::Field;
    // Notes what the field allows and leaves the component's value alone.
    void Enum(std::string_view name, int32_t&, std::span<const engine::EnumValue> values) override {
        Found& found = m_Found.emplace_back(Found{std::string(name), {}});
        for (const engine::EnumValue& value : values) found.values.push_back(value.value);
    }
    // Lists and structs are not entered, because the test puts the field's name directly in the
    // root JSON object, where a nested field would not be found.
    void List(std::string_view, engine::ListAccess&) override {}
    void Struct(std::string_view, engine::StructAccess&) override {}
    const std::vector<Found>& GetFound() const { return m_Found; }

private:
    std::vector<Found> m_Found;
};

// Has no fields: record references need only some record to point at.
struct AnyRecord final : engine::Record {
    ENGINE_RECORD(AnyRecord)
};

class RegisteredComponentsTest : public testsupport::EngineFixture {
protected:
    // GoogleTest builds a new fixture for every test, so each one starts with a freshly filled
    // registry.
    RegisteredComponentsTest() { game::RegisterGameComponents(m_Registry); }

    engine::ComponentRegistry m_Registry;
};

// Fills a component, clones it and compares the two as text. A field that Clone leaves out keeps
// its default in the copy, while the filled original shows another value.
TEST_F(RegisteredComponentsTest, ACopyKeepsEveryReflectedField) {
    const engine::SceneObject& target = GetScene().CreateObject("Target");
    const AnyRecord record;
    for (const std::string& type : m_Registry.GetTypeNames()) {
        std::unique_ptr<engine::Component> original = m_Registry.Create(type);
        Filler filler(target.GetHandle(), record);
        original->Reflect(filler);
        const std::unique_ptr<engine::Component> copy = original->Clone();
        EXPECT_EQ(FieldsOf(*copy), FieldsOf(*original)) << type << "'s copy lost a field";
        // Types without reflected fields are skipped, as two empty lists are equal. For the rest,
        // comparing with an untouched component proves that the filler changed something; without
        // that, the check above could pass on defaults alone.
        if (!FieldsOf(*original).empty()) {
            EXPECT_NE(FieldsOf(*original), FieldsOf(*m_Registry.Create(type)))
                << type << ": the filler changed nothing";
        }
    }
}

TEST_F(RegisteredComponentsTest, EveryAuthoredEnumerationRefusesAValueItDoesNotList) {
    int checked = 0;
    for (const std::string& type : m_Registry.GetTypeNames()) {
        EnumFinder finder;
        m_Registry.Create(type)->Reflect(finder);
        for (const EnumFinder::Found& field : finder.GetFound()) {
            // One step past each end of the list: for values 0 and 1 these are -1 and 2. A gap
            // between listed values is not tried.
            const int32_t below = *std::min_element(field.values.begin(), field.values.end()) - 1;
            const int32_t above = *std::max_element(field.values.begin(), field.values.end()) + 1;
            for (const int32_t bad : {below, above}) {
                const nlohmann::json json = {{field.name, bad}};
                // A new component for each value, so nothing left by a refused read reaches the
                // next.
                const std::unique_ptr<engine::Component> component = m_Registry.Create(type);
                try {
                    // Starting the path at the type's name makes the error say which component was
                    // read, as in "/Node/m_Evaluation".
                    engine::JsonFieldReader::Read(*component, json, engine::JsonPath() / type, {"enums.json"});
                    ADD_FAILURE() << type << "." << field.name << " accepted " << bad;
                } catch (const engine::DataError& error) {
                    const std::string expected = "enums.json: /" + type + "/" + field.name + ": " +
                                                 std::to_string(bad) + " is not one of the allowed values: ";
                    // rfind from position 0 can match only at the start, so this tests the prefix
                    // and leaves the list of allowed values that follows open.
                    EXPECT_EQ(std::string(error.what()).rfind(expected, 0), 0u) << error.what();
                }
                ++checked;
            }
        }
    }
    // Two values are tried per field, so this asks for at least eight fields and fails if the
    // finder stops seeing them.
    EXPECT_GE(checked, 2 * 8) << "every enumeration field the engine and the game author";
}

TEST_F(RegisteredComponentsTest, TheEnumerationsDesignersMetAsFaultsNameTheirValues) {
    // A node evaluated with 7 left its agents blocked for ever; a mesh of primitive -1 drew nothing.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type": "Node", "m_Evaluation": 7})", "7 is not one of the allowed values: 0 (MIN_COUNT), 1 (RANDOM)"},
        {R"({"type": "MeshRenderer", "m_Primitive": -1})",
         "-1 is not one of the allowed values: 0 (Box), 1 (Plane), 2 (Cylinder), 3 (Sphere), 4 (Capsule), 5 (Cone)"},
    };
    for (const auto& [text, reason] : cases) {
        const nlohmann::json json = nlohmann::json::parse(text);
        const std::unique_ptr<engine::Component> component = m_Registry.Create(json["type"].get<std::string>());
        try {
            // "type" chose the component above and is not one of its fields, so it is passed to
            // the reader separately.
            engine::JsonFieldReader::Read(*component, json, {}, {"scene.json"}, {"type"});
            ADD_FAILURE() << text << " was accepted";
        } catch (const engine::DataError& error) {
            // The reason is compared whole and begins at the value, so it carries neither file nor
            // path.
            EXPECT_EQ(error.GetReason(), reason);
        }
    }
    // Enumerations can also be authored by name. The Recorder shows the number stored, so RANDOM
    // must appear as 1 and AFTER_REACH as 2.
    const nlohmann::json byName = {{"m_Evaluation", "RANDOM"}, {"m_SnapMode", "AFTER_REACH"}};
    const std::unique_ptr<engine::Component> node = m_Registry.Create("Node");
    engine::JsonFieldReader::Read(*node, byName, {}, {"scene.json"});
    const std::vector<std::string> fields = FieldsOf(*node);
    EXPECT_NE(std::find(fields.begin(), fields.end(), "m_Evaluation=1"), fields.end());
    EXPECT_NE(std::find(fields.begin(), fields.end(), "m_SnapMode=2"), fields.end());
}

}  // namespace
