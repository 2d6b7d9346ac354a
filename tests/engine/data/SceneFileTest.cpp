/*
 * Scene files are written as JSON into a temporary folder, loaded into the live scene, and judged
 * by the objects that appear or by the text of the DataError thrown. The good loads cover
 * settings, defaults, references by id and the order of building and waking. The failing ones pin
 * down where an error points: a line and column while the text is being parsed, a slash-separated
 * path into the document once it is read. A load that fails must leave the scene untouched, and
 * roots marked to survive must outlive the next load.
 */
#include "engine/data/SceneFile.h"

#include <gtest/gtest.h>

#include "DataTestSupport.h"

namespace {

using datatest::Contains;
using datatest::DataErrorOf;
using datatest::Door;
using datatest::Turnstile;
using engine::SceneObject;

class SceneFileTest : public datatest::DataLoadTest {};

TEST_F(SceneFileTest, BuildsObjectsWithTheirSettingsComponentsAndChildren) {
    LoadScene(R"({"objects": [
        {"name": "Lobby", "tag": "Hall", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0],
         "scale": [2, 2, 2],
         "components": [{"type": "Turnstile", "m_Count": 4}, {"type": "Door", "enabled": false}],
         "children": [{"name": "Screen", "active": false, "children": [{"name": "Curtain"}]}]},
        {"name": "Street"}
    ]})");

    engine::Scene& scene = GetScene();
    // Asserted, not expected, because the reads of roots 0 and 1 below need both to be there.
    ASSERT_EQ(scene.GetRootCount(), 2u);
    const SceneObject& lobby = scene.GetRoot(0);
    EXPECT_EQ(lobby.GetName(), "Lobby");
    EXPECT_EQ(lobby.GetTag(), "Hall");
    EXPECT_EQ(lobby.GetLayer(), 3);
    EXPECT_EQ(lobby.GetLocalPosition(), glm::vec3(1, 2, 3));
    // The loader takes degrees, as the y turn of 90 shows, and the stored quaternion is compared
    // with a tolerance since its parts are rounded.
    EXPECT_NEAR(glm::angle(lobby.GetLocalRotation()), glm::radians(90.0f), 1e-5f);
    EXPECT_EQ(lobby.GetLocalScale(), glm::vec3(2));
    ASSERT_EQ(lobby.GetComponentCount(), 2u);
    EXPECT_EQ(lobby.GetComponent<Turnstile>()->m_Count, 4);
    EXPECT_FALSE(lobby.GetComponent<Door>()->IsEnabled());
    // The file does not mention this field, so the component's own initial value of 2 must remain.
    EXPECT_EQ(lobby.GetComponent<Door>()->m_Capacity, 2);
    // The path leads through Screen, which is inactive: a child is found by name whether it is
    // shown or not. Curtain being there also guarantees that the next line finds Screen.
    ASSERT_NE(lobby.FindChild("Screen/Curtain"), nullptr);
    EXPECT_FALSE(lobby.FindChild("Screen")->IsActiveSelf());
    // Street gives no tag, so it shows the default.
    EXPECT_EQ(scene.GetRoot(1).GetTag(), "Untagged");
}

// A reference is an id, or an id followed by a path of child names, as in "hall/Booth/Gate". Both
// doors stand before the hall in the file, so binding has to wait until all objects are known. An
// explicit null leaves the reference empty.
TEST_F(SceneFileTest, ReferencesBindByIdToObjectsAndComponents) {
    LoadScene(R"({"objects": [
        {"name": "Entrance", "components": [{"type": "Door", "m_Target": "hall", "m_Gate": "gate"}]},
        {"name": "Cleared", "components": [{"type": "Door", "m_Target": null, "m_Gate": "hall/Booth/Gate"}]},
        {"id": "hall", "name": "Hall", "children": [{"name": "Booth", "children": [
            {"id": "gate", "name": "Gate",
             "components": [{"type": "Door"}, {"type": "Turnstile", "m_Count": 8}]}]}]}
    ]})");

    engine::Scene& scene = GetScene();
    const Door& entrance = *scene.GetRoot(0).GetComponent<Door>();
    SceneObject* gate = scene.GetRoot(2).FindChild("Booth/Gate");
    EXPECT_EQ(entrance.m_Target.Get(), &scene.GetRoot(2));  // the live copy, not the prototype
    // The field takes a Turnstile, so it skips the gate's Door.
    EXPECT_EQ(entrance.m_Gate.Get(), gate->GetComponent<Turnstile>());
    const Door& cleared = *scene.GetRoot(1).GetComponent<Door>();
    EXPECT_FALSE(cleared.m_Target);
    EXPECT_EQ(cleared.m_Gate.Get(), gate->GetComponent<Turnstile>());
}

