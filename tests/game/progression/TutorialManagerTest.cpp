// The tutorial's run over the game's start-up, and the load's check of the steps it authors.
#include "game/progression/TutorialManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/DataError.h"
#include "engine/data/SceneFile.h"
#include "game/DataSceneFixture.h"
#include "support/GameFixture.h"

namespace {

using game::TutorialManager;

// A step that only counts its starts; the test ends it.
class ScriptedStep : public game::TutoStep {
    ENGINE_COMPONENT(ScriptedStep)
public:
    // Does not end itself, so the tutorial stays on this step until the test calls EndStep.
    void StartStep() override { ++m_Starts; }
    int m_Starts = 0;
};

class TutorialManagerTest : public testsupport::GameFixture {
protected:
    // The game scene with `count` scripted steps, in order, under the managers.
    void SetUp() override {
        GameFixture::SetUp();
        // Only stored here and run when the game scene is launched. The step count is read at that
        // moment, so a test can change it after SetUp as long as it does so before
        // LaunchGameScene.
        m_ExtendGameScene = [this](engine::SceneObject& managers) {
            auto* tutorial = managers.GetComponent<TutorialManager>();
            for (int i = 0; i < m_StepCount; ++i) {
                engine::SceneObject& step = managers.CreateChild("Step " + std::to_string(i));
                // The order of this list is the order in which the steps run, so "Step 0" comes
                // first.
                tutorial->m_TutoSteps.emplace_back(&step.AddComponent<ScriptedStep>());
            }
        };
    }

    ScriptedStep& Step(int index) {
        // Valid only after a launch, since the steps do not exist before it.
        return *GetScene().FindObject("Step " + std::to_string(index))->GetComponent<ScriptedStep>();
    }
    bool IsMenuShown() { return game::MainMenuView::Instance()->IsVisible(); }
    // Counts the events instead of looking for one, so that an end reported twice is caught.
    size_t TutorialEnds() {
        const std::vector<std::string> events = Events();
        return static_cast<size_t>(std::count(events.begin(), events.end(), "TUTO_END"));
    }

