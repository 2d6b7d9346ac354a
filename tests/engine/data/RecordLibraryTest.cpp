/*
 * Loads typed records from JSON files in a throwaway folder and checks how they refer to each
 * other and how they fail. A record is asked for by its path below the root without the extension,
 * its "type" key picks the struct, and references inside it are loaded along with it. The library
 * keeps what it has loaded, so equal paths give the same object, and the tests compare addresses
 * to show this. Failures must name the file and the JSON path where the mistake was written.
 * Further tests cover cycles, folder loading, names that lead out of the root, and a record's own
 * validation.
 */
#include "engine/data/RecordLibrary.h"

#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "engine/data/RecordRegistry.h"

namespace {

using datatest::Contains;
using datatest::DataErrorOf;

struct RewardCurve : engine::Record {
    ENGINE_RECORD(RewardCurve)
    std::vector<float> m_Values;
    void Reflect(engine::Reflector& r) override { r.Field("m_Values", m_Values); }
};

// Refers to curves both singly and in a list, so the tests cover references as plain fields and as
// elements with an index in their path.
struct ZoneData : engine::Record {
    ENGINE_RECORD(ZoneData)
    std::string m_Title;
    engine::RecordRef<RewardCurve> m_RewardData;
    std::vector<engine::RecordRef<RewardCurve>> m_Bonuses;
    void Reflect(engine::Reflector& r) override {
        r.Field("m_Title", m_Title);
        r.Field("m_RewardData", m_RewardData);
        r.Field("m_Bonuses", m_Bonuses);
    }
};

struct VisualLevel : engine::Record {
    ENGINE_RECORD(VisualLevel)
    int32_t m_Level = 0;
    engine::Ref<engine::SceneObject> m_Decor;  // records cannot point into a scene
    // Points to its own kind, which lets the cycle test build loops of one or two files.
    engine::RecordRef<VisualLevel> m_Next;
    void Reflect(engine::Reflector& r) override {
        r.Field("m_Level", m_Level);
        r.Field("m_Decor", m_Decor);
        r.Field("m_Next", m_Next);
    }
};

// A scene component that reads its settings from a record.
class ParkingZone : public engine::Component {
    ENGINE_COMPONENT(ParkingZone)
public:
    engine::RecordRef<ZoneData> m_Data;
    void Reflect(engine::Reflector& r) override { r.Field("m_Data", m_Data); }
};

class RecordLibraryTest : public datatest::DataLoadTest {
protected:
    // The base class has already built the libraries over these registries, so the kinds are added
    // afterwards, but before a test first asks for a record. The files can be written here too,
    // because a record is read when it is requested.
    RecordLibraryTest() {
        m_RecordTypes.Register<RewardCurve>();
        m_RecordTypes.Register<ZoneData>();
        m_RecordTypes.Register<VisualLevel>();
        m_Components.Register<ParkingZone>();
        m_Files.Write("records/curves/parking_slot_reward.json", R"({"type": "RewardCurve", "m_Values": [1, 2.5]})");
        m_Files.Write("records/curves/bonus.json", R"({"type": "RewardCurve", "m_Values": [9]})");
        m_Files.Write("records/zones/parking.json", R"({"type": "ZoneData", "m_Title": "Parking",
            "m_RewardData": "curves/parking_slot_reward", "m_Bonuses": ["curves/bonus", null]})");
    }

    std::string ZoneErrorOf(const std::string& fields) {
        // Each call overwrites the same file and asks for the same name, so the cases work because
        // a failed load leaves nothing behind in m_Records.
        m_Files.Write("records/zones/bad.json", R"({"type": "ZoneData", )" + fields + "}");
        return DataErrorOf([&] { m_Records.Get<ZoneData>("zones/bad"); });
    }
};

