// One step of the tutorial: it waits for a moment of a customer's visit (a car parks, a ticket is
// sold...), pauses the game, lets the guide explain and has the player tap and buy, then raises
// OnEnd. The TutorialManager starts the steps one after the other. A step listens to its trigger only
// until it first fires.
//
// Every concrete step names its zones in authored fields; the load refuses a step whose zone is
// missing (CheckAuthored), so a step never waits for a venue that is not there.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/core/Subscriptions.h"
#include "game/progression/PanelExercise.h"

namespace game {

class TutorialCamera;
class TutorialPanel;
class Zone;
class ZoneManager;

class TutoStep : public engine::Component {
public:
    // Names the abstract kind where data refers to "a step".
    static constexpr std::string_view kTypeName = "TutoStep";

    // The step is over: the next one starts.
    engine::Event<> OnEnd;

    virtual void StartStep() = 0;
    void EndStep() { OnEnd.Raise(); }

    // The purchases a step has the player make on its zone's panel.
    struct Exercise {
        Zone* zone = nullptr;
        std::string_view categoryTag;
        int buttonId = 0;
        int count = 0;
    };
    // None for a step that buys nothing. The load check reads it too.
    virtual std::optional<Exercise> GetExercise() const { return std::nullopt; }

    void OnDestroy() override;

protected:
    // The guide says the translations of `textKeys` in order; `onRead` runs once the player has
    // tapped through them (at once without a speech bubble).
    static void Speak(std::initializer_list<std::string_view> textKeys, std::function<void()> onRead);
    // The game-wide pause: the flag and every agent.
    static void PauseGame();
    static void ResumeGame();
    // The scene's services, or nullptr (a scene the boot did not check).
    static ZoneManager* Zones();
    static TutorialPanel* Panel();
    static TutorialCamera* Camera();
    // The camera stops following, and the step's zone waits for the player's tap, highlighted; then
    // the purchases of GetExercise, and `onClosed` once the panel is closed.
    void BeginExercise(std::function<void()> onClosed);

    // What the step listens to now; cleared when its trigger fires.
    Subscriptions m_Listening;
    // The purchases on the panel, for the steps that have one.
    PanelExercise m_Exercise;
};

}  // namespace game
