/*
 * Scene behaviour is observed through a journal: recording components append "object.Hook" lines
 * to the vector behind a global pointer, which the fixture aims at its own member for the length
 * of a test. Tests build objects, run whole frames or flush destruction by hand, and compare the
 * journal with the exact hook order. Other small components act from inside Update, to show what a
 * change, a destroy or a scene load asked for in mid-frame does to the rest of that frame.
 * Transforms, references and lookups are checked directly on the objects.
 */
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "support/EngineFixture.h"

namespace {

using engine::Component;
using engine::Ref;
using engine::SceneObject;

// Components are made by the scene and cannot be handed a journal, so they reach it through this
// global. It is null outside a test, and the writers check for that.
std::vector<std::string>* g_Journal = nullptr;

// Writes every hook it receives, with its object's name, into the test's journal.
class Recorder : public Component {
    ENGINE_COMPONENT(Recorder)
public:
    Ref<SceneObject> m_Target;
    Ref<Recorder> m_Peer;

    // Both references go through the reflector under their own names, one to an object and one to
    // a component, so the template test covers both kinds.
    void Reflect(engine::Reflector& r) override {
        r.Field("m_Target", m_Target);
        r.Field("m_Peer", m_Peer);
    }
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        if (g_Journal) g_Journal->push_back(GetSceneObject().GetName() + "." + hook);
    }
};

// Asks again in each Update while the reference still reads as set; once the victim is gone it
// reads as empty and the request stops.
struct Killer : Component {
    ENGINE_COMPONENT(Killer)
    Ref<SceneObject> victim;
    void Update() override {
        if (victim) GetScene()->Destroy(*victim);
    }
};

// Runs the test's action in its Update: a step that changes other components mid-frame.
struct Switcher : Component {
    ENGINE_COMPONENT(Switcher)
    std::function<void()> action;
    void Update() override {
        // The member is emptied before the call, so the action runs in one frame only, and the
        // function being run is a separate object that stays alive until the call returns.
        if (action) std::exchange(action, nullptr)();
    }
};

// Overrides only the after-frame hook.
struct LateOnly : Component {
    ENGINE_COMPONENT(LateOnly)
    void LateUpdate() override {
        if (g_Journal) g_Journal->push_back(GetSceneObject().GetName() + ".LateOnly");
    }
};

// Would ask for scene 1 in every frame it lives through, so it belongs only in a scene that this
// very load replaces.
struct Loader : Component {
    ENGINE_COMPONENT(Loader)
    void Update() override { engine::SceneManager::LoadScene(1); }
};

class SceneTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_Journal = &journal;
    }
    // The pointer is cleared after the base teardown, not before, so hooks that run while the
    // engine is taken down still have a journal to write to.
    void TearDown() override {
        EngineFixture::TearDown();
        g_Journal = nullptr;
    }
    Recorder& AddRecorder(SceneObject& object) { return object.AddComponent<Recorder>(); }
    std::vector<std::string> journal;
};

