// Records that name templates: the decor of a prestige level lists the templates a zone spawns.
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "engine/data/RecordLibrary.h"
#include "engine/data/TemplateLibrary.h"

namespace {

using datatest::Contains;
using datatest::DataErrorOf;
using datatest::Turnstile;

// The names given to Field are the JSON keys that the records below use, and they reappear in
// error paths such as "/m_Gates/0".
struct Decor : engine::Record {
    ENGINE_RECORD(Decor)
    engine::Ref<engine::SceneObject> m_Object;
    std::vector<engine::Ref<Turnstile>> m_Gates;
    void Reflect(engine::Reflector& r) override {
        r.Field("m_Object", m_Object);
        r.Field("m_Gates", m_Gates);
    }
};

// A template whose component names the record back, for cycles.
class DecorUser : public engine::Component {
    ENGINE_COMPONENT(DecorUser)
public:
    engine::RecordRef<Decor> m_Decor;
    void Reflect(engine::Reflector& r) override { r.Field("m_Decor", m_Decor); }
};

class RecordTemplateTest : public datatest::DataLoadTest {
protected:
    // Types are registered before a record or template using them is read, because the files name
    // them only by their "type" text. The gate template has a Turnstile and the bare one has no
    // components, so m_Gates can be tried with a target that fits and one that does not.
    RecordTemplateTest() {
        m_RecordTypes.Register<Decor>();
        m_Components.Register<DecorUser>();
        m_Files.Write("templates/gate.json",
                      R"({"object": {"name": "Gate", "components": [{"type": "Turnstile", "m_Count": 4}]}})");
        m_Files.Write("templates/bare.json", R"({"object": {"name": "Bare"}})");
    }

    // `fields` is raw JSON pasted after the "type" member, so it must be one or more complete
    // members with no trailing comma. Each call overwrites the same file and asks for the same
    // record, so looping over cases relies on a failed read not being kept under that name.
    std::string DecorErrorOf(const std::string& fields) {
        m_Files.Write("records/decor/bad.json", R"({"type": "Decor", )" + fields + "}");
        return DataErrorOf([&] { m_Records.Get<Decor>("decor/bad"); });
    }
};

TEST_F(RecordTemplateTest, ARecordNamesTemplatesOfTheLibraryReadingFromIt) {
    m_Files.Write("records/decor/good.json", R"({"type": "Decor", "m_Object": {"template": "templates/gate"},
        "m_Gates": [{"template": "templates/gate"}, null]})");
    const Decor& decor = m_Records.Get<Decor>("decor/good");
    const engine::SceneObject& gate = m_Templates.Get("templates/gate");
    // Comparing addresses shows that the record refers to the library's own prototype and not to a
    // copy of it.
    EXPECT_EQ(decor.m_Object.Get(), &gate);
    ASSERT_EQ(decor.m_Gates.size(), 2u);
    EXPECT_EQ(decor.m_Gates[0].Get(), gate.GetComponent<Turnstile>()) << "the template's component the field takes";
    // A null entry keeps its place in the list as an empty reference, which is why the size above
    // is 2 and not 1.
    EXPECT_FALSE(decor.m_Gates[1]);
}

TEST_F(RecordTemplateTest, ARecordNeverPointsIntoAScene) {
    const std::string bad = m_Files.Path("records/decor/bad.json") + ": ";
    struct Case {
        std::string fields;
        std::string message;
    };
    // The first two cases fail on the form of the reference: a plain id, and an "id" added next to
    // "template". The others have the right form but a name that is missing, climbs out with "..",
    // or leads to an object without the component the field takes.
    const Case cases[] = {
        {R"("m_Object": "lobby")", bad + "/m_Object: references to scene objects cannot be authored here"},
        {R"("m_Object": {"template": "templates/gate", "id": "x"})",
         bad + "/m_Object: references to scene objects cannot be authored here"},
        {R"("m_Object": {"template": "templates/none"})", bad + "/m_Object/template: no template 'templates/none'"},
        {R"("m_Object": {"template": "../records/decor/bad"})", bad + "/m_Object/template: refused path"},
        {R"("m_Gates": [{"template": "templates/bare"}])",
         bad + "/m_Gates/0: template 'templates/bare' has no Turnstile"},
    };
    for (const Case& c : cases) {
        const std::string error = DecorErrorOf(c.fields);
        EXPECT_TRUE(Contains(error, c.message)) << error;
    }
}

TEST_F(RecordTemplateTest, ACycleThroughATemplateIsReported) {
    m_Files.Write("templates/user.json",
                  R"({"object": {"name": "User", "components": [{"type": "DecorUser", "m_Decor": "decor/loop"}]}})");
    // Reading decor/loop needs templates/user, whose component needs decor/loop again. The error
    // is placed in the template file, where the loop closes, and its chain lists only records, so
    // the template in between does not appear.
    m_Files.Write("records/decor/loop.json", R"({"type": "Decor", "m_Object": {"template": "templates/user"}})");
    EXPECT_EQ(
        DataErrorOf([&] { m_Records.Get<Decor>("decor/loop"); }),
        m_Files.Path("templates/user.json") + ": /object/components/0/m_Decor: record cycle: decor/loop -> decor/loop");
}

TEST_F(RecordTemplateTest, WithoutATemplateLibraryTemplatesAreRefused) {
    // This library is built without templates. The gate template does exist on disk, so the
    // refusal comes from the missing library and not from a missing file.
    engine::RecordLibrary alone(m_RecordTypes, m_Files.Root() / "records");
    m_Files.Write("records/decor/good.json", R"({"type": "Decor", "m_Object": {"template": "templates/gate"}})");
    EXPECT_TRUE(Contains(DataErrorOf([&] { alone.Get<Decor>("decor/good"); }),
                         "/m_Object: references to scene objects cannot be authored here"));
}

}  // namespace
