/*
 * Checks the money pop-ups that FXManager spawns: their text and place, their animation, how long
 * they live and what happens when a template is unusable. The fixture writes three templates, and
 * LoadManager builds a scene with one manager from them, so it has to run before anything is
 * spawned. A test then takes the newest scene root as its pop-up and steps frames to watch it.
 * Tests that load a second manager reset the scene first.
 */
#include "game/widgets/FXManager.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/TextLabel3D.h"
#include "game/DataSceneFixture.h"
#include "game/core/ExtensionInt.h"
#include "game/interface/PopUpTemplate.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using game::FXManager;

class FXManagerTest : public testsupport::DataSceneFixture {
protected:
    void SetUp() override {
        DataSceneFixture::SetUp();
        Write("templates/coin.json", testsupport::PopUpTemplate("Coin"));
        Write("templates/banknote.json", testsupport::PopUpTemplate("Banknote"));
        // An object without components, for the case where a template exists but cannot act as a
        // pop-up.
        Write("templates/plain.json", R"({"object": {"name": "Plain"}})");
    }

    // The argument is pasted in as raw JSON, so a test can pass a whole template reference or null
    // for none.
    FXManager& LoadManager(const char* coin = R"({"template": "templates/coin"})") {
        LoadObjects(std::string(R"({"objects": [{"components": [{"type": "FXManager", "m_CoinFX": )") + coin +
                    R"(, "m_BanknotesFX": {"template": "templates/banknote"}}]}]})");
        RunFrames(1);
        return *FXManager::Instance();
    }

    // Frames until `popUp` is gone, at most `limit`.
    int FramesUntilGone(const Ref<SceneObject>& popUp, int limit = 200) {
        int frames = 0;
        // The Ref turns false once the object is destroyed. The limit keeps a pop-up that never
        // dies from hanging the test; 200 is far above the 75 frames expected at normal speed.
        while (popUp && frames < limit) {
            RunFrames(1);
            ++frames;
        }
        return frames;
    }

    // The pop-up spawned last.
    static SceneObject& Last(const char* name) {
        // Relies on a pop-up being added as the last root of the scene, so call it before anything
        // else is created. The name check catches a different object.
        engine::Scene& scene = engine::SceneManager::GetScene();
        SceneObject& last = scene.GetRoot(scene.GetRootCount() - 1);
        EXPECT_EQ(last.GetName(), name);
        return last;
    }
    static const engine::TextLabel3D& LabelOf(const SceneObject& popUp) {
        return *popUp.FindChild("Label")->GetComponent<engine::TextLabel3D>();
    }
};

TEST_F(FXManagerTest, APopUpShowsTheAmountWhereItWasEarnedAndPlaysItsParticles) {
    FXManager& fx = LoadManager();
    fx.CreateBanknotes(glm::vec3(4, 0, -2), 1500.0);

    const SceneObject& popUp = Last("Banknote");
    // The rise is 2 units over 0.75 s, which is 45 frames, so one step is 2/45. That step is taken
    // inside the create call, before any frame runs.
    EXPECT_EQ(popUp.GetPosition(), glm::vec3(4, 0, -2) + glm::vec3(0, 2.0f / 45.0f, 0)) << "risen by its first step";
    const glm::quat templateRotation = Templates().Get("templates/banknote").GetLocalRotation();
    EXPECT_EQ(popUp.GetRotation(), templateRotation);
    EXPECT_EQ(LabelOf(popUp).GetText(), game::ExtensionInt::Format(1500.0));
    const auto& particles = *popUp.FindChild("Particles")->GetComponent<engine::ParticleSystem>();
    EXPECT_TRUE(particles.IsPlaying());
    EXPECT_EQ(particles.GetEmittedCount(), 5);
    EXPECT_EQ(fx.GetBanknotesCount(), 1);
    EXPECT_EQ(fx.GetCoinCount(), 0);
    EXPECT_EQ(fx.GetLastText(), game::ExtensionInt::Format(1500.0));
}