TEST_F(RecordLibraryTest, RecordReferencesResolveToSharedRecords) {
    const ZoneData& zone = m_Records.Get<ZoneData>("zones/parking");
    EXPECT_EQ(zone.m_Title, "Parking");
    EXPECT_EQ(zone.GetPath(), "zones/parking");
    ASSERT_TRUE(zone.m_RewardData);
    EXPECT_EQ(zone.m_RewardData->m_Values, (std::vector<float>{1, 2.5f}));
    // Compares addresses, not contents: the referenced curve and the one fetched by path must be
    // one object.
    EXPECT_EQ(zone.m_RewardData.Get(), &m_Records.Get<RewardCurve>("curves/parking_slot_reward"));
    ASSERT_EQ(zone.m_Bonuses.size(), 2u);
    EXPECT_EQ(zone.m_Bonuses[0].Get(), &m_Records.Get<RewardCurve>("curves/bonus"));
    // A null in the list becomes an empty reference and keeps its place, which is why the size
    // above is 2.
    EXPECT_FALSE(zone.m_Bonuses[1]);
    EXPECT_EQ(&zone, &m_Records.Get<ZoneData>("zones/parking"));
}

TEST_F(RecordLibraryTest, SceneComponentsReferToRecords) {
    LoadScene(R"({"objects": [{"components": [{"type": "ParkingZone", "m_Data": "zones/parking"}]}]})");
    const ParkingZone& zone = *GetScene().GetRoot(0).GetComponent<ParkingZone>();
    EXPECT_EQ(zone.m_Data.Get(), &m_Records.Get<ZoneData>("zones/parking"));

    // The message names the scene file and the component's field, not curves/bonus.json: that
    // record is fine, and the mistake lies in the scene that points to it.
    const std::string error =
        SceneErrorOf(R"({"objects": [{"components": [{"type": "ParkingZone", "m_Data": "curves/bonus"}]}]})");
    EXPECT_TRUE(Contains(error, m_Files.Path("scenes/1.json") +
                                    ": /objects/0/components/0/m_Data: 'curves/bonus' is a RewardCurve record, "
                                    "expected ZoneData"))
        << error;
}

TEST_F(RecordLibraryTest, BadRecordsNameTheFileAndPath) {
    const std::string bad = m_Files.Path("records/zones/bad.json") + ": ";
    struct Case {
        std::string fields;
        std::string message;
    };
    // The rows are a missing file, a record of the wrong kind, a list element that is not a path,
    // a path that climbs out of the root, and a misspelt field. The first also reports the full
    // file name that was looked for. All are blamed on bad.json at the field concerned, with the
    // index added for the list element.
    const Case cases[] = {
        {R"("m_RewardData": "curves/missing")",
         bad + "/m_RewardData: no record 'curves/missing' (" + m_Files.Path("records/curves/missing.json") + ")"},
        {R"("m_RewardData": "zones/parking")",
         bad + "/m_RewardData: 'zones/parking' is a ZoneData record, expected RewardCurve"},
        {R"("m_Bonuses": ["curves/bonus", 3])", bad + "/m_Bonuses/1: expected a record path (string) or null"},
        {R"("m_RewardData": "../records/curves/bonus")", bad + "/m_RewardData: refused path"},
        {R"("m_Tilte": "x")", bad + "/m_Tilte: unknown field 'm_Tilte'"},
    };
    for (const Case& c : cases) {
        const std::string error = ZoneErrorOf(c.fields);
        EXPECT_TRUE(Contains(error, c.message)) << error;
    }

    m_Files.Write("records/levels/no_type.json", R"({"m_Level": 1})");
    m_Files.Write("records/levels/odd_type.json", R"({"type": "Poster"})");
    m_Files.Write("records/levels/decor.json", R"({"type": "VisualLevel", "m_Decor": "lobby"})");
    const std::string levels = m_Files.Path("records/levels/");
    EXPECT_EQ(DataErrorOf([&] { m_Records.Get<VisualLevel>("levels/no_type"); }),
              levels + "no_type.json: /type: a record needs a \"type\" string naming its kind");
    EXPECT_TRUE(Contains(DataErrorOf([&] { m_Records.Get<VisualLevel>("levels/odd_type"); }),
                         levels + "odd_type.json: /type: unknown record type 'Poster' (known: RewardCurve, "));
    EXPECT_EQ(DataErrorOf([&] { m_Records.Get<VisualLevel>("levels/decor"); }),
              levels + "decor.json: /m_Decor: references to scene objects cannot be authored here");
    // Here the caller, not another record, asks for the wrong kind, so no referring field exists
    // and the error points at the record's own /type.
    EXPECT_EQ(DataErrorOf([&] { m_Records.Get<VisualLevel>("curves/bonus"); }),
              m_Files.Path("records/curves/bonus.json") +
                  ": /type: 'curves/bonus' is a RewardCurve record, "
                  "expected VisualLevel");
}