    int m_StepCount = 2;
};

TEST_F(TutorialManagerTest, AFirstLaunchMarksTheSaveAtOnceAndTheStartUpGoesOnOnlyAfterTheLastStep) {
    LaunchGameScene();
    const TutorialManager& tutorial = *TutorialManager::Instance();
    // The mark is written before any step is done, so a player who quits halfway is not given the
    // tutorial again at the next launch.
    EXPECT_EQ(Save().GetInt("DID_TUTO"), 1) << "written as the tutorial starts";
    EXPECT_TRUE(tutorial.IsInTuto());
    EXPECT_EQ(Step(0).m_Starts, 1);
    EXPECT_EQ(Step(1).m_Starts, 0);
    EXPECT_EQ(tutorial.GetCurrentStep(), &Step(0));
    EXPECT_EQ(TutorialEnds(), 0u);
    EXPECT_FALSE(game::BonusManager::Instance()->IsInitialised());
    EXPECT_FALSE(IsMenuShown());

    // Ending a step starts the next one within the same call; no frame has to run in between.
    Step(0).EndStep();
    EXPECT_EQ(Step(1).m_Starts, 1);
    EXPECT_EQ(tutorial.GetCurrentStep(), &Step(1));
    EXPECT_EQ(TutorialEnds(), 0u);

    // With no step left, the same call ends the tutorial and lets the start-up continue with the
    // bonuses and the menu.
    Step(1).EndStep();
    EXPECT_FALSE(tutorial.IsInTuto());
    EXPECT_EQ(tutorial.GetCurrentStep(), nullptr);
    EXPECT_EQ(TutorialEnds(), 1u);
    EXPECT_TRUE(game::BonusManager::Instance()->IsInitialised());
    EXPECT_TRUE(IsMenuShown());
    EXPECT_EQ(Step(0).m_Starts, 1) << "each step runs once";
}

TEST_F(TutorialManagerTest, AnySaveThatHasSeenAConnectionOrATutorialSkipsIt) {
    // What counts is that the key exists and not its value: DID_TUTO at 0 skips the tutorial just
    // as 1 does, and so does a recorded connection time without any DID_TUTO.
    for (const auto& [key, value] : {std::pair<std::string, engine::StoreValue>{"DID_TUTO", int32_t{1}},
                                     {"DID_TUTO", int32_t{0}},
                                     {"last_dateTime", std::string("2026-01-15 11:00:00")}}) {
        SCOPED_TRACE(key);
        SetUp();
        // Has to come before the launch, since the start-up is what reads the store to decide.
        InstallStore({{key, value}});
        LaunchGameScene();
        EXPECT_FALSE(TutorialManager::Instance()->IsInTuto());
        EXPECT_EQ(Step(0).m_Starts, 0);
        // A skipped tutorial still reports its end once, as a played one does.
        EXPECT_EQ(TutorialEnds(), 1u);
        EXPECT_TRUE(IsMenuShown());
        TearDown();
    }
    // The last pass has torn the fixture down, so it is set up again for the TearDown that the
    // framework runs after the test.
    SetUp();
}

TEST_F(TutorialManagerTest, ATutorialWithoutStepsEndsAtOnceForANewPlayer) {
    // Set before the launch, which is when the steps are created.
    m_StepCount = 0;
    LaunchGameScene();
    EXPECT_FALSE(TutorialManager::Instance()->IsInTuto());
    EXPECT_EQ(TutorialEnds(), 1u);
    // The save is marked even though nothing was played, so the next launch skips the tutorial as
    // well.
    EXPECT_EQ(Save().GetInt("DID_TUTO"), 1);
}

// --- The load's check ---

class TutorialCheckTest : public testsupport::DataSceneFixture {
protected:
    void SetUp() override {
        DataSceneFixture::SetUp();
        // A constant curve, 1 at base with nothing added, is enough because the check looks at
        // which tracks exist and in what order, not at prices. References leave out the records
        // folder and the extension: "curves/flat".
        Write("records/curves/flat.json", R"({"type": "LinearCurveData", "m_Base": 1, "m_AddValue": 0})");
        for (const char* tag : {"Parking_Price", "Parking_Frequency", "Parking_Slot"}) {
            Write(std::string("records/upgrades/") + tag + ".json",
                  std::string(R"({"type": "UpgradeData", "m_Tag": ")") + tag +
                      R"(", "m_CostData": "curves/flat", "m_RewardData": "curves/flat"})");
        }
        // In this order the slot track is at index 2, the button the parking step points at, so
        // the default scene passes.
        WriteParkingTracks({"Parking_Price", "Parking_Frequency", "Parking_Slot"});
    }

    // Overwrites both records, so a test can call it again to change the order, provided it does
    // so before Refusal reads the scene.
    void WriteParkingTracks(const std::vector<std::string>& tags) {
        std::string list;
        // The opening quote sits in the prefix because each later entry needs a comma before it:
        // two tags give "upgrades/A", "upgrades/B".
        for (const std::string& tag : tags) list += (list.empty() ? "\"upgrades/" : ", \"upgrades/") + tag + "\"";
        Write("records/upgrades/parking.json", R"({"type": "UpgradesData", "m_Upgrades": [)" + list + "]}");
        Write("records/zones/parking.json",
              R"({"type": "ZoneData", "m_Tag": "Parking", "m_UpgradesData": "upgrades/parking"})");
    }

