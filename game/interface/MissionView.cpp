/*
 * Fills the mission panel from a small pool of entries and tells them when they are on screen.
 * Refresh creates the pool the first time, then reuses it: every entry is deactivated, and the
 * first ones are bound to the given missions and activated again. Show and the end of each
 * transition pass the panel's visibility on to the entries, which use it to decide whether to
 * format their progress text.
 */
#include "game/interface/MissionView.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/core/HapticTypes.h"
#include "game/core/Vibrations.h"
#include "game/interface/MissionUIComponent.h"
#include "game/progression/Mission.h"
#include "game/progression/MissionManager.h"

namespace game {

void MissionView::Awake() {
    View::Awake();
    if (engine::Button* close = m_CloseButton.Get()) m_CloseToken = close->OnClick().Add([this] { Hide(); });
    // The end of a fade-out takes the panel off screen.
    OnTransitionFinished.Add([this] { TellEntriesSeen(); });
}

// The entries are told after View::Show, so that IsSeen reads the state the call has just set.
void MissionView::Show() {
    View::Show();
    TellEntriesSeen();
}

void MissionView::TellEntriesSeen() {
    const bool isSeen = IsSeen();
    for (const engine::Ref<MissionUIComponent>& entry : m_MissionsComponents) {
        if (entry) entry->SetSeen(isSeen);
    }
}

void MissionView::OnDestroySpecific() {
    if (engine::Button* close = m_CloseButton.Get()) close->OnClick().Remove(m_CloseToken);
}

// The entries are not told here: during the fade IsSeen still holds through IsInTransition, and
// the OnTransitionFinished handler tells them once it ends.
void MissionView::Hide() {
    View::Hide();
    Vibrations::Haptic(HapticTypes::LightImpact);
}

void MissionView::CreateMissionsComponents(int count) {
    const engine::SceneObject* prototype = m_MissionComponent.Get();
    engine::SceneObject* parent = m_ParentTransform.Get();
    engine::Scene* scene = GetScene();
    if (!prototype || !parent || !scene) {
        engine::Log::Error("MissionView : no entry template or parent; the panel shows no mission");
        return;
    }
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& copy = scene->Instantiate(*prototype, parent);
        auto* entry = copy.GetComponent<MissionUIComponent>();
        if (!entry) {
            engine::Log::Error("MissionView : the entry template carries no MissionUIComponent");
            // The copy is already in the scene, so it is destroyed before giving up. The pool then
            // stays empty and the next Refresh tries again.
            scene->Destroy(copy);
            return;
        }
        // Offsets add to the template's own position: with a spacing of 330, the copies sit 0, 330
        // and 660 below it.
        if (auto* rect = copy.GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition(rect->GetAnchoredPosition() + m_EntrySpacing * static_cast<float>(i));
        }
        m_MissionsComponents.emplace_back(entry);
    }
}

void MissionView::DeactivateAll() {
    for (const engine::Ref<MissionUIComponent>& entry : m_MissionsComponents) {
        if (entry) entry->GetSceneObject().SetActive(false);
    }
}

// The pool is sized once and does not grow. With 3 entries, 2 missions leave the third hidden, and
// 5 missions show only the first 3. The pointers in the list must not be null.
void MissionView::Refresh(const std::vector<Mission*>& missions) {
    if (m_MissionsComponents.empty()) {
        const MissionManager* manager = MissionManager::Instance();
        CreateMissionsComponents(manager ? manager->GetActiveMissions() : static_cast<int>(missions.size()));
    }
    DeactivateAll();
    for (size_t i = 0; i < missions.size() && i < m_MissionsComponents.size(); ++i) {
        MissionUIComponent* entry = m_MissionsComponents[i].Get();
        if (!entry) continue;
        entry->GetSceneObject().SetActive(true);
        entry->Init(*missions[i]);
        entry->RefreshObjective(*missions[i]);
        // Comes last because a new entry starts unseen: RefreshObjective has only marked its text
        // stale, and this call writes it if the panel is already open.
        entry->SetSeen(IsSeen());
    }
}

void MissionView::RefreshMissionDone(const std::string& titleDescription) {
    if (engine::TextLabel* title = m_Title.Get()) title->SetText("MISSIONS " + titleDescription);
}

std::vector<MissionUIComponent*> MissionView::GetShownComponents() const {
    std::vector<MissionUIComponent*> shown;
    for (const engine::Ref<MissionUIComponent>& entry : m_MissionsComponents) {
        if (entry && entry->GetSceneObject().IsActiveSelf()) shown.push_back(entry.Get());
    }
    return shown;
}

// A null mission finds nothing, even when a shown entry has no mission yet and its GetMission is
// null too.
MissionUIComponent* MissionView::FindEntry(const Mission* mission) const {
    for (MissionUIComponent* entry : GetShownComponents()) {
        if (mission && entry->GetMission() == mission) return entry;
    }
    return nullptr;
}

std::string MissionView::GetTitle() const {
    const engine::TextLabel* title = m_Title.Get();
    return title ? title->GetText() : std::string();
}

}  // namespace game
