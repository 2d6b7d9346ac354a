// Guides a new player through one customer's visit: its steps (parking, ticket office, snacks,
// cinema room, farewell) run one after the other, and the end of the last hands the start-up on.
// Only a first launch has it: any save that has seen a connection or a tutorial ends it at once, and
// the mark is written as the tutorial starts, so one left unfinished by closing the game never comes
// back (the next launch is an ordinary one).
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/SingletonMB.h"
#include "game/progression/TutoStep.h"

namespace engine {
class SceneFile;
}

namespace game {

class TutorialManager : public SingletonMB<TutorialManager> {
    ENGINE_COMPONENT(TutorialManager)
public:
    void Reflect(engine::Reflector& r) override { r.Field("m_TutoSteps", m_TutoSteps); }
    std::string CheckAuthored() const override;
    // Refuses, naming the file and the step, a scene whose tutorial cannot run there: a step needs
    // the speech bubble, the camera and, for its purchases, the zone panel with the exercised track
    // on the button it points at. The boot calls it.
    static void CheckScene(const engine::SceneFile& scene);

    // Called once by the start-up; `onEndCallback` runs when the tutorial ends, at once when there is
    // none to play.
    void Init(std::function<void()> onEndCallback);
    // "DID_TUTO" is stored.
    bool DidTuto() const;
    void StartTuto();
    void OnEndTuto();

    bool IsInTuto() const { return m_InTuto; }
    // The step running, or nullptr outside the tutorial.
    const TutoStep* GetCurrentStep() const;

    // The steps in order.
    std::vector<engine::Ref<TutoStep>> m_TutoSteps;

private:
    void StartStepAt(size_t index);

    std::function<void()> m_EndCallback;
    bool m_InTuto = false;
    size_t m_CurrentStep = 0;
};

}  // namespace game