TEST_F(SceneTest, LoadAwakesEveryComponentBeforeAnyStartsThenRunsTheFrameSteps) {
    auto first = SceneObject::CreatePrototype("a");
    auto second = SceneObject::CreatePrototype("b");
    first->AddComponent<Recorder>();
    second->AddComponent<Recorder>();
    // These pointers do not own anything; the prototypes stay with first and second, which must
    // outlive the call.
    const SceneObject* prototypes[] = {first.get(), second.get()};
    // Both go in through one call, which is what lets b awake before a starts. The second frame
    // then repeats only the two update hooks, as Awake and Start run once.
    GetScene().InstantiateAll(prototypes);
    RunFrames(2);

    const std::vector<std::string> expected = {"a.Awake",  "b.Awake",  "a.Start",      "b.Start",
                                               "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                                               "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"};
    EXPECT_EQ(journal, expected);
}

TEST_F(SceneTest, InactiveObjectRunsNoHooksUntilActivated) {
    SceneObject& object = GetScene().CreateObject("sleeper");
    object.SetActive(false);
    // Added while the object is inactive, so even Awake is held back; it comes first in the
    // journal once the object is activated.
    AddRecorder(object);
    RunFrames(1);
    EXPECT_TRUE(journal.empty());

    object.SetActive(true);
    RunFrames(1);
    const std::vector<std::string> expected = {"sleeper.Awake", "sleeper.Start", "sleeper.Update",
                                               "sleeper.LateUpdate"};
    EXPECT_EQ(journal, expected);
}

// The frame steps walk lists of the components that override them; changes made by a step take
// effect for what comes after it in creation order, as if every component were asked in turn.
TEST_F(SceneTest, StepsFollowEnablingActivationAndParentsChangedMidFrameInCreationOrder) {
    Recorder& first = AddRecorder(GetScene().CreateObject("a"));
    Switcher& switcher = GetScene().CreateObject("switch").AddComponent<Switcher>();
    SceneObject& later = GetScene().CreateObject("c");
    AddRecorder(later);
    GetScene().CreateObject("late").AddComponent<LateOnly>();
    SceneObject& holder = GetScene().CreateObject("holder");
    SceneObject& child = GetScene().CreateObject("d", &holder);
    AddRecorder(child);
    SceneObject& shelf = GetScene().CreateObject("shelf");
    shelf.SetActive(false);
    // Uses up Awake and Start, so the cases below see nothing but frame steps.
    RunFrames(1);

    struct Case {
        const char* what;
        std::function<void()> action;
        std::vector<std::string> expected;
    };
    // The cases build on one another: each starts from the state the one before it left, so their
    // order matters and none can be moved or removed alone.
    const Case cases[] = {
        {"an earlier one disabled keeps its Update, loses its LateUpdate; a later one deactivated loses both",
         [&] {
             // Its Update has already run in this frame, so only the LateUpdate is lost.
             first.SetEnabled(false);
             later.SetActive(false);
         },
         {"a.Update", "d.Update", "late.LateOnly", "d.LateUpdate"}},
        {"both back: the earlier one waits for LateUpdate, the later one runs at once",
         [&] {
             // Enabled after its turn in the Update walk has passed; a second pass for it would
             // break the creation order.
             first.SetEnabled(true);
             later.SetActive(true);
         },
         {"c.Update", "d.Update", "a.LateUpdate", "c.LateUpdate", "late.LateOnly", "d.LateUpdate"}},
        {"a parent deactivated stops its child",
         [&] { holder.SetActive(false); },
         {"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate", "late.LateOnly"}},
        {"moved under an active parent it runs again, in its own place",
         [&] { child.SetParent(&later); },
         {"a.Update", "c.Update", "d.Update", "a.LateUpdate", "c.LateUpdate", "late.LateOnly", "d.LateUpdate"}},
        {"moved under an inactive one it stops",
         [&] { child.SetParent(&shelf); },
         {"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate", "late.LateOnly"}},
        {"the inactive parent shown: the child comes back",
         [&] { shelf.SetActive(true); },
         {"a.Update", "c.Update", "d.Update", "a.LateUpdate", "c.LateUpdate", "late.LateOnly", "d.LateUpdate"}},
    };
    for (const Case& testCase : cases) {
        journal.clear();
        switcher.action = testCase.action;
        RunFrames(1);
        EXPECT_EQ(journal, testCase.expected) << testCase.what;
    }
    // A component reports just the hooks it overrides, which is what keeps it out of the lists of
    // steps it has no code for.
    EXPECT_EQ(switcher.GetFrameHooks(), engine::c_UpdateHook);
    EXPECT_EQ(GetScene().FindFirst<LateOnly>()->GetFrameHooks(), engine::c_LateUpdateHook);
}

// An object counts as active only if its own flag and those of all its parents are set. Here body
// is switched off in the template and hidden in the scene, so the copied wheel needs both turned
// on, while its own flag stays true throughout.
TEST_F(SceneTest, ActiveInHierarchyFollowsParentsOnTemplatesAndCopies) {
    auto prototype = SceneObject::CreatePrototype("car");
    SceneObject& body = prototype->CreateChild("body");
    SceneObject& wheel = body.CreateChild("wheel");
    body.SetActive(false);
    EXPECT_FALSE(wheel.IsActiveInHierarchy());
    EXPECT_TRUE(wheel.IsActiveSelf());

    SceneObject& hidden = GetScene().CreateObject("hidden");
    hidden.SetActive(false);
    SceneObject& copy = GetScene().Instantiate(*prototype, &hidden);
    EXPECT_FALSE(copy.IsActiveInHierarchy());
    SceneObject* copiedWheel = copy.FindChild("body/wheel");
    ASSERT_NE(copiedWheel, nullptr);
    AddRecorder(*copiedWheel);
    hidden.SetActive(true);
    EXPECT_TRUE(copy.IsActiveInHierarchy());
    // Showing the outer parent does not help yet, because the copy took over body's own inactive
    // flag from the template.
    EXPECT_FALSE(copiedWheel->IsActiveInHierarchy());
    copy.FindChild("body")->SetActive(true);
    EXPECT_TRUE(copiedWheel->IsActiveInHierarchy());
    RunFrames(1);
    const std::vector<std::string> expected = {"wheel.Awake", "wheel.Start", "wheel.Update", "wheel.LateUpdate"};
    EXPECT_EQ(journal, expected);
}

TEST_F(SceneTest, DestructionWaitsForTheEndOfTheFrame) {
    SceneObject& doomed = GetScene().CreateObject("doomed");
    Recorder& recorder = AddRecorder(doomed);
    SceneObject& child = GetScene().CreateObject("child", &doomed);
    AddRecorder(child);
    const Ref<Recorder> ref(&recorder);
    RunFrames(1);
    journal.clear();

    GetScene().Destroy(doomed);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    EXPECT_EQ(GetScene().FindObject("doomed"), nullptr) << "but no longer found";
    // Flushed by hand instead of by a frame, so the journal holds only the OnDestroy calls, the
    // child's before its parent's.
    GetScene().FlushDestroyed();

    EXPECT_FALSE(ref);
    EXPECT_EQ(GetScene().GetRootCount(), 0u);
    const std::vector<std::string> expected = {"child.OnDestroy", "doomed.OnDestroy"};
    EXPECT_EQ(journal, expected);
}

TEST_F(SceneTest, DestroyAskedDuringUpdateStillLetsTheFrameFinish) {
    SceneObject& victim = GetScene().CreateObject("victim");
    AddRecorder(victim);
    // The killer is created after the victim, so the victim's Update has already run when the
    // request comes. Its LateUpdate still follows, and OnDestroy closes the same frame.
    GetScene().CreateObject("killer").AddComponent<Killer>().victim = &victim;
    RunFrames(1);
    const std::vector<std::string> expected = {"victim.Awake", "victim.Start", "victim.Update", "victim.LateUpdate",
                                               "victim.OnDestroy"};
    EXPECT_EQ(journal, expected);
}

// Three kinds of reference are set on the template: to an object inside it, to a component inside
// it, and to an object of the scene. The first two must point into the copy that holds them, the
// last must stay as it is.
TEST_F(SceneTest, TemplateCopyRemapsInnerReferencesAndKeepsOuterOnes) {
    SceneObject& outside = GetScene().CreateObject("outside");
    auto prototype = SceneObject::CreatePrototype("car");
    SceneObject& wheel = prototype->CreateChild("wheel");
    auto& body = prototype->AddComponent<Recorder>();
    auto& wheelRecorder = wheel.AddComponent<Recorder>();
    body.m_Target = &wheel;
    body.m_Peer = &wheelRecorder;
    wheelRecorder.m_Target = &outside;

    SceneObject& first = GetScene().Instantiate(*prototype);
    SceneObject& second = GetScene().Instantiate(*prototype);

    for (SceneObject* copy : {&first, &second}) {
        auto* copyBody = copy->GetComponent<Recorder>();
        SceneObject* copyWheel = copy->FindChild("wheel");
        ASSERT_NE(copyWheel, nullptr);
        EXPECT_EQ(copyBody->m_Target.Get(), copyWheel);
        EXPECT_EQ(copyBody->m_Peer.Get(), copyWheel->GetComponent<Recorder>());
        EXPECT_EQ(copyWheel->GetComponent<Recorder>()->m_Target.Get(), &outside);
    }
    // Two copies are made so that a reference shared between them would show.
    EXPECT_NE(first.GetComponent<Recorder>()->m_Target.Get(), second.GetComponent<Recorder>()->m_Target.Get());
    EXPECT_EQ(body.m_Target.Get(), &wheel) << "the template itself is untouched";
}

// A reference must know its target and not merely the place it was stored in; otherwise it would
// now read as "second".
TEST_F(SceneTest, ReferencesReadAsNoneOnceTheirTargetIsGoneEvenIfTheSlotIsReused) {
    Ref<SceneObject> ref(&GetScene().CreateObject("first"));
    GetScene().Destroy(*ref.Get());
    GetScene().FlushDestroyed();
    GetScene().CreateObject("second");  // may take the freed slot
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(SceneTest, WorldTransformFollowsParents) {
    SceneObject& parent = GetScene().CreateObject("parent");
    parent.SetLocalPosition({10.0f, 0.0f, 0.0f});
    parent.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    parent.SetLocalScale(glm::vec3(2.0f));
    SceneObject& child = GetScene().CreateObject("child", &parent);
    child.SetLocalPosition({0.0f, 0.0f, 1.0f});

    // Scale, then turn, then move: (0, 0, 1) becomes (0, 0, 2), the quarter turn about y carries
    // it to (2, 0, 0), and the parent's position adds 10 to x, which gives 12.
    const glm::vec3 world = child.GetPosition();
    EXPECT_NEAR(world.x, 12.0f, 1e-5f);
    EXPECT_NEAR(world.z, 0.0f, 1e-5f);

    // With true the world placement is kept, so the former parent's scale of 2 has to pass into
    // the child's own values.
    child.SetParent(nullptr, true);
    EXPECT_NEAR(child.GetPosition().x, 12.0f, 1e-5f);
    EXPECT_NEAR(child.GetLossyScale().x, 2.0f, 1e-5f);
}

// World values are kept once derived: every way an object or a parent moves must reach them.
TEST_F(SceneTest, KeptWorldTransformsFollowEveryMoveOfTheObjectOrAParent) {
    const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    SceneObject& root = GetScene().CreateObject("root");
    SceneObject& middle = GetScene().CreateObject("middle", &root);
    SceneObject& leaf = GetScene().CreateObject("leaf", &middle);
    leaf.SetLocalPosition({0.0f, 0.0f, 1.0f});
    SceneObject& other = GetScene().CreateObject("other");
    other.SetLocalPosition({0.0f, 5.0f, 0.0f});

    auto expectLeaf = [&](glm::vec3 position, float yawDegrees, float scale, const char* after) {
        const glm::vec3 world = leaf.GetPosition();
        EXPECT_NEAR(world.x, position.x, 1e-5f) << after;
        EXPECT_NEAR(world.y, position.y, 1e-5f) << after;
        EXPECT_NEAR(world.z, position.z, 1e-5f) << after;
        const glm::vec3 forward = leaf.GetForward();
        EXPECT_NEAR(forward.x, std::sin(glm::radians(yawDegrees)), 1e-5f) << after;
        EXPECT_NEAR(leaf.GetLossyScale().x, scale, 1e-5f) << after;
        // Column 3 of a glm matrix is the translation, so this holds the matrix to the same
        // position as GetPosition.
        EXPECT_NEAR(leaf.GetLocalToWorld()[3].z, position.z, 1e-5f) << after;
    };
    expectLeaf({0.0f, 0.0f, 1.0f}, 0.0f, 1.0f, "at first");
    root.SetLocalRotation(quarterTurn);
    expectLeaf({1.0f, 0.0f, 1e-7f}, 90.0f, 1.0f, "the root turned");
    // The root's quarter turn carries the middle's local (2, 0, 0) to (0, 0, -2), which is added
    // to the leaf's (1, 0, 0). Doubling the root then gives (2, 0, -4).
    middle.SetLocalPosition({2.0f, 0.0f, 0.0f});
    expectLeaf({1.0f, 0.0f, -2.0f}, 90.0f, 1.0f, "the middle moved");
    root.SetLocalScale(glm::vec3(2.0f));
    expectLeaf({2.0f, 0.0f, -4.0f}, 90.0f, 2.0f, "the root grew");
    // With false the local values are kept: (2, 0, 0) and (0, 0, 1) now add up under the other
    // parent at height 5, and the root's turn and scale drop out.
    middle.SetParent(&other, false);
    expectLeaf({2.0f, 5.0f, 1.0f}, 0.0f, 1.0f, "the middle moved to another parent");
    other.SetRotation(quarterTurn);
    expectLeaf({1.0f, 5.0f, -2.0f}, 90.0f, 1.0f, "the new parent turned");

    // Only rotations read: the root's own rotation is never derived, yet the child's must follow it.
    SceneObject& turner = GetScene().CreateObject("turner");
    SceneObject& pointer = GetScene().CreateObject("pointer", &turner);
    // This read makes the pointer derive its rotation before the turn; without it the last check
    // would pass even if kept values were never refreshed.
    EXPECT_NEAR(pointer.GetForward().z, 1.0f, 1e-5f);
    turner.SetLocalRotation(quarterTurn);
    EXPECT_NEAR(pointer.GetForward().x, 1.0f, 1e-5f);
}

TEST_F(SceneTest, FindsComponentsOnActiveObjectsOnly) {
    SceneObject& shown = GetScene().CreateObject("shown");
    SceneObject& hidden = GetScene().CreateObject("hidden");
    AddRecorder(hidden);
    hidden.SetActive(false);
    EXPECT_EQ(GetScene().FindFirst<Recorder>(), nullptr);
    Recorder& visible = AddRecorder(shown);
    EXPECT_EQ(GetScene().FindFirst<Recorder>(), &visible);
    // Two recorders exist, but the one on the inactive object is not counted.
    EXPECT_EQ(GetScene().Count<Recorder>(), 1);
}

TEST_F(SceneTest, SceneLoadKeepsSurvivorsAndReplacesTheRest) {
    engine::SceneManager::SetLoader(
        [this](int index, engine::Scene& scene) { AddRecorder(scene.CreateObject("scene" + std::to_string(index))); });
    engine::SceneManager::LoadScene(0);
    SceneObject& keeper = GetScene().CreateObject("keeper");
    GetScene().MarkSurvivesLoad(keeper);
    // Lets scene 0 get through its first hooks, so that clearing the journal leaves only what the
    // next load causes.
    RunFrames(1);
    journal.clear();

    // Asked for outside a frame, the load is done when the call returns. The old scene is
    // destroyed before the new one awakes; the keeper has no recorder and so adds no line.
    engine::SceneManager::LoadScene(1);
    EXPECT_EQ(engine::SceneManager::GetActiveIndex(), 1);
    EXPECT_EQ(GetScene().FindObject("scene0"), nullptr);
    EXPECT_NE(GetScene().FindObject("scene1"), nullptr);
    EXPECT_NE(GetScene().FindObject("keeper"), nullptr);
    const std::vector<std::string> expected = {"scene0.OnDestroy", "scene1.Awake"};
    EXPECT_EQ(journal, expected);
}

TEST_F(SceneTest, LoadAskedDuringAFrameHappensAtItsEnd) {
    engine::SceneManager::SetLoader([](int index, engine::Scene& scene) {
        SceneObject& object = scene.CreateObject("scene" + std::to_string(index));
        // Only scene 0 gets the loader. If scene 1 had one too, it would ask for itself again in
        // each frame.
        if (index == 0) object.AddComponent<Loader>();
    });
    engine::SceneManager::LoadScene(0);
    RunFrames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveIndex(), 1);
    // One root means that scene 0's object is gone and scene 1 was built once, all within the
    // single frame run above.
    EXPECT_EQ(GetScene().GetRootCount(), 1u);
}

}  // namespace
