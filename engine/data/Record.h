// Authored read-only data that is not part of a scene: reward curves, zone settings, visual levels.
// A record type derives from Record, starts with ENGINE_RECORD(Type) and lists its fields in Reflect
// like a component. The RecordLibrary loads each record file once and shares it; fields refer to other
// records with RecordRef<T>, authored as the record's path ("m_RewardData": "curves/parking_slot_reward").
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/Reflect.h"

#define ENGINE_RECORD(Type)                              \
public:                                                  \
    static constexpr std::string_view kTypeName = #Type; \
    std::string_view TypeName() const override {         \
        return kTypeName;                                \
    }

namespace engine {

class Record {
public:
    virtual ~Record() = default;
    virtual std::string_view TypeName() const = 0;
    virtual void Reflect(Reflector&) {}
    // Called by the library once every field is read, for rules no single field can check (an order
    // between list elements, a value that depends on another). Refuses the record by throwing
    // DataError(file, JSON path of the value, reason); a refused record is never handed out.
    virtual void Validate(std::string_view /*file*/) const {}
    // Called once the record has passed Validate, for what it derives from its fields and keeps
    // (read-only from then on, like the fields).
    virtual void Prepare() {}

    // Its name under the root it was loaded from, e.g. "curves/parking_slot_reward".
    const std::string& GetPath() const { return m_Path; }

private:
    friend class RecordLibrary;
    std::string m_Path;
};

// What a record reference accepts, so a loader can refuse a record of the wrong kind.
struct RecordTarget {
    std::string_view typeName;
    bool (*accepts)(const Record*);

    template <class T>
    static RecordTarget Of() {
        return {TypeNameOf<T>(), [](const Record* record) { return dynamic_cast<const T*>(record) != nullptr; }};
    }

private:
    template <class T>
    static std::string_view TypeNameOf() {
        if constexpr (requires { T::kTypeName; }) {
            return T::kTypeName;
        } else {
            return typeid(T).name();
        }
    }
};

class RecordRefBase;

// Reflectors that can set record references implement this too. A RecordRef reflects as a nested
// struct whose Reflect hands itself to such a reflector, so engine/core needs no record notion and
// the component copier hands the pointer over, and other reflectors (the console) see an empty struct.
class RecordReferenceReader {
public:
    virtual void RecordReference(RecordRefBase& ref, const RecordTarget& target) = 0;

protected:
    ~RecordReferenceReader() = default;
};

class RecordRefBase {
public:
    const Record* GetRecord() const { return m_Record; }
    // For loaders, which have checked the record against the field's RecordTarget.
    void SetRecord(const Record* record) { m_Record = record; }

protected:
    const Record* m_Record = nullptr;
};

template <class T>
class RecordRef : public RecordRefBase {
public:
    RecordRef() = default;
    RecordRef(const T* record) { m_Record = record; }

    const T* Get() const { return static_cast<const T*>(m_Record); }
    const T* operator->() const { return Get(); }
    const T& operator*() const { return *Get(); }
    explicit operator bool() const { return m_Record != nullptr; }

    void Reflect(Reflector& reflector) {
        if (auto* reader = dynamic_cast<RecordReferenceReader*>(&reflector)) {
            reader->RecordReference(*this, RecordTarget::Of<T>());
        } else if (auto* copier = dynamic_cast<SharedPointerCopier*>(&reflector)) {
            const void* record = m_Record;
            copier->SharedPointer(record);
            m_Record = static_cast<const Record*>(record);
        }
    }
};

}  // namespace engine