TEST_F(FXManagerTest, APopUpRisesFadesInAndGrowsAlongItsCurvesOverThreeQuartersOfASecond) {
    LoadManager().CreateCoin(glm::vec3(1, 0, 0), 7.0);
    SceneObject& popUp = Last("Coin");

    RunFrames(21);  // 22 steps of 1/60 s, the first taken at the start: 0.489 of the rise
    const float progress = (22.0f / 60.0f) / 0.75f;
    // Progress is about 0.489, which gives a height of 0.978, an alpha of 0.489 and a label scale
    // of 1.467.
    EXPECT_NEAR(popUp.GetPosition().y, 2.0f * progress, 1e-4f);
    EXPECT_NEAR(LabelOf(popUp).GetAlpha(), progress, 1e-4f);
    EXPECT_NEAR(popUp.FindChild("Label")->GetLocalScale().x, 3.0f * progress, 1e-4f);

    // 52 steps in total, about 0.87 s: past the 0.75 s of the animation but before the pop-up is
    // removed at 1.25 s.
    RunFrames(30);
    EXPECT_EQ(popUp.GetPosition(), glm::vec3(1, 2, 0)) << "the rise is clamped at its end";
    EXPECT_EQ(LabelOf(popUp).GetAlpha(), 1.0f);
    EXPECT_EQ(popUp.FindChild("Label")->GetLocalScale(), glm::vec3(3.0f));
}

TEST_F(FXManagerTest, PopUpsLiveOneAndAQuarterSecondsOfScaledTimeEachOnItsOwn) {
    struct Case {
        float timeScale;
    };
    for (const Case c : {Case{1.0f}, Case{1.75f}}) {
        SCOPED_TRACE("time scale " + std::to_string(c.timeScale));
        engine::SceneManager::Reset();
        FXManager& fx = LoadManager();
        engine::Time::SetTimeScale(c.timeScale);
        RunFrames(1);

        fx.CreateCoin(glm::vec3(0), 1.0);
        // Taken before the second coin is spawned, because Last would then return that one.
        const Ref<SceneObject> first(&Last("Coin"));
        RunFrames(10);
        fx.CreateCoin(glm::vec3(0), 2.0);
        const Ref<SceneObject> second(&Last("Coin"));
        ASSERT_NE(first.Get(), second.Get());

        // 75 frames at normal speed and about 42.9 at 1.75. The tolerance of 1.5 covers rounding
        // to whole frames.
        const float expectedFrames = 1.25f * 60.0f / c.timeScale;
        // The ten frames run between the two spawns belong to the first coin's life.
        const int firstFrames = 10 + FramesUntilGone(first);
        EXPECT_NEAR(firstFrames, expectedFrames, 1.5f);
        EXPECT_TRUE(second) << "the second pop-up keeps its own time";
        // The second coin's age when the first vanished, plus the frames it still lasts.
        EXPECT_NEAR(firstFrames - 10 + FramesUntilGone(second), expectedFrames, 1.5f);
    }
}

TEST_F(FXManagerTest, ATemplateThatCannotPopUpIsReportedAndLeavesNothing) {
    // One capture spans both loads, so it collects the message of each case.
    engine::LogCapture log;
    FXManager& withPlain = LoadManager(R"({"template": "templates/plain"})");
    withPlain.CreateCoin(glm::vec3(0), 5.0);
    RunFrames(1);
    EXPECT_EQ(GetScene().FindObject("Plain"), nullptr);
    EXPECT_TRUE(log.Contains("FXManager : the pop-up template Plain has no CoinAnimation"));

    engine::SceneManager::Reset();
    FXManager& withNone = LoadManager("null");
    withNone.CreateCoin(glm::vec3(0), 5.0);
    EXPECT_TRUE(log.Contains("FXManager : no pop-up template to spawn"));
    // A request that spawns nothing is not counted.
    EXPECT_EQ(withNone.GetCoinCount(), 0);
}

}  // namespace
