/*
 * Places templates in scenes and in each other, and checks that every placed copy stands on its
 * own. The library reads a template once and keeps it as a prototype; scene files and Instantiate
 * copy that prototype, with references inside it redirected into the copy, while a field that
 * names a template points at the prototype itself. Instance settings and overrides change only the
 * copy. The later tests follow the failures: templates that lead back to themselves, and wrong
 * names, paths or fields, reported in the file that holds the mistake.
 */
#include "engine/data/TemplateLibrary.h"

#include <gtest/gtest.h>

#include "DataTestSupport.h"

namespace {

using datatest::Contains;
using datatest::DataErrorOf;
using datatest::Door;
using datatest::Spawner;
using datatest::Turnstile;
using engine::SceneObject;

// A ticket booth: the door's gate is the turnstile on its own Window/Glass child.
constexpr const char* kBooth = R"({"object": {
    "name": "Booth", "position": [5, 0, 0],
    "components": [{"type": "Door", "m_Gate": "glass", "m_Target": "window"}],
    "children": [{"id": "window", "name": "Window", "children": [
        {"id": "glass", "name": "Glass",
         "components": [{"type": "Turnstile", "m_Count": 1}, {"type": "Turnstile", "m_Count": 2}]}]}]
}})";

class TemplateLibraryTest : public datatest::DataLoadTest {
protected:
    // The booth is written before any test body runs, because the library reads a template file
    // when its name is first asked for.
    TemplateLibraryTest() { m_Files.Write("templates/booth.json", kBooth); }

    // `index` counts all components of the Glass object, not only Turnstiles. The unchecked cast
    // holds because kBooth gives Glass nothing but two Turnstiles, so index must be 0 or 1, and
    // the object must be a booth that still has its Window/Glass child.
    static int CountOf(const SceneObject& object, size_t index) {
        return static_cast<const Turnstile&>(object.FindChild("Window/Glass")->GetComponentAt(index)).m_Count;
    }
};

TEST_F(TemplateLibraryTest, AnInstanceIsACopyWithItsOwnSettingsAndOverrides) {
    // An override finds its target by child path, component type and index among components of
    // that type. Without "path" it means the instance's root, as for the Door here. "index": 1
    // picks the second Turnstile, so its count goes from 2 to 7 while the first keeps 1.
    LoadScene(R"({"objects": [
        {"template": "templates/booth", "name": "EastBooth", "position": [1, 2, 3], "active": false,
         "overrides": [{"path": "Window/Glass", "component": "Turnstile", "index": 1,
                        "fields": {"m_Count": 7}},
                       {"component": "Door", "fields": {"m_Capacity": 9}}]},
        {"template": "templates/booth"}
    ]})");

    const SceneObject& east = GetScene().GetRoot(0);
    EXPECT_EQ(east.GetName(), "EastBooth");
    EXPECT_EQ(east.GetLocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_FALSE(east.IsActiveSelf());
    EXPECT_EQ(CountOf(east, 0), 1);
    EXPECT_EQ(CountOf(east, 1), 7);
    EXPECT_EQ(east.GetComponent<Door>()->m_Capacity, 9);

    // What the instance leaves out comes from the template, which the overrides did not change.
    const SceneObject& plain = GetScene().GetRoot(1);
    EXPECT_EQ(plain.GetName(), "Booth");
    EXPECT_EQ(plain.GetLocalPosition(), glm::vec3(5, 0, 0));
    EXPECT_EQ(CountOf(plain, 1), 2);
    // The prototype is checked as well as the second instance: had the override been written into
    // it, later copies would start with 7.
    EXPECT_EQ(CountOf(m_Templates.Get("templates/booth"), 1), 2);
}

TEST_F(TemplateLibraryTest, ReferencesInsideATemplatePointIntoEachCopy) {
    LoadScene(R"({"objects": [{"template": "templates/booth"}, {"template": "templates/booth"}]})");
    const SceneObject& prototype = m_Templates.Get("templates/booth");
    // Instantiate copies at run time, without a scene file, so the loop below holds both ways of
    // making a copy to the same rule.
    SceneObject& spawned = GetScene().Instantiate(prototype);

    for (const SceneObject* copy : {&GetScene().GetRoot(0), &GetScene().GetRoot(1), &spawned}) {
        const Door& door = *copy->GetComponent<Door>();
        // Each reference is compared with a child of its own copy. A plain member copy would leave
        // all three doors pointing at the prototype's Window and Glass.
        EXPECT_EQ(door.m_Target.Get(), copy->FindChild("Window"));
        EXPECT_EQ(door.m_Gate.Get(), copy->FindChild("Window/Glass")->GetComponent<Turnstile>());
    }
    // The prototype keeps pointing at itself.
    EXPECT_EQ(prototype.GetComponent<Door>()->m_Target.Get(), prototype.FindChild("Window"));
}

