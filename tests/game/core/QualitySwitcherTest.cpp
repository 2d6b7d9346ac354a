// The quality profile follows the device's system memory, chosen once per run by the launch scene's
// switcher, and the game camera draws as far as that profile allows.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/DeviceInfo.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "game/core/QualitySwitcher.h"
#include "game/interface/Camera_QualitySwitcher.h"
#include "support/EngineFixture.h"

namespace {

using game::DeviceQuality;
using game::QualitySwitcher;

class QualitySwitcherTest : public testsupport::EngineFixture {
protected:
    // The device's memory is static and outlives the test, so the reference value is put back for
    // whatever test runs next.
    void TearDown() override {
        engine::DeviceInfo::SetMemory(engine::DeviceInfo::c_ReferenceSystemMemoryMB, 0);
        EngineFixture::TearDown();
    }

    // Scene 0 holds a switcher, scene 1 the game camera with its switcher, both with their defaults.
    void InstallScenes() {
        // The loader fills whichever scene LoadScene asks for. The prototype belongs to this call
        // and is destroyed at its end, so the scene must hold instances of its own.
        engine::SceneManager::SetLoader([](int index, engine::Scene& scene) {
            auto root = engine::SceneObject::CreatePrototype(index == 0 ? "Quality Switcher" : "Main Camera");
            if (index == 0) {
                root->AddComponent<QualitySwitcher>();
            } else {
                root->AddComponent<engine::Camera>();
                root->AddComponent<game::Camera_QualitySwitcher>();
            }
            const engine::SceneObject* roots[] = {root.get()};
            scene.InstantiateAll(roots);
        });
    }

    // Scene 0 has to load first, because the camera in scene 1 takes its distance from the
    // switcher that scene 0 leaves behind. The frame lets the camera's component do its work
    // before the distance is read.
    float FarClipAfterLaunch() {
        engine::SceneManager::LoadScene(0);
        engine::SceneManager::LoadScene(1);
        RunFrames(1);
        return GetScene().FindFirst<engine::Camera>()->GetFarClip();
    }
};

TEST_F(QualitySwitcherTest, TheMemoryPicksTheProfileTheLevelAndTheDrawDistance) {
    struct Case {
        int memoryMB;
        DeviceQuality quality;
        float farClip;
    };
    for (const Case c : {
             // A profile needs more memory than its threshold, not just as much: 6001 MB is high
             // end but 6000 is mid end, and 1201 is low end but 1200 is very low end. The mid
             // threshold lies somewhere from 2500 up to just below 3072. A device that reports 0
             // gets the lowest profile.
             Case{8192, DeviceQuality::HIGH_END, 500},
             Case{6001, DeviceQuality::HIGH_END, 500},
             Case{6000, DeviceQuality::MID_END, 250},
             Case{3072, DeviceQuality::MID_END, 250},
             Case{2500, DeviceQuality::LOW_END, 100},
             Case{1201, DeviceQuality::LOW_END, 100},
             Case{1200, DeviceQuality::VERY_LOW_END, 50},
             Case{0, DeviceQuality::VERY_LOW_END, 50},
         }) {
        // The switcher survives scene loads and keeps its first choice, so without the reset every
        // case would see the profile of the first one. The new memory must be set before the
        // launch, which is when it is read.
        engine::SceneManager::Reset();
        engine::DeviceInfo::SetMemory(c.memoryMB, 512);
        InstallScenes();
        // The log is captured from before the launch, since the switcher and the camera write
        // their messages during it.
        engine::LogCapture log;

        EXPECT_FLOAT_EQ(FarClipAfterLaunch(), c.farClip) << c.memoryMB;
        ASSERT_TRUE(QualitySwitcher::Instance()) << "it survives the game scene's load";
        EXPECT_EQ(QualitySwitcher::Instance()->GetDeviceQuality(), c.quality) << c.memoryMB;
        // The enum's values double as the engine's quality levels, so reordering DeviceQuality
        // would select the wrong settings.
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), static_cast<int>(c.quality)) << c.memoryMB;
        const std::string name(game::DeviceQualityName(c.quality));
        EXPECT_TRUE(log.Contains("[QualitySwitcher] Available RAM " + std::to_string(c.memoryMB) + " Mbs"));
        EXPECT_TRUE(log.Contains("[QualitySwitcher] Available GPU 512 Mbs"));
        EXPECT_TRUE(log.Contains("Quality switched to " + name + " profile"));
        EXPECT_TRUE(log.Contains("[QUALITY SWITCHER] Set far clip plane to " +
                                 std::to_string(static_cast<int>(c.farClip)) + " according to quality : " + name));
    }
}

TEST_F(QualitySwitcherTest, TheProfileIsChosenOncePerRun) {
    engine::DeviceInfo::SetMemory(8192, 0);
    InstallScenes();
    engine::SceneManager::LoadScene(0);
    QualitySwitcher* first = QualitySwitcher::Instance();

    // A device that somehow had less memory later changes nothing: the launch scene's copy goes.
    engine::DeviceInfo::SetMemory(1000, 0);
    // Loading the launch scene again brings a second switcher while the first is still alive. The
    // first must stay the instance with its HIGH_END choice, although 1000 MB would now give the
    // lowest profile.
    engine::SceneManager::LoadScene(0);
    RunFrames(1);
    EXPECT_EQ(QualitySwitcher::Instance(), first);
    EXPECT_EQ(GetScene().Count<QualitySwitcher>(), 1);
    EXPECT_EQ(first->GetDeviceQuality(), DeviceQuality::HIGH_END);
}

TEST_F(QualitySwitcherTest, ThresholdsThatRiseAreRefusedAtLoad) {
    // This switcher stands outside any scene, as the check looks only at its fields. An empty
    // string means the thresholds are in order; otherwise the text tells the problem. 7000 puts
    // the mid threshold above the 6000 of the high one.
    QualitySwitcher switcher;
    EXPECT_EQ(switcher.CheckAuthored(), "");
    switcher.m_MidThreshold = 7000;
    EXPECT_NE(switcher.CheckAuthored().find("must not rise"), std::string::npos);
}

TEST_F(QualitySwitcherTest, ACameraWithoutALaunchedSwitcherKeepsItsAuthoredDistance) {
    auto root = engine::SceneObject::CreatePrototype("Main Camera");
    // 200 is none of the distances the profiles set (500, 250, 100 and 50), so any change by the
    // component would show.
    root->AddComponent<engine::Camera>().SetFarClip(200.0f);
    root->AddComponent<game::Camera_QualitySwitcher>();
    GetScene().Instantiate(*root);
    RunFrames(1);
    EXPECT_FLOAT_EQ(GetScene().FindFirst<engine::Camera>()->GetFarClip(), 200.0f);
}

}  // namespace
