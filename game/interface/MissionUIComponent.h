// One entry of the mission panel: the mission's text, its progress as a number and a bar, its star,
// its reward and the claim button, which only works once the mission is done.
#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace game {

class Mission;

class MissionUIComponent : public engine::Component {
    ENGINE_COMPONENT(MissionUIComponent)
public:
    MissionUIComponent() = default;

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void OnDestroy() override;

    // Shows `mission` and becomes the one listener of its progress.
    void Init(Mission& mission);
    void RefreshObjective(const Mission& mission);
    // Whether the panel is on screen (shown or fading). Unseen, the entry keeps its state (the bar,
    // the star, the claim button) but formats no progress text; it writes it when seen again.
    void SetSeen(bool isSeen);
    // The claim button's action.
    void ClaimReward();

    Mission* GetMission() const { return m_Mission.Get(); }
    std::string GetDescriptionText() const;
    // The progress text the entry shows, or would show once seen.
    std::string GetCurrentValueText() const;
    std::string GetRewardText() const;
    float GetFill() const;
    bool IsClaimInteractable() const;
    engine::Button* GetClaimButton() const { return m_ClaimButton.Get(); }

    std::string m_EmptyStar;  // sprites under the data folder
    std::string m_FullStar;
    engine::Ref<engine::Image> m_Star;
    engine::Ref<engine::Image> m_FillImage;
    engine::Ref<engine::TextLabel> m_Description;
    engine::Ref<engine::TextLabel> m_CurrentValue;
    engine::Ref<engine::TextLabel> m_ObjectiveValue;
    engine::Ref<engine::TextLabel> m_Reward;
    engine::Ref<engine::Button> m_ClaimButton;
    engine::Ref<engine::Image> m_FrontButton;
    engine::Ref<engine::Image> m_BackButton;
    glm::vec4 m_FrontActiveColor{1.0f};
    glm::vec4 m_BackActiveColor{1.0f};
    glm::vec4 m_FrontInactiveColor{1.0f};
    glm::vec4 m_BackInactiveColor{1.0f};

private:
    void StopListening();

    void WriteCurrentValue(const Mission& mission);

    engine::Ref<Mission> m_Mission;
    bool m_IsSeen = false;
    bool m_IsCurrentValueStale = false;  // the progress moved while unseen
    engine::EventToken m_ProgressToken = 0;
    engine::EventToken m_ClaimToken = 0;
};

}  // namespace game