TEST_F(TemplateLibraryTest, OverrideReferencesLookInTheTemplateFirstThenTheScene) {
    // The id "window" exists both in the scene and in the booth template, while "exit" exists only
    // in the scene. One override thus shows both the order of the lookup and its fallback.
    LoadScene(R"({"objects": [
        {"id": "window", "name": "SceneWindow"},
        {"id": "exit", "name": "Exit", "components": [{"type": "Turnstile"}]},
        {"template": "templates/booth", "id": "booth",
         "overrides": [{"component": "Door", "fields": {"m_Target": "window", "m_Gate": "exit"}}]},
        {"components": [{"type": "Door", "m_Target": "booth/Window/Glass"}]}
    ]})");
    const SceneObject& booth = GetScene().GetRoot(2);
    const Door& door = *booth.GetComponent<Door>();
    EXPECT_EQ(door.m_Target.Get(), booth.FindChild("Window"));  // the template's own "window" wins
    EXPECT_EQ(door.m_Gate.Get(), GetScene().GetRoot(1).GetComponent<Turnstile>());
    // From outside, a template's inner objects are reached through the instance's id and child
    // names. The plain id "window" in this scene would mean SceneWindow instead.
    EXPECT_EQ(GetScene().GetRoot(3).GetComponent<Door>()->m_Target.Get(), booth.FindChild("Window/Glass"));
}

TEST_F(TemplateLibraryTest, TemplatesPlaceOtherTemplates) {
    // Both booths are renamed, so that later paths such as "Right/Window/Glass" can tell them
    // apart; under their template's name both would be "Booth". The foyer's own Door reaches into
    // the left one through the id given to that instance.
    m_Files.Write("templates/foyer.json", R"({"object": {"name": "Foyer", "children": [
        {"template": "templates/booth", "id": "left", "name": "Left",
         "overrides": [{"path": "Window/Glass", "component": "Turnstile", "fields": {"m_Count": 11}}]},
        {"template": "templates/booth", "name": "Right"}],
        "components": [{"type": "Door", "m_Target": "left/Window"}]}})");
    LoadScene(R"({"objects": [{"template": "templates/foyer",
        "overrides": [{"path": "Right/Window/Glass", "component": "Turnstile",
                       "fields": {"m_Count": 12}}]}]})");

    const SceneObject& foyer = GetScene().GetRoot(0);
    // With no "index" in either override, the first Turnstile is changed. The left count of 11 is
    // set by the foyer template, the right count of 12 by the scene, two levels further out.
    EXPECT_EQ(CountOf(*foyer.FindChild("Left"), 0), 11);
    EXPECT_EQ(CountOf(*foyer.FindChild("Right"), 0), 12);
    // This reference was written in terms of the foyer template but has to end up in the placed
    // foyer, through the booth nested inside it.
    EXPECT_EQ(foyer.GetComponent<Door>()->m_Target.Get(), foyer.FindChild("Left/Window"));
    EXPECT_EQ(foyer.FindChild("Right")->GetComponent<Door>()->m_Gate.Get(),
              foyer.FindChild("Right/Window/Glass")->GetComponent<Turnstile>());
}

TEST_F(TemplateLibraryTest, AFieldCanPointAtATemplateToSpawnFromIt) {
    m_Files.Write("templates/car.json", R"({"object": {"name": "Car", "components": [{"type": "Turnstile"}]}})");
    m_Files.Write("templates/parking.json", R"({"object": {"name": "Parking",
        "components": [{"type": "Spawner", "m_Prefab": {"template": "templates/car"}}]}})");
    LoadScene(R"({"objects": [{"template": "templates/parking"},
        {"components": [{"type": "Spawner", "m_Prefab": {"template": "templates/car"}}]}]})");

    const SceneObject& car = m_Templates.Get("templates/car");
    EXPECT_EQ(&car, &m_Templates.Get("templates/car"));  // read once
    const Spawner& spawner = *GetScene().GetRoot(0).GetComponent<Spawner>();
    // Unlike references to ids inside a template, this one is not redirected when the Spawner is
    // copied: both spawners, one from a template and one written in the scene, share the same
    // prototype.
    EXPECT_EQ(spawner.m_Prefab.Get(), &car);
    EXPECT_EQ(GetScene().GetRoot(1).GetComponent<Spawner>()->m_Prefab.Get(), &car);

    SceneObject& spawned = GetScene().Instantiate(*spawner.m_Prefab.Get());
    EXPECT_EQ(spawned.GetName(), "Car");
    EXPECT_EQ(spawned.GetScene(), &GetScene());
    // Only the spawned car counts. The prototype has a Turnstile too, but it is not part of the
    // scene, even though two fields point at it.
    EXPECT_EQ(GetScene().Count<Turnstile>(), 1);
}

