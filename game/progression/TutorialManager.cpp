/*
 * Checks that a scene can host its tutorial, then plays the steps in order for a new player.
 * CheckScene works on a loaded scene file, apart from any running tutorial. At run time Init
 * decides whether to play, StartTuto links each step's OnEnd to the start of the next, and
 * StartStepAt moves along the list. Whichever way the tutorial ends or is skipped, the callback
 * given to Init is what lets the start-up continue.
 */
#include "game/progression/TutorialManager.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/data/DataError.h"
#include "engine/data/SceneFile.h"
#include "game/core/SaveManager.h"
#include "game/economy/UpgradeData.h"
#include "game/economy/UpgradesData.h"
#include "game/economy/Zone.h"
#include "game/economy/ZoneData.h"
#include "game/progression/ProgressionViews.h"
#include "game/progression/TutorialViews.h"

namespace game {

namespace {

// "m_TutoSteps[1] (TicketSaleTutoStep 'Ticket Step')": a step as the load's messages name it.
std::string Named(size_t index, const TutoStep& step) {
    return "m_TutoSteps[" + std::to_string(index) + "] (" + std::string(step.TypeName()) + " '" +
           step.GetSceneObject().GetName() + "')";
}

// What keeps the exercise of `step` from running in this scene, or "".
std::string CheckExercise(const TutoStep::Exercise& exercise, bool hasPanel) {
    if (!hasPanel)
        return "its purchases are made on the zone panel (an InterfaceView with m_ZoneViewUpgrade), and "
               "this scene has none";
    const Zone* zone = exercise.zone;
    const ZoneData* data = zone ? zone->m_ZoneData.Get() : nullptr;
    const UpgradesData* tracks = data ? data->m_UpgradesData.Get() : nullptr;
    // A missing zone, zone data or upgrades record each leaves this pointer null, so one test
    // covers all three.
    if (!tracks) return "its zone has no tracks to buy";
    const std::string wanted(exercise.categoryTag);
    // Buttons count from 0 in record order: for buttonId 1 a zone with a single track is refused,
    // since 1 >= 1.
    if (exercise.buttonId >= tracks->Count()) {
        return "its panel button " + std::to_string(exercise.buttonId) + " shows no track of its zone; it must show '" +
               wanted + "'";
    }
    const std::string& shown = tracks->Get(exercise.buttonId).m_Tag;
    // A track on the button is not enough. If "TicketOffice_CheckRate" is the first record while
    // the exercise points at button 1, the scene is refused, because the player would be led to
    // another track.
    if (shown != wanted) {
        return "its panel button " + std::to_string(exercise.buttonId) + " shows '" + shown +
               "' (the zone's tracks in record order: top, left, right); it must show '" + wanted + "'";
    }
    return {};
}

}  // namespace

std::string TutorialManager::CheckAuthored() const {
    for (size_t i = 0; i < m_TutoSteps.size(); ++i) {
        if (!m_TutoSteps[i]) return "m_TutoSteps[" + std::to_string(i) + "] names no tutorial step";
    }
    return {};
}

// Goes through the components twice, because a manager may be listed before the camera or panel
// its steps need. The first problem found is kept and thrown as a DataError. A scene without a
// TutorialManager passes, whatever else it lacks.
void TutorialManager::CheckScene(const engine::SceneFile& scene) {
    bool hasSpeech = false;
    bool hasCamera = false;
    bool hasPanel = false;
    scene.ForEachComponent([&](const engine::Component& component) {
        // Speech does not derive from Component, so this cast succeeds only for an object whose
        // class has both as bases.
        hasSpeech = hasSpeech || dynamic_cast<const Speech*>(&component);
        hasCamera = hasCamera || dynamic_cast<const TutorialCamera*>(&component);
        const auto* panel = dynamic_cast<const TutorialPanel*>(&component);
        // A TutorialPanel component counts only if it reports that it has a panel.
        hasPanel = hasPanel || (panel && panel->HasPanel());
    });
    std::string problem;
    scene.ForEachComponent([&](const engine::Component& component) {
        const auto* manager = dynamic_cast<const TutorialManager*>(&component);
        if (!manager || !problem.empty()) return;
        for (size_t i = 0; i < manager->m_TutoSteps.size() && problem.empty(); ++i) {
            const TutoStep* step = manager->m_TutoSteps[i].Get();
            if (!step) continue;  // CheckAuthored has refused it
            if (!hasSpeech) {
                problem = Named(i, *step) +
                          ": the guide speaks through a speech bubble (SpeechView), and this "
                          "scene has none";
            } else if (!hasCamera) {
                problem = Named(i, *step) + ": the camera follows the customers (MainCamera), and this scene has none";
            } else if (const std::optional<TutoStep::Exercise> exercise = step->GetExercise()) {
                // Reached only for a step with purchases, so a tutorial that buys nothing does not
                // need the zone panel.
                if (std::string reason = CheckExercise(*exercise, hasPanel); !reason.empty())
                    problem = Named(i, *step) + ": " + reason;
            }
        }
    });
    if (!problem.empty()) throw engine::DataError(scene.GetFile(), "TutorialManager", problem);
}

void TutorialManager::Init(std::function<void()> onEndCallback) {
    m_EndCallback = std::move(onEndCallback);
    SaveManager* save = SaveManager::Instance();
    // False without a save manager, which skips the tutorial and also guarantees that `save` is
    // not null where the mark is written below.
    const bool isNewPlayer = save && !save->AlreadyConnect() && !DidTuto();
    if (!isNewPlayer) {
        m_InTuto = false;
        if (m_EndCallback) m_EndCallback();
        return;
    }
    // Must be set before StartTuto: steps that end at once can run the whole tutorial inside that
    // call, and setting it afterwards would undo the false left by OnEndTuto.
    m_InTuto = true;
    StartTuto();
    // Written as soon as it starts: a tutorial left unfinished does not come back.
    save->SetDidTuto();
}

bool TutorialManager::DidTuto() const {
    const SaveManager* save = SaveManager::Instance();
    return save && save->DidTuto();
}

// Links every step before starting the first, since a step may raise OnEnd from inside its own
// StartStep. The handlers are added on each call, so a second call would make one step's end start
// the next step twice.
void TutorialManager::StartTuto() {
    for (size_t i = 0; i < m_TutoSteps.size(); ++i) {
        TutoStep* step = m_TutoSteps[i].Get();
        if (!step) continue;
        if (i + 1 < m_TutoSteps.size()) {
            step->OnEnd.Add([this, i] { StartStepAt(i + 1); });
        } else {
            step->OnEnd.Add([this] { OnEndTuto(); });
        }
    }
    StartStepAt(0);
}

void TutorialManager::OnEndTuto() {
    // Cleared before the callback, so the code it runs already sees IsInTuto() false and no
    // current step.
    m_InTuto = false;
    if (m_EndCallback) m_EndCallback();
}

const TutoStep* TutorialManager::GetCurrentStep() const {
    if (!m_InTuto || m_CurrentStep >= m_TutoSteps.size()) return nullptr;
    return m_TutoSteps[m_CurrentStep].Get();
}

// A tutorial without steps, or a step gone, ends at once: the start-up waits on the end.
void TutorialManager::StartStepAt(size_t index) {
    // Recorded before the step starts, because StartStep may end at once and come back here for
    // the next index; written afterwards, it would put the older index back.
    m_CurrentStep = index;
    if (index >= m_TutoSteps.size()) {
        OnEndTuto();
        return;
    }
    TutoStep* step = m_TutoSteps[index].Get();
    if (!step) {
        // Skips an empty entry: with three steps and none at index 1, the end of step 0 asks for 1
        // and goes on to 2. An empty last entry leads past the list, which ends the tutorial.
        StartStepAt(index + 1);
        return;
    }
    step->StartStep();
}

}  // namespace game