TEST_F(RecordLibraryTest, CyclesAreReported) {
    m_Files.Write("records/levels/a.json", R"({"type": "VisualLevel", "m_Next": "levels/b"})");
    m_Files.Write("records/levels/b.json", R"({"type": "VisualLevel", "m_Next": "levels/a"})");
    m_Files.Write("records/levels/self.json", R"({"type": "VisualLevel", "m_Next": "levels/self"})");
    // The error is reported in b.json, where the reference leads back to a record still being
    // loaded. The chain starts and ends with the same name, so the loop can be read from the
    // message.
    EXPECT_EQ(DataErrorOf([&] { m_Records.Get<VisualLevel>("levels/a"); }),
              m_Files.Path("records/levels/b.json") + ": /m_Next: record cycle: levels/a -> levels/b -> levels/a");
    EXPECT_TRUE(Contains(DataErrorOf([&] { m_Records.Get<VisualLevel>("levels/self"); }),
                         "record cycle: levels/self -> levels/self"));
}

TEST_F(RecordLibraryTest, LoadFolderGivesTheFolderInFileNameOrder) {
    // The third argument gives LoadFolder a root of its own, apart from the records folder that
    // the fixture's library uses.
    engine::RecordLibrary resources(m_RecordTypes, m_Files.Root() / "records", m_Files.Root() / "resources");
    const std::string folder = "Visuals/Prestige_1/VisualLevels/";
    for (const char* level : {"Level_2", "Level_10", "Level_1"}) {
        // Adding 6 to the pointer skips "Level_", so "Level_10" gives m_Level 10 and the values
        // later show the order in which files were read.
        m_Files.Write("resources/" + folder + level + ".json",
                      std::string(R"({"type": "VisualLevel", "m_Level": )") + (level + 6) + "}");
    }
    m_Files.Write("resources/" + folder + "notes.txt", "not a record");
    // Neither the text file nor the nested record may turn up: LoadFolder takes JSON files
    // directly inside the folder and does not descend.
    m_Files.Write("resources/" + folder + "Nested/Level_3.json", R"({"type": "VisualLevel"})");

    std::vector<int32_t> order;
    for (const VisualLevel* level : resources.LoadFolder<VisualLevel>("Visuals/Prestige_1/VisualLevels")) {
        order.push_back(level->m_Level);
    }
    // Names sort as text, not as numbers, so Level_10 comes before Level_2. Code that wants
    // numeric order has to sort by m_Level or pad the names.
    EXPECT_EQ(order, (std::vector<int32_t>{1, 10, 2}));
    EXPECT_EQ(resources.LoadFolder("Visuals/Prestige_1/VisualLevels")[0]->GetPath(),
              "Visuals/Prestige_1/VisualLevels/Level_1");

    // A missing folder is an error rather than an empty list, so a mistyped folder name cannot
    // pass unnoticed.
    EXPECT_EQ(DataErrorOf([&] { resources.LoadFolder("Visuals/Prestige_9"); }),
              m_Files.Path("resources/Visuals/Prestige_9") + ": no such record folder");
    m_Files.Write("resources/Mixed/a.json", R"({"type": "RewardCurve"})");
    EXPECT_TRUE(Contains(DataErrorOf([&] { resources.LoadFolder<VisualLevel>("Mixed"); }),
                         "'Mixed/a' is a RewardCurve record, expected VisualLevel"));
}