TEST_F(TemplateLibraryTest, CyclesAreReportedWhereTheyClose) {
    struct Case {
        const char* a;
        const char* b;
        const char* message;
    };
    // The cases close a cycle in three ways: a template placing itself as a child, a template
    // whose root is an instance of another that places it back, and two templates that only name
    // each other in fields. The last is refused although neither places the other. With two files
    // the error belongs to b.json, because reading starts at a and the loop closes on b's mention
    // of a.
    const Case cases[] = {
        {R"({"object": {"children": [{"template": "templates/a"}]}})", R"({"object": {}})",
         "a.json: /object/children/0/template: template cycle: templates/a -> templates/a"},
        {R"({"object": {"template": "templates/b"}})", R"({"object": {"children": [{"template": "templates/a"}]}})",
         "b.json: /object/children/0/template: template cycle: templates/a -> templates/b -> templates/a"},
        {R"({"object": {"components": [{"type": "Spawner", "m_Prefab": {"template": "templates/b"}}]}})",
         R"({"object": {"components": [{"type": "Spawner", "m_Prefab": {"template": "templates/a"}}]}})",
         "b.json: /object/components/0/m_Prefab/template: template cycle: templates/a -> templates/b -> "
         "templates/a"},
    };
    for (const Case& c : cases) {
        // Each case gets its own directory and library, since all of them reuse the names
        // templates/a and templates/b and a library does not read a template twice.
        datatest::TempDataDir files;
        files.Write("templates/a.json", c.a);
        files.Write("templates/b.json", c.b);
        engine::TemplateLibrary templates(files.Root(), m_Components, m_Records);
        const std::string error = DataErrorOf([&] { templates.Get("templates/a"); });
        EXPECT_TRUE(Contains(error, c.message)) << error;
    }
}

TEST_F(TemplateLibraryTest, BadInstancesAndTemplatesNameTheFileAndPath) {
    // One file holds a value of the wrong type and the other the top-level key of a scene,
    // "objects" in place of "object". Both are found only when an instance asks for the template.
    m_Files.Write("templates/broken.json", R"({"object": {"components": [{"type": "Door", "m_Capacity": []}]}})");
    m_Files.Write("templates/many.json", R"({"objects": [{}]})");
    const std::string scene = m_Files.Path("scenes/1.json") + ": ";
    struct Case {
        const char* instance;
        std::string message;
    };
    // Mistakes in the instance are placed in the scene file, those inside a template in the
    // template's own file, as the last two cases show. Turnstile numbers count from 0, so "#2" on
    // Glass is one past its two. The expected texts may stop early, because they are only searched
    // for within the full message.
    const Case cases[] = {
        {R"({"template": "templates/kiosk"})",
         scene + "/objects/0/template: no template 'templates/kiosk' (" + m_Files.Path("templates/kiosk.json") + ")"},
        {R"({"template": "../outside"})", scene + "/objects/0/template: refused path '../outside'"},
        {R"({"template": 4})", scene + "/objects/0/template: expected a template name"},
        {R"({"template": "templates/booth", "components": []})", scene + "/objects/0/components: unknown field"},
        {R"({"template": "templates/booth", "overrides": [{"path": "Window/Door", "component": "Door"}]})",
         scene + "/objects/0/overrides/0/path: no child 'Window/Door' in templates/booth"},
        {R"({"template": "templates/booth", "overrides": [{"component": "Turnstile"}]})",
         scene + "/objects/0/overrides/0/component: no Turnstile #0 on 'Booth' of templates/booth"},
        {R"({"template": "templates/booth", "overrides": [{"path": "Window/Glass", "component": "Turnstile",
             "index": 2}]})",
         scene + "/objects/0/overrides/0/component: no Turnstile #2 on 'Glass'"},
        {R"({"template": "templates/booth", "overrides": [{"fields": {}}]})",
         scene + "/objects/0/overrides/0/component: an override names the component type"},
        {R"({"template": "templates/booth",
             "overrides": [{"component": "Door", "fields": {"m_Gate": "nope"}}]})",
         scene + "/objects/0/overrides/0/fields/m_Gate: no object with id 'nope' in templates/booth or this "
                 "file"},
        {R"({"template": "templates/booth", "overrides": [{"component": "Door", "feilds": {}}]})",
         scene + "/objects/0/overrides/0/feilds: unknown field"},
        {R"({"template": "templates/broken"})",
         m_Files.Path("templates/broken.json") + ": /object/components/0/m_Capacity: expected an integer"},
        {R"({"template": "templates/many"})", m_Files.Path("templates/many.json") + ": /: a template file holds"},
    };
    for (const Case& c : cases) {
        const std::string error = SceneErrorOf(std::string(R"({"objects": [)") + c.instance + "]}");
        EXPECT_TRUE(Contains(error, c.message)) << error;
    }
}

}  // namespace
