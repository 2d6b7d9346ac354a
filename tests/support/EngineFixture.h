// Every test that touches the engine's global services starts from a clean engine and leaves one:
// a fresh scene, time at zero driven by a fixed 1/60 s step, a seeded random generator and a local
// clock that stands still until the test moves it.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/services/EngineServices.h"

namespace testsupport {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override { ResetEngine(); }
    void TearDown() override { ResetEngine(); }

    engine::Scene& GetScene() { return engine::SceneManager::GetScene(); }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            m_Driver.BeginFrame();
            engine::SceneManager::RunFrame();
        }
    }

    engine::ManualLocalClock& GetClock() { return *m_Clock; }

private:
protected:
    // Puts every global back to new; a fixture of a floor above resets its floor's services too.
    virtual void ResetServices() { engine::ResetEngineServices(); }

private:
    void ResetEngine() {
        ResetServices();
        engine::Random::Seed(1);
        m_Clock = std::make_shared<engine::ManualLocalClock>(engine::DateTime::FromCivil(2026, 1, 15, 12, 0, 0));
        engine::Time::SetLocalClock(m_Clock);
    }

    engine::FixedStepDriver m_Driver;
    std::shared_ptr<engine::ManualLocalClock> m_Clock;
};

}  // namespace testsupport