// The door comes first in the file and its gate last, so waking objects as they are built would
// leave the gate missing in the door's Awake. The counter can be compared with 1 because the
// fixture sets it to zero for each test.
TEST_F(SceneFileTest, EveryComponentExistsBeforeTheFirstAwake) {
    LoadScene(R"({"objects": [
        {"components": [{"type": "Door", "m_Gate": "later"}]},
        {"id": "later", "components": [{"type": "Turnstile"}]}
    ]})");
    EXPECT_EQ(Door::s_Awakes, 1);
    EXPECT_TRUE(GetScene().GetRoot(0).GetComponent<Door>()->m_SawGateAtAwake);
}

TEST_F(SceneFileTest, BadReferencesNameTheFileAndPath) {
    struct Case {
        const char* door;
        const char* message;
    };
    // The messages are matched as parts, so some end early and leave the rest of the wording free.
    // In "plain/Nowhere" the id is found and the child is not, which gives a different message
    // from an unknown id.
    const Case cases[] = {
        {R"("m_Target": "nobody")", "/objects/1/components/0/m_Target: no object with id 'nobody' in this file"},
        {R"("m_Gate": "plain")", "/objects/1/components/0/m_Gate: object 'plain' has no Turnstile"},
        {R"("m_Gate": "plain/Nowhere")", "/objects/1/components/0/m_Gate: no child 'Nowhere' under id 'plain'"},
        {R"("m_Target": 5)", "/objects/1/components/0/m_Target: expected an object id, {\"template\""},
    };
    for (const Case& c : cases) {
        // The case's field is spliced into a Door on the second object, hence the path
        // /objects/1/components/0 in the messages. Object 0 is a bare "plain", which exists but
        // has no components.
        const std::string error = SceneErrorOf(std::string(R"({"objects": [{"id": "plain"},
            {"components": [{"type": "Door", )") +
                                               c.door + "}]}]}");
        EXPECT_TRUE(Contains(error, m_Files.Path("scenes/1.json") + ": " + c.message)) << error;
    }
}

TEST_F(SceneFileTest, BadStructureNamesTheFileAndPath) {
    struct Case {
        const char* scene;
        const char* message;
    };
    // Numbers in a path count from 0 and the path ends at the offending key, even a misspelt one.
    // An id must be unique in the whole file, not just among siblings: the repeated "a" sits one
    // level down under another root. It may not hold a slash, which separates an id from child
    // names in references.
    const Case cases[] = {
        {R"({"objects": {}})", "/objects: expected an array, got an object"},
        {R"({"object": []})", "/: a scene file holds"},
        {R"({"objects": [], "extra": 1})", "/extra: unknown key 'extra'"},
        {R"({"objects": [{"nmae": "a"}]})", "/objects/0/nmae: unknown field 'nmae'"},
        {R"({"objects": [{"overrides": []}]})", "/objects/0/overrides: unknown field"},
        {R"({"objects": [{"components": [{"type": "Projector"}]}]})",
         "/objects/0/components/0/type: unknown component type 'Projector' (known: Door, Spawner, "
         "Turnstile)"},
        {R"({"objects": [{"components": [{"m_Count": 1}]}]})", "/objects/0/components/0/type: a component needs"},
        {R"({"objects": [{"components": [{"type": "Door", "m_Capcity": 1}]}]})",
         "/objects/0/components/0/m_Capcity: unknown field 'm_Capcity'"},
        {R"({"objects": [{}, {"components": [{"type": "Turnstile"},
                                            {"type": "Door", "m_Capacity": "big"}]}]})",
         "/objects/1/components/1/m_Capacity: expected an integer, got a string"},
        {R"({"objects": [{"id": "a"}, {"children": [{"id": "a"}]}]})",
         "/objects/1/children/0/id: the id 'a' is used twice"},
        {R"({"objects": [{"id": "a/b"}]})", "/objects/0/id: an id cannot contain '/'"},
        {R"({"objects": [{"children": [{"surviveLoad": true}]}]})", "/objects/0/children/0/surviveLoad: only root"},
        {R"({"objects": [{"children": 3}]})", "/objects/0/children: expected an array, got an integer"},
    };
    for (const Case& c : cases) {
        const std::string error = SceneErrorOf(c.scene);
        EXPECT_TRUE(Contains(error, m_Files.Path("scenes/1.json") + ": " + c.message)) << error;
    }
}

TEST_F(SceneFileTest, MalformedJsonGivesTheLineAndColumn) {
    // In the second line the brace opens at column 3 and the comma after "Lobby" is at 19, so
    // column 20 is the closing brace, where the parser wanted another key.
    const std::string error = SceneErrorOf("{\"objects\": [\n  {\"name\": \"Lobby\",}\n]}");
    EXPECT_TRUE(Contains(error, m_Files.Path("scenes/1.json") + ": line 2, column 20: malformed JSON: ")) << error;
    // This file is never written, so there is no position to give and the message names the file
    // alone.
    EXPECT_TRUE(
        Contains(DataErrorOf([&] { engine::LoadSceneFile(m_Files.Root() / "scenes/9.json", GetScene(), m_Templates); }),
                 "scenes/9.json: cannot open the file"));
}

