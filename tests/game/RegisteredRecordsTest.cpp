// Rules every record type the data may name must keep, checked over the whole registry so that a
// new record or a new field is covered without a test of its own: every number it authors, alone,
// in a list or in a nested struct, has a range, and a value outside it is refused at load naming
// the file, the field and the range.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Culture.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/Record.h"
#include "engine/data/RecordRegistry.h"
#include "game/startup/GameComponents.h"
#include "support/EngineFixture.h"

namespace {

// A number field as found: its JSON path inside the record, and its range when it names one.
struct NumberField {
    std::vector<std::string> path;  // keys, with "0" for the first element of a list
    bool hasRange = false;
    double min = 0.0;
    double max = 0.0;
    bool isInt = false;
    bool isFloat = false;

    std::string Text() const {
        std::string text;
        for (const std::string& part : path) text += "/" + part;
        return text;
    }
    // {"m_StepCurves": [{"m_Multiplier": value}]} for the path m_StepCurves/0/m_Multiplier.
    nlohmann::json JsonWith(const nlohmann::json& value) const {
        nlohmann::json json = value;
        for (size_t i = path.size(); i-- > 0;) {
            json = path[i] == "0" ? nlohmann::json::array({json}) : nlohmann::json{{path[i], json}};
        }
        return json;
    }
};

// Walks a record's fields, opening one element of every list, and notes each number.
class NumberFinder final : public engine::NullReflector, public engine::RecordReferenceReader {
public:
    using NullReflector::Field;
    void Field(std::string_view name, int32_t&) override { Add(name, {}).isInt = true; }
    void Field(std::string_view name, float&) override { Add(name, {}).isFloat = true; }
    void Field(std::string_view name, double&) override { Add(name, {}); }
    void Field(std::string_view name, int32_t&, const engine::Range<int32_t>& range) override {
        Add(name, Bounds{static_cast<double>(range.min), static_cast<double>(range.max)}).isInt = true;
    }
    void Field(std::string_view name, float&, const engine::Range<float>& range) override {
        Add(name, Bounds{range.min, range.max}).isFloat = true;
    }
    void Field(std::string_view name, double&, const engine::Range<double>& range) override {
        Add(name, Bounds{range.min, range.max});
    }
    void List(std::string_view name, engine::ListAccess& list) override {
        if (list.Size() == 0) list.Resize(1);
        m_Path.emplace_back(name);
        list.Element(0, *this, "0");
        m_Path.pop_back();
    }
    void Struct(std::string_view name, engine::StructAccess& value) override {
        m_Path.emplace_back(name);
        value.Reflect(*this);
        m_Path.pop_back();
    }
    // Enumerations refuse what they do not list by themselves.
    void Enum(std::string_view, int32_t&, std::span<const engine::EnumValue>) override {}
    void RecordReference(engine::RecordRefBase&, const engine::RecordTarget&) override {}

    const std::vector<NumberField>& GetFound() const { return m_Found; }

private:
    struct Bounds {
        double min;
        double max;
    };
    NumberField& Add(std::string_view name, std::optional<Bounds> bounds) {
        NumberField& field = m_Found.emplace_back();
        field.path = m_Path;
        field.path.emplace_back(name);
        if (bounds) {
            field.hasRange = true;
            field.min = bounds->min;
            field.max = bounds->max;
        }
        return field;
    }

    std::vector<std::string> m_Path;
    std::vector<NumberField> m_Found;
};

std::string NumberText(const NumberField& field, double value) {
    if (field.isInt) return std::to_string(static_cast<int64_t>(value));
    if (field.isFloat) return engine::Culture::FormatGeneral(static_cast<float>(value));
    return engine::Culture::FormatGeneral(value);
}

// Just outside the range on each side, where the field's type can hold it.
std::vector<double> ValuesOutside(const NumberField& field) {
    const double lowest = field.isInt ? std::numeric_limits<int32_t>::min() : field.isFloat ? -FLT_MAX : -DBL_MAX;
    const double highest = field.isInt ? std::numeric_limits<int32_t>::max() : field.isFloat ? FLT_MAX : DBL_MAX;
    std::vector<double> values;
    const double below = field.isInt ? field.min - 1 : field.min - std::max(1.0, std::fabs(field.min));
    const double above = field.isInt ? field.max + 1 : field.max + std::max(1.0, std::fabs(field.max));
    if (below >= lowest) values.push_back(below);
    if (above <= highest) values.push_back(above);
    return values;
}

class RegisteredRecordsTest : public testsupport::EngineFixture {
protected:
    RegisteredRecordsTest() { game::RegisterGameRecords(m_Registry); }

    engine::RecordRegistry m_Registry;
};

TEST_F(RegisteredRecordsTest, EveryAuthoredNumberHasARangeAndAValueOutsideItIsRefusedNamingIt) {
    int checked = 0;
    for (const std::string& type : m_Registry.GetTypeNames()) {
        NumberFinder finder;
        m_Registry.Create(type)->Reflect(finder);
        for (const NumberField& field : finder.GetFound()) {
            SCOPED_TRACE(type + field.Text());
            if (!field.hasRange) {
                ADD_FAILURE() << "a number with no range: a typo there reaches the game";
                continue;
            }
            EXPECT_LE(field.min, field.max);
            for (const double bad : ValuesOutside(field)) {
                const nlohmann::json json =
                    field.JsonWith(field.isInt ? nlohmann::json(static_cast<int64_t>(bad)) : nlohmann::json(bad));
                const std::unique_ptr<engine::Record> record = m_Registry.Create(type);
                try {
                    engine::JsonFieldReader::Read(*record, json, {}, {"records/typo.json"});
                    ADD_FAILURE() << "accepted " << json.dump();
                } catch (const engine::DataError& error) {
                    const std::string expected = "records/typo.json: " + field.Text() + ": " + NumberText(field, bad) +
                                                 " is out of range (allowed: " + NumberText(field, field.min) + " to " +
                                                 NumberText(field, field.max) + ")";
                    EXPECT_EQ(error.what(), expected);
                }
                ++checked;
            }
        }
    }
    EXPECT_GE(checked, 40) << "the numbers of the curves, tracks, rooms, missions, bonuses, prestige and effects";
}

}  // namespace
