/*
 * Feeds JSON text through the field reader into structs that describe themselves with Reflect,
 * then checks the values or the error message. Read and ErrorOf carry most tests: they parse the
 * text as "kinds.json" and start at the path "/fields", so expected messages begin with both.
 * EveryKind has a field for each supported shape, with defaults that show whether a key was read
 * or left alone. The remaining tests cover list replacement, rotation order, very long values,
 * unknown keys, and references, which need a binder.
 */
#include "engine/data/JsonFieldReader.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "DataTestSupport.h"
#include "engine/data/JsonFile.h"

namespace {

using datatest::Contains;
using datatest::DataErrorOf;

// The gap at 1 is deliberate test material: 1 lies between two valid numbers and must still be
// refused, so a plain minimum and maximum check would not do.
enum class Mood { Calm = 0, Excited = 2 };
ENGINE_ENUM_VALUES_AT_NAMESPACE(Mood, {"Calm", Mood::Calm}, {"Excited", Mood::Excited})

struct Seat {
    int32_t m_Row = 0;
    // Not zero, so a test can tell a kept default from a value that was merely cleared.
    float m_Price = 4.5f;
    void Reflect(engine::Reflector& r) {
        r.Field("m_Row", m_Row);
        r.Field("m_Price", m_Price);
    }
};

struct EveryKind {
    bool m_IsOpen = false;
    int32_t m_Count = 1;
    float m_Speed = 0.5f;
    double m_Money = 0.0;
    std::string m_Title = "untitled";
    glm::vec2 m_Size{0.0f};
    glm::vec3 m_Offset{0.0f};
    glm::vec4 m_Color{1.0f};
    glm::quat m_Turn{1.0f, 0.0f, 0.0f, 0.0f};
    Mood m_Mood = Mood::Calm;
    std::vector<Mood> m_Moods;
    int32_t m_Places = 1;
    float m_Share = 0.5f;
    double m_Budget = 0.0;
    std::vector<int32_t> m_Counts;
    std::vector<bool> m_Flags;
    std::vector<Seat> m_Seats;
    std::vector<std::vector<float>> m_Grid;
    Seat m_Best;