// Objects nested `depth` deep through "children".
std::string NestedScene(int depth) {
    // Each level opens an object and an array, so the text nests 2 x depth + 2 deep, counting the
    // outer object and its list.
    std::string scene = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) scene += R"({"name": "Level", "children": [)";
    for (int i = 0; i < depth; ++i) scene += "]}";
    return scene + "]}";
}

TEST_F(SceneFileTest, DeepNestingIsRefusedBeforeItIsBuilt) {
    // 60 levels nest 122 deep, within the limit of 128; 64 levels make 130 and are the near miss
    // tested below.
    LoadScene(NestedScene(60));
    EXPECT_NE(GetScene().FindObject("Level"), nullptr);
    // 20,000 levels used to overflow the stack, or take gigabytes in copied paths before that.
    for (int depth : {64, 20'000}) {
        const std::string error = SceneErrorOf(NestedScene(depth));
        // A line and column in place of a path shows that the text itself was refused, before any
        // object was made from it.
        EXPECT_TRUE(Contains(error, m_Files.Path("scenes/1.json") + ": line 1, column ")) << error;
        EXPECT_TRUE(Contains(error, "nested deeper than 128 levels of objects and arrays")) << error;
    }
}

TEST_F(SceneFileTest, AKeyGivenTwiceInOneObjectIsRefusedNamingItsLineAndTheFirst) {
    struct Case {
        std::string scene;
        std::string message;
    };
    const Case cases[] = {
        {"{\"objects\": [\n  {\"name\": \"Lobby\",\n   \"name\": \"Hall\"}\n]}",
         "line 3, column 4: the key 'name' is given twice in one object (first at line 2, column 4)"},
        // Spelt otherwise, the same key to the parser.
        {"{\"objects\": [{\"name\": \"A\", \"n\\u0061me\": \"B\"}]}",
         "line 1, column 28: the key 'name' is given twice in one object (first at line 1, column 15)"},
        {"{\"objects\": [], \"objects\": []}",
         "line 1, column 17: the key 'objects' is given twice in one object (first at line 1, column 2)"},
    };
    for (const Case& c : cases) {
        const std::string error = SceneErrorOf(c.scene);
        EXPECT_TRUE(Contains(error, m_Files.Path("scenes/1.json") + ": " + c.message)) << error;
    }
    // One key in two objects, a key's text as a value, a brace inside a string: all fine.
    LoadScene(R"({"objects": [{"name": "A", "children": [{"name": "name"}]}, {"name": "{\"name\": 1, \"name\""}]})");
    EXPECT_NE(GetScene().FindObject("A"), nullptr);
}

TEST_F(SceneFileTest, ANumberTooLargeForJsonNamesTheFileAndPlace) {
    // The number is well formed but beyond the range of a double, which ends near 1.8e308, hence
    // "unusable" and not "malformed". It fills columns 17 to 21, and the error points to its last
    // character.
    const std::string error = SceneErrorOf("{\"objects\": [\n  {\"position\": [1e400, 0, 0]}\n]}");
    EXPECT_TRUE(Contains(error, m_Files.Path("scenes/1.json") + ": line 2, column 21: unusable JSON: number overflow"))
        << error;
}

TEST_F(SceneFileTest, AFailedLoadLeavesTheSceneAsItWas) {
    // An object that was there before the load, so the checks can tell an untouched scene from an
    // emptied one.
    GetScene().CreateObject("Survivor");
    // The bad reference is only found once every object exists, after all of them were built.
    const std::string error = SceneErrorOf(R"({"objects": [
        {"components": [{"type": "Door"}]}, {"components": [{"type": "Door", "m_Target": "missing"}]}
    ]})");
    EXPECT_TRUE(Contains(error, "no object with id 'missing'"));
    ASSERT_EQ(GetScene().GetRootCount(), 1u);
    EXPECT_EQ(GetScene().GetRoot(0).GetName(), "Survivor");
    // The first door is valid and still must not have woken: Awake waits until all references of
    // the file are bound.
    EXPECT_EQ(Door::s_Awakes, 0);
}

TEST_F(SceneFileTest, SurvivingRootsOutliveTheNextSceneLoad) {
    m_Files.Write("scenes/0.json", R"({"objects": [{"name": "Music", "surviveLoad": true}, {"name": "Lobby"}]})");
    m_Files.Write("scenes/1.json", R"({"objects": [{"name": "Street"}]})");
    // From here on a scene index picks the file of that number in the scenes folder, which is why
    // both files are written under those names.
    engine::SceneManager::SetLoader(engine::MakeSceneFileLoader(m_Templates));

    engine::SceneManager::LoadScene(0);
    // This load replaces Lobby and keeps Music, although scene 1's own file does not mention it.
    engine::SceneManager::LoadScene(1);

    EXPECT_NE(GetScene().FindObject("Music"), nullptr);
    EXPECT_EQ(GetScene().FindObject("Lobby"), nullptr);
    EXPECT_NE(GetScene().FindObject("Street"), nullptr);
}

}  // namespace