    // A scene with the parking step's needs, the bubble and the panel unless told.
    std::string Scene(const std::string& step, bool hasSpeech = true, bool hasPanel = true) const {
        // The step's JSON is placed as the only component of the object with id "step", which the
        // tutorial manager lists. The entrance and the camera are present in each variant, so they
        // are not the cause of a refusal.
        std::string objects = R"({"id": "parking", "name": "Parking", "components": [{"type": "ParkingZone",
              "m_ZoneData": "zones/parking", "m_ParkingEntrance": "entrance"}]},
            {"id": "entrance", "name": "Entrance", "components": [{"type": "NodeGroup"}]},
            {"name": "Camera", "components": [{"type": "MainCamera"}]},
            {"name": "Tutorial", "components": [{"type": "TutorialManager", "m_TutoSteps": ["step"]}],
             "children": [{"id": "step", "name": "Parking Step", "components": [)" +
                              step + "]}]}";
        if (hasSpeech)
            objects += R"(, {"name": "Speech", "components": [{"type": "UIGroup"}, {"type": "SpeechView"}]})";
        // Without the panel the InterfaceView is still there, but its m_ZoneViewUpgrade is not
        // set. The check must therefore look at that reference and not just for the view.
        objects += hasPanel
                       ? R"(, {"name": "Zone Panel", "components": [{"type": "UIGroup"},
              {"type": "InterfaceView", "m_ZoneViewUpgrade": "panel"}],
             "children": [{"id": "panel", "name": "Panel", "components": [{"type": "UIZoneCategoriesInterface"}]}]})"
                       : R"(, {"name": "Zone Panel", "components": [{"type": "UIGroup"}, {"type": "InterfaceView"}]})";
        return R"({"objects": [)" + objects + "]}";
    }

    // The load's message, or "" when the scene passes.
    std::string Refusal(const std::string& sceneJson) {
        Write("scenes/check.json", sceneJson);
        try {
            // The check works on the scene as read from its file, with no scene running. A
            // DataError from the reading itself is returned in the same way, while any other
            // exception fails the test.
            TutorialManager::CheckScene(engine::SceneFile::Read(Root() / "scenes/check.json", Templates()));
        } catch (const engine::DataError& error) {
            return error.what();
        }
        return "";
    }
};

TEST_F(TutorialCheckTest, AStepThatCannotRunInTheSceneIsRefusedNamingTheStepAndWhatItLacks) {
    const std::string parkingStep = R"({"type": "ParkingTutoStep", "m_ParkingZone": "parking"})";
    // The complete scene must pass first; otherwise the refusals below could have a cause other
    // than the part each case removes.
    EXPECT_EQ(Refusal(Scene(parkingStep)), "");
    struct Case {
        std::string scene;
        std::string message;
    };
    // A refusal names the step by its index in the list, its type and its object's name, so that
    // an author can find it in the data.
    const std::string named = "m_TutoSteps[0] (ParkingTutoStep 'Parking Step'): ";
    for (const Case& c : {
             // Each case lacks one thing: the zone reference, the speech bubble, then the panel.
             // The first message has its own form and does not start with the shared prefix.
             Case{Scene(R"({"type": "ParkingTutoStep"})"), "Parking Step: the step has no m_ParkingZone"},
             Case{Scene(parkingStep, false), named + "the guide speaks through a speech bubble (SpeechView)"},
             Case{Scene(parkingStep, true, false), named + "its purchases are made on the zone panel"},
         }) {
        const std::string refusal = Refusal(c.scene);
        EXPECT_NE(refusal.find(c.message), std::string::npos) << refusal;
        EXPECT_NE(refusal.find("check.json"), std::string::npos) << refusal;
    }
}

TEST_F(TutorialCheckTest, TheExercisedTrackMustBeOnTheButtonTheStepPointsAt) {
    // The default order turned round: index 2, the right-hand button, now shows the price track,
    // while the slot track has moved to the top.
    WriteParkingTracks({"Parking_Slot", "Parking_Frequency", "Parking_Price"});
    const std::string refusal = Refusal(Scene(R"({"type": "ParkingTutoStep", "m_ParkingZone": "parking"})"));
    EXPECT_NE(refusal.find("m_TutoSteps[0] (ParkingTutoStep 'Parking Step'): its panel button 2 shows "
                           "'Parking_Price' (the zone's tracks in record order: top, left, right); it must show "
                           "'Parking_Slot'"),
              std::string::npos)
        << refusal;
}

}  // namespace