    void Reflect(engine::Reflector& r) {
        r.Field("m_IsOpen", m_IsOpen);
        r.Field("m_Count", m_Count);
        r.Field("m_Speed", m_Speed);
        r.Field("m_Money", m_Money);
        r.Field("m_Title", m_Title);
        r.Field("m_Size", m_Size);
        r.Field("m_Offset", m_Offset);
        r.Field("m_Color", m_Color);
        r.Field("m_Turn", m_Turn);
        r.Field("m_Mood", m_Mood);
        r.Field("m_Moods", m_Moods);
        // Three fields, one each of int, float and double, carry bounds. Both ends are allowed, so
        // 100 passes for m_Places and 101 is refused.
        r.Field("m_Places", m_Places, engine::Range<int32_t>{0, 100});
        r.Field("m_Share", m_Share, engine::Range<float>{0.0f, 1.0f});
        r.Field("m_Budget", m_Budget, engine::Range<double>{-1e9, 1e9});
        r.Field("m_Counts", m_Counts);
        r.Field("m_Flags", m_Flags);
        r.Field("m_Seats", m_Seats);
        r.Field("m_Grid", m_Grid);
        r.Field("m_Best", m_Best);
    }
};

// Starts from a default EveryKind, so whatever the JSON omits keeps the member initialisers above.
// A DataError from parsing or reading passes through to the caller, which ErrorOf relies on.
EveryKind Read(const std::string& text) {
    EveryKind target;
    const nlohmann::json json = engine::ParseJsonText(text, "kinds.json");
    engine::JsonFieldReader::Read(target, json, engine::JsonPath() / "fields", {"kinds.json"});
    return target;
}

std::string ErrorOf(const std::string& text) {
    return DataErrorOf([&] { Read(text); });
}

// Reads the rotation text into m_Turn and applies it to v. Rounding to thousandths lets the tests
// compare exactly, since a 90 degree turn leaves residues near 1e-8 where a zero is expected.
glm::vec3 Turned(const std::string& rotation, const glm::vec3& v) {
    const glm::vec3 turned = Read(R"({"m_Turn": )" + rotation + "}").m_Turn * v;
    return glm::round(turned * 1000.0f) / 1000.0f;
}

TEST(JsonFieldReaderTest, ReadsEveryKindOfField) {
    // m_Speed and the vectors are given whole numbers on purpose: an integer is accepted where a
    // float is wanted, while the reverse is refused in WrongValuesNameTheirPath.
    const EveryKind read = Read(R"({
        "m_IsOpen": true, "m_Count": -7, "m_Speed": 2, "m_Money": 1e12, "m_Title": "Premiere",
        "m_Size": [1, 2], "m_Offset": [1.5, -2, 3], "m_Color": [0.1, 0.2, 0.3, 0.4], "m_Mood": 2,
        "m_Counts": [3, 1, 2], "m_Flags": [true, false, true],
        "m_Seats": [{"m_Row": 1}, {"m_Row": 2, "m_Price": 9}], "m_Grid": [[1], [], [2, 3]],
        "m_Best": {"m_Price": 12.25}
    })");
    EXPECT_TRUE(read.m_IsOpen);
    EXPECT_EQ(read.m_Count, -7);
    EXPECT_FLOAT_EQ(read.m_Speed, 2.0f);
    EXPECT_DOUBLE_EQ(read.m_Money, 1e12);
    EXPECT_EQ(read.m_Title, "Premiere");
    EXPECT_EQ(read.m_Size, glm::vec2(1, 2));
    EXPECT_EQ(read.m_Offset, glm::vec3(1.5f, -2, 3));
    EXPECT_EQ(read.m_Color, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(read.m_Mood, Mood::Excited);
    EXPECT_EQ(read.m_Counts, (std::vector<int32_t>{3, 1, 2}));
    EXPECT_EQ(read.m_Flags, (std::vector<bool>{true, false, true}));
    ASSERT_EQ(read.m_Seats.size(), 2u);
    EXPECT_EQ(read.m_Seats[0].m_Row, 1);
    EXPECT_FLOAT_EQ(read.m_Seats[0].m_Price, 4.5f);  // absent inside an element: the default
    EXPECT_FLOAT_EQ(read.m_Seats[1].m_Price, 9.0f);
    // Lists may nest, and an empty inner list keeps its place.
    EXPECT_EQ(read.m_Grid, (std::vector<std::vector<float>>{{1}, {}, {2, 3}}));
    // A partly given nested object behaves like the top level: m_Price is replaced and the missing
    // m_Row keeps its default.
    EXPECT_EQ(read.m_Best.m_Row, 0);
    EXPECT_FLOAT_EQ(read.m_Best.m_Price, 12.25f);
}

TEST(JsonFieldReaderTest, AbsentFieldsKeepTheirDefaults) {
    const EveryKind read = Read("{}");
    EXPECT_EQ(read.m_Count, 1);
    EXPECT_FLOAT_EQ(read.m_Speed, 0.5f);
    EXPECT_EQ(read.m_Title, "untitled");
    EXPECT_EQ(read.m_Color, glm::vec4(1.0f));
    EXPECT_FLOAT_EQ(read.m_Best.m_Price, 4.5f);
}

TEST(JsonFieldReaderTest, ListsReplaceTheDefaultContent) {
    struct WithList {
        // Longer than the list in the JSON, so both appending (9, 9, 9, 4) and overwriting in
        // place (4, 9, 9) would fail the check.
        std::vector<int32_t> m_Values{9, 9, 9};
        void Reflect(engine::Reflector& r) { r.Field("m_Values", m_Values); }
    } target;
    engine::JsonFieldReader::Read(target, nlohmann::json::parse(R"({"m_Values": [4]})"), {}, {"list.json"});
    EXPECT_EQ(target.m_Values, std::vector<int32_t>{4});
}

TEST(JsonFieldReaderTest, RotationsAreEulerDegreesOrAQuaternion) {
    // About X by 90: up turns to forward.
    EXPECT_EQ(Turned("[90, 0, 0]", {0, 1, 0}), glm::vec3(0, 0, 1));
    // Z is applied first, then X, then Y; each pair below comes out differently in the other order.
    EXPECT_EQ(Turned("[0, 90, 90]", {1, 0, 0}), glm::vec3(0, 1, 0));
    // Z turns (1, 0, 0) to (0, 1, 0), then X turns that to (0, 0, 1). With X first the result
    // would be (0, 1, 0).
    EXPECT_EQ(Turned("[90, 0, 90]", {1, 0, 0}), glm::vec3(0, 0, 1));
    // X turns (0, 1, 0) to (0, 0, 1), then Y turns that to (1, 0, 0). With Y first the vector
    // would end at (0, 0, 1).
    EXPECT_EQ(Turned("[90, 90, 0]", {0, 1, 0}), glm::vec3(1, 0, 0));
    // With w = 0 and y = 1 this is a half turn about Y, which flips x.
    EXPECT_EQ(Turned(R"({"w": 0, "x": 0, "y": 1, "z": 0})", {1, 0, 0}), glm::vec3(-1, 0, 0));
    EXPECT_EQ(Turned(R"({"w": 2, "x": 0, "y": 0, "z": 0})", {1, 0, 0}), glm::vec3(1, 0, 0));  // normalised
}

TEST(JsonFieldReaderTest, WrongValuesNameTheirPath) {
    // The path must match in full at the start of the message, while the reason may be any part of
    // it, so rows can quote just the telling words.
    struct Case {
        const char* fields;
        const char* path;
        const char* reason;
    };
    // Several rows sit at a limit. 3000000000 exceeds the 32-bit maximum of 2147483647, whereas
    // -2147483648 does fit, so m_Places refuses it for its range instead. 1e39 is beyond the
    // largest float, about 3.4e38, and m_Share reports that rather than its 0 to 1 range. The
    // number 2.0 is refused for m_Mood although 2 is valid, since an enumeration wants an integer
    // or a name, and names are case-sensitive. Errors in lists carry the index, as in
    // /fields/m_Seats/1/m_Row.
    const Case cases[] = {
        {R"({"m_IsOpen": 1})", "/fields/m_IsOpen", "expected true or false, got an integer"},
        {R"({"m_Count": 1.5})", "/fields/m_Count", "expected an integer, got a number"},
        {R"({"m_Count": "3"})", "/fields/m_Count", "expected an integer, got a string"},
        {R"({"m_Count": 3000000000})", "/fields/m_Count", "does not fit in 32 bits"},
        {R"({"m_Count": -3000000000})", "/fields/m_Count", "does not fit in 32 bits"},
        {R"({"m_Mood": 1})", "/fields/m_Mood", "1 is not one of the allowed values: 0 (Calm), 2 (Excited)"},
        {R"({"m_Mood": 7})", "/fields/m_Mood", "7 is not one of the allowed values"},
        {R"({"m_Mood": -1})", "/fields/m_Mood", "-1 is not one of the allowed values"},
        {R"({"m_Mood": "excited"})", "/fields/m_Mood", "'excited' is not one of the allowed values"},
        {R"({"m_Mood": 2.0})", "/fields/m_Mood", "2.0 is not one of the allowed values"},
        {R"({"m_Moods": [0, 3]})", "/fields/m_Moods/1", "3 is not one of the allowed values"},
        {R"({"m_Places": 101})", "/fields/m_Places", "101 is out of range (allowed: 0 to 100)"},
        {R"({"m_Places": -2147483648})", "/fields/m_Places", "out of range"},
        {R"({"m_Places": 5.5})", "/fields/m_Places", "expected an integer"},
        {R"({"m_Share": 1.5})", "/fields/m_Share", "1.5 is out of range (allowed: 0 to 1)"},
        {R"({"m_Share": 1e39})", "/fields/m_Share", "too large for a float"},
        {R"({"m_Budget": -2e9})", "/fields/m_Budget", "out of range"},
        {R"({"m_Offset": [0, 1e39, 0]})", "/fields/m_Offset/1", "too large for a float"},
        {R"({"m_Color": [0, 0, 0, -1e39]})", "/fields/m_Color/3", "too large for a float"},
        {R"({"m_Turn": [1e39, 0, 0]})", "/fields/m_Turn/0", "too large for a float"},
        {R"({"m_Speed": 1e300})", "/fields/m_Speed", "too large for a float"},
        {R"({"m_Title": null})", "/fields/m_Title", "expected a string, got null"},
        {R"({"m_Offset": [1, 2]})", "/fields/m_Offset", "expected an array of 3 numbers, got an array"},
        {R"({"m_Offset": [1, "2", 3]})", "/fields/m_Offset/1", "expected a number, got a string"},
        {R"({"m_Turn": "north"})", "/fields/m_Turn", "Euler degrees"},
        {R"({"m_Turn": {"w": 1, "y": 0}})", "/fields/m_Turn", "needs all of w, x, y and z"},
        {R"({"m_Turn": {"w": 0, "x": 0, "y": 0, "z": 0}})", "/fields/m_Turn", "zero quaternion"},
        {R"({"m_Counts": {"a": 1}})", "/fields/m_Counts", "expected an array, got an object"},
        {R"({"m_Counts": [1, null]})", "/fields/m_Counts/1", "expected an integer, got null"},
        {R"({"m_Seats": [{}, {"m_Row": true}]})", "/fields/m_Seats/1/m_Row", "expected an integer"},
        {R"({"m_Grid": [[1], ["x"]]})", "/fields/m_Grid/1/0", "expected a number, got a string"},
        {R"({"m_Best": 3})", "/fields/m_Best", "expected an object, got an integer"},
    };
    for (const Case& c : cases) {
        // Searching backwards from position 0 can match just at the start, so a result of 0 means
        // the message begins with this prefix, for example "kinds.json: /fields/m_Count: ".
        EXPECT_EQ(ErrorOf(c.fields).rfind(std::string("kinds.json: ") + c.path + ": ", 0), 0u) << c.fields;
        EXPECT_TRUE(Contains(ErrorOf(c.fields), c.reason)) << ErrorOf(c.fields);
    }
}

TEST(JsonFieldReaderTest, EnumerationsReadTheirNumberOrTheirName) {
    EXPECT_EQ(Read(R"({"m_Mood": "Excited"})").m_Mood, Mood::Excited);
    // Numbers and names may be mixed within one list.
    EXPECT_EQ(Read(R"({"m_Moods": [2, "Calm"]})").m_Moods, (std::vector<Mood>{Mood::Excited, Mood::Calm}));
    EXPECT_EQ(Read(R"({"m_Places": 100, "m_Share": 0})").m_Places, 100);  // the bounds themselves are in
}

TEST(JsonFieldReaderTest, MessagesQuoteOnlyTheStartOfAHugeValue) {
    const std::string huge(5'000'000, 'x');
    // The long text is used once as a value and once as a key, because both get quoted in
    // messages.
    for (const std::string& fields : {R"({"m_Mood": ")" + huge + R"("})", R"({")" + huge + R"(": 1})"}) {
        const std::string error = ErrorOf(fields);
        // The bound leaves room for the path, a short excerpt and the list of allowed values or
        // fields, while the next check wants the full length stated.
        EXPECT_LT(error.size(), 600u) << error.substr(0, 600);
        EXPECT_TRUE(Contains(error, "(5000000 bytes)")) << error.substr(0, 600);
    }
}

TEST(JsonFieldReaderTest, UnknownKeysAreRefusedAtAnyDepth) {
    // A misspelt key must fail loudly; if it were skipped, m_Count would quietly keep its default
    // of 1.
    EXPECT_TRUE(Contains(ErrorOf(R"({"m_Cuont": 1})"), "kinds.json: /fields/m_Cuont: unknown field 'm_Cuont'"));
    EXPECT_TRUE(Contains(ErrorOf(R"({"m_Cuont": 1})"), "m_Count"));  // the message lists the real fields
    EXPECT_TRUE(Contains(ErrorOf(R"({"m_Best": {"m_Rwo": 1}})"), "/fields/m_Best/m_Rwo: unknown field"));
    EXPECT_TRUE(Contains(ErrorOf(R"({"m_Seats": [{}, {"row": 1}]})"), "/fields/m_Seats/1/row: unknown field"));
}

TEST(JsonFieldReaderTest, ReferencesNeedABinder) {
    struct WithRef {
        engine::Ref<engine::SceneObject> m_Target;
        void Reflect(engine::Reflector& r) { r.Field("m_Target", m_Target); }
    } target;
    const std::string error = DataErrorOf(
        [&] { engine::JsonFieldReader::Read(target, nlohmann::json::parse(R"({"m_Target": "a"})"), {}, {"r.json"}); });
    // The path has no "/fields" here because reading started from an empty JsonPath. No binder is
    // passed, so the reader has nothing to turn the name "a" into an object with.
    EXPECT_EQ(error, "r.json: /m_Target: references to scene objects cannot be authored here");
}

}  // namespace
