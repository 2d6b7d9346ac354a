// The mission panel: its title with the count of claimed missions, and one entry per shown mission,
// copies of an entry template laid out from the top of a parent. Opened by the missions button; the
// mission manager fills it.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/core/View.h"
#include "game/progression/ProgressionViews.h"

namespace game {

class Mission;
class MissionUIComponent;

class MissionView : public View<MissionView>, public MissionPanel {
    ENGINE_COMPONENT(MissionView)
public:
    MissionView() = default;

    void Reflect(engine::Reflector& r) override {
        View::Reflect(r);
        r.Field("m_MissionComponent", m_MissionComponent);
        r.Field("m_ParentTransform", m_ParentTransform);
        r.Field("m_Title", m_Title);
        r.Field("m_CloseButton", m_CloseButton);
        r.Field("m_EntrySpacing", m_EntrySpacing);
    }

    void Awake() override;
    void Show() override;
    void Hide() override;

    // Shows one entry per mission, in order, and hides the others.
    void Refresh(const std::vector<Mission*>& missions) override;
    // The title: "MISSIONS " and the count text.
    void RefreshMissionDone(const std::string& titleDescription) override;
    void CreateMissionsComponents(int count);
    void DeactivateAll();

    // The entries on screen, in order.
    std::vector<MissionUIComponent*> GetShownComponents() const;
    // The entry on screen that shows `mission`, or nullptr.
    MissionUIComponent* FindEntry(const Mission* mission) const;
    std::string GetTitle() const;

    engine::Ref<engine::SceneObject> m_MissionComponent;  // the entry template, with a MissionUIComponent
    engine::Ref<engine::SceneObject> m_ParentTransform;   // where entries go
    engine::Ref<engine::TextLabel> m_Title;
    engine::Ref<engine::Button> m_CloseButton;
    // From one entry to the next, in interface units (y grows downwards).
    glm::vec2 m_EntrySpacing{0.0f, 330.0f};

protected:
    void OnDestroySpecific() override;

private:
    // On screen: shown, or fading in or out.
    bool IsSeen() const { return IsVisible() || IsInTransition(); }
    void TellEntriesSeen();

    std::vector<engine::Ref<MissionUIComponent>> m_MissionsComponents;  // created on first use
    engine::EventToken m_CloseToken = 0;
};

}  // namespace game