TEST_F(RecordLibraryTest, NamesNeverLeadOutsideTheRoot) {
    // A second temporary folder beside the first, holding real and valid records. A name that got
    // through would therefore load successfully instead of failing for lack of a file.
    datatest::TempDataDir outside;
    outside.Write("secret.json", R"({"type": "RewardCurve"})");
    outside.Write("folder/secret.json", R"({"type": "RewardCurve"})");
    std::filesystem::create_directories(m_Files.Root() / "records/links");
    // Two links lead out of the root, one to a file and one to a whole folder, and the third
    // points to a record within it.
    std::filesystem::create_symlink(outside.Root() / "secret.json", m_Files.Root() / "records/links/secret.json");
    std::filesystem::create_symlink(outside.Root() / "folder", m_Files.Root() / "records/away");
    std::filesystem::create_symlink(m_Files.Root() / "records/curves/bonus.json",
                                    m_Files.Root() / "records/links/bonus.json");

    const std::string absolute = (outside.Root() / "secret").generic_string();
    const std::string escapes = "../" + outside.Root().filename().string() + "/secret";
    // These are refused for their form alone. "curves/../../" plus escapes climbs from curves to
    // the temporary directory and down to the real outside file. "curves/./bonus" and
    // "curves//bonus" would reach an existing record, but are refused as well, which leaves one
    // spelling per record.
    for (const std::string& name : {std::string("../secret"), escapes, "curves/../../" + escapes, absolute,
                                    std::string("curves/./bonus"), std::string("curves//bonus"), std::string()}) {
        EXPECT_TRUE(Contains(DataErrorOf([&] { m_Records.Get<RewardCurve>(name); }),
                             "refused path '" + name + "': it must be relative"))
            << name;
    }
    // The names themselves are well formed, so the text check passes and the refusal has to come
    // from where the links lead, hence the different message.
    for (const char* name : {"links/secret", "away/secret"}) {
        EXPECT_TRUE(Contains(DataErrorOf([&] { m_Records.Get<RewardCurve>(name); }),
                             std::string("refused path '") + name + "': it leads outside"))
            << name;
    }
    EXPECT_TRUE(Contains(DataErrorOf([&] { m_Records.LoadFolder("away"); }), "refused path 'away': it leads outside"));
    EXPECT_TRUE(Contains(DataErrorOf([&] { m_Records.LoadFolder("../records"); }), "refused path '../records'"));
    // The folder lies inside the root, but one of its entries links out. That one entry makes the
    // whole load fail instead of being skipped.
    EXPECT_TRUE(Contains(DataErrorOf([&] { m_Records.LoadFolder("links"); }), "refused path 'links/secret'"));

    // A link that stays inside the root is fine.
    EXPECT_EQ(m_Records.Get<RewardCurve>("links/bonus").m_Values, std::vector<float>{9});
}

// A record whose values must rise: a rule between list elements that no single field can check.
struct RisingCurve : engine::Record {
    ENGINE_RECORD(RisingCurve)
    std::vector<int32_t> m_Levels;
    void Reflect(engine::Reflector& r) override { r.Field("m_Levels", m_Levels); }
    // Throws at the first value not greater than the one before it; equal neighbours count as a
    // fault. Starting at 1 means that empty and single-value lists pass. For [1, 3, 3] the check
    // stops at i = 2 and the path becomes /m_Levels/2, the later of the two values.
    void Validate(std::string_view file) const override {
        for (size_t i = 1; i < m_Levels.size(); ++i) {
            if (m_Levels[i] <= m_Levels[i - 1]) {
                throw engine::DataError(std::string(file), engine::JsonPath() / "m_Levels" / i, "must rise");
            }
        }
    }
};

TEST_F(RecordLibraryTest, ARecordItsOwnRulesRefuseIsNeverHandedOut) {
    m_RecordTypes.Register<RisingCurve>();
    m_Files.Write("records/curves/flat.json", R"({"type": "RisingCurve", "m_Levels": [1, 3, 3]})");
    const std::string expected = m_Files.Path("records/curves/flat.json") + ": /m_Levels/2: must rise";
    EXPECT_EQ(DataErrorOf([&] { m_Records.Get<RisingCurve>("curves/flat"); }), expected);
    // Asked again, it is refused the same way rather than served from the cache.
    EXPECT_EQ(DataErrorOf([&] { m_Records.Get<RisingCurve>("curves/flat"); }), expected);
    // Strictly rising values pass, which shows that the refusal came from the values and not from
    // the kind of record.
    m_Files.Write("records/curves/rising.json", R"({"type": "RisingCurve", "m_Levels": [1, 3, 4]})");
    EXPECT_EQ(m_Records.Get<RisingCurve>("curves/rising").m_Levels, (std::vector<int32_t>{1, 3, 4}));
}

}  // namespace
