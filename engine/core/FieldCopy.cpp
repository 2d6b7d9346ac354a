// Copies a component's settings by its own reflection: the authored fields are read from the
// original in the order Reflect lists them, then written into the copy in the same order. Nothing
// that Reflect does not name is copied, so a copy starts its own life with fresh run state.

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

namespace {

using FieldValue = std::variant<bool, int32_t, float, double, std::string, glm::vec2, glm::vec3, glm::vec4, glm::quat,
                                Handle, size_t, const void*>;

// Reads every field in order. Reflect takes its fields by reference, so the original is reached
// through a const_cast; this reflector only reads.
class FieldRecorder final : public Reflector, public SharedPointerCopier {
public:
    explicit FieldRecorder(std::vector<FieldValue>& tape) : m_Tape(tape) {}

    void Field(std::string_view, bool& value) override { m_Tape.emplace_back(value); }
    void Field(std::string_view, int32_t& value) override { m_Tape.emplace_back(value); }
    void Field(std::string_view, float& value) override { m_Tape.emplace_back(value); }
    void Field(std::string_view, double& value) override { m_Tape.emplace_back(value); }
    void Field(std::string_view, std::string& value) override { m_Tape.emplace_back(value); }
    void Field(std::string_view, glm::vec2& value) override { m_Tape.emplace_back(value); }
    void Field(std::string_view, glm::vec3& value) override { m_Tape.emplace_back(value); }
    void Field(std::string_view, glm::vec4& value) override { m_Tape.emplace_back(value); }
    void Field(std::string_view, glm::quat& value) override { m_Tape.emplace_back(value); }
    void Reference(std::string_view, RefBase& ref, const RefTarget&) override { m_Tape.emplace_back(ref.GetHandle()); }
    void List(std::string_view name, ListAccess& list) override {
        m_Tape.emplace_back(list.Size());
        for (size_t i = 0; i < list.Size(); ++i) list.Element(i, *this, name);
    }
    void Struct(std::string_view, StructAccess& value) override { value.Reflect(*this); }
    void SharedPointer(const void*& pointer) override { m_Tape.emplace_back(pointer); }
    using Reflector::Field;

private:
    std::vector<FieldValue>& m_Tape;
};

// Writes the recorded fields back in the same order; the copy has the same Reflect, so the tape
// lines up field for field.
class FieldPlayer final : public Reflector, public SharedPointerCopier {
public:
    explicit FieldPlayer(const std::vector<FieldValue>& tape) : m_Tape(tape) {}

    void Field(std::string_view, bool& value) override { value = Next<bool>(); }
    void Field(std::string_view, int32_t& value) override { value = Next<int32_t>(); }
    void Field(std::string_view, float& value) override { value = Next<float>(); }
    void Field(std::string_view, double& value) override { value = Next<double>(); }
    void Field(std::string_view, std::string& value) override { value = Next<std::string>(); }
    void Field(std::string_view, glm::vec2& value) override { value = Next<glm::vec2>(); }
    void Field(std::string_view, glm::vec3& value) override { value = Next<glm::vec3>(); }
    void Field(std::string_view, glm::vec4& value) override { value = Next<glm::vec4>(); }
    void Field(std::string_view, glm::quat& value) override { value = Next<glm::quat>(); }
    void Reference(std::string_view, RefBase& ref, const RefTarget&) override { ref.SetHandle(Next<Handle>()); }
    void List(std::string_view name, ListAccess& list) override {
        const size_t size = Next<size_t>();
        list.Resize(size);
        for (size_t i = 0; i < size; ++i) list.Element(i, *this, name);
    }
    void Struct(std::string_view, StructAccess& value) override { value.Reflect(*this); }
    void SharedPointer(const void*& pointer) override { pointer = Next<const void*>(); }
    using Reflector::Field;

private:
    template <class T>
    const T& Next() {
        return std::get<T>(m_Tape[m_Next++]);
    }

    const std::vector<FieldValue>& m_Tape;
    size_t m_Next = 0;
};

}  // namespace

void Component::CopySettingsFrom(const Component& original) {
    m_IsEnabled = original.m_IsEnabled;
    std::vector<FieldValue> tape;
    FieldRecorder recorder(tape);
    const_cast<Component&>(original).Reflect(recorder);
    FieldPlayer player(tape);
    Reflect(player);
}

}  // namespace engine
