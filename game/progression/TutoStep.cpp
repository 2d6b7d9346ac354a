/*
 * Holds what the tutorial steps share: speech, pause, access to the scene's services and the
 * guided purchase. The helpers accept a missing service, and a speech or exercise that cannot take
 * place calls its continuation at once, so a step's chain of callbacks does not stall.
 */
#include "game/progression/TutoStep.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/core/Localization.h"
#include "game/core/Port.h"
#include "game/core/Session.h"
#include "game/economy/Zone.h"
#include "game/economy/ZoneManager.h"
#include "game/progression/ProgressionViews.h"
#include "game/progression/TutorialViews.h"

namespace game {

void TutoStep::OnDestroy() {
    // The steps' handlers capture a raw `this`, so they must be gone before the component is.
    m_Listening.Clear();
    m_Exercise.Stop();
}

void TutoStep::Speak(std::initializer_list<std::string_view> textKeys, std::function<void()> onRead) {
    Localization* localization = Localization::instance();
    std::vector<std::string> phrases;
    for (std::string_view key : textKeys) {
        // Without a localization the key itself becomes the phrase, for example "Tuto_04_01".
        phrases.push_back(localization ? localization->GetTranslation(key) : std::string(key));
    }
    if (Speech* speech = Port<Speech>::Find()) {
        // The callback now belongs to the bubble; returning here keeps it from also running below.
        speech->StartSpeech(phrases, std::move(onRead));
        return;
    }
    if (onRead) onRead();
}

void TutoStep::PauseGame() {
    if (Session* session = Session::Current()) session->Pause();
}

void TutoStep::ResumeGame() {
    if (Session* session = Session::Current()) session->Resume();
}

ZoneManager* TutoStep::Zones() {
    return ZoneManager::Instance();
}

TutorialPanel* TutoStep::Panel() {
    return Port<TutorialPanel>::Find();
}

TutorialCamera* TutoStep::Camera() {
    return Port<TutorialCamera>::Find();
}

void TutoStep::BeginExercise(std::function<void()> onClosed) {
    if (TutorialCamera* camera = Camera()) camera->UnlockFocus();
    const std::optional<Exercise> exercise = GetExercise();
    Zone* zone = exercise ? exercise->zone : nullptr;
    // Covers both a step without an exercise and one whose zone reference is empty.
    if (!zone) {
        if (onClosed) onClosed();
        return;
    }
    m_Exercise.Begin(*zone, std::string(exercise->categoryTag), exercise->buttonId, exercise->count,
                     std::move(onClosed));
    zone->Selectable();
    if (engine::SceneObject* highlight = zone->m_HighlightZone.Get()) highlight->SetActive(true);
}

}  // namespace game
