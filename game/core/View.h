// Base of every panel and popup: a singleton that fades its interface group in and out on scaled
// time and tells listeners when it shows, hides and finishes a fade. Every view starts hidden; only
// a finished fade-in makes it interactive.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "engine/ui/UIGroup.h"
#include "game/core/SingletonMB.h"
#include "game/core/SoundService.h"

namespace game {

using StateEvent = engine::Event<>;

template <class T>
class View : public SingletonMB<T> {
public:
    StateEvent OnHide;
    StateEvent OnShow;
    StateEvent OnTransitionFinished;

    void Reflect(engine::Reflector& r) override {
        r.Field("m_FadeInDuration", m_FadeInDuration);
        r.Field("m_FadeOutDuration", m_FadeOutDuration);
        r.Field("m_Group", m_Group);
        r.Field("m_PlaySoundOnShow", m_PlaySoundOnShow);
    }

    void Awake() override { Init(); }

    // Hidden at once: transparent, not interactable, ignoring taps.
    virtual void Init() {
        // A view authored without a group fades the group on its own object.
        if (!m_Group) m_Group = this->GetSceneObject().template GetComponent<engine::UIGroup>();
        m_Visible = false;
        if (engine::UIGroup* group = m_Group.Get()) {
            group->SetAlpha(0.0f);
            group->SetInteractable(false);
            group->SetReceivesTaps(false);
        }
    }

    // Fades in from opacity 0, even when already visible; a hidden view whooshes in.
    virtual void Show() {
        if (!m_Visible && m_PlaySoundOnShow) SoundService::PlayPopup();
        Transition(true);
        OnShow.Raise();
    }

    // Fades out only when visible; listeners hear OnHide either way.
    virtual void Hide() {
        if (m_Visible) Transition(false);
        OnHide.Raise();
    }

    void Update() override {
        if (!m_InTransition) return;
        engine::UIGroup* group = m_Group.Get();
        // A fade of length 0 ends at its first step.
        const float elapsed = static_cast<float>(engine::Time::TimeSinceStart()) - m_StartTime;
        const float t = m_Duration > 0.0f ? elapsed / m_Duration : 1.0f;
        if (t < 1.0f) {
            if (group) group->SetAlpha(m_Visible ? t : 1.0f - t);
            return;
        }
        m_InTransition = false;
        if (group) {
            group->SetAlpha(m_Visible ? 1.0f : 0.0f);
            group->SetInteractable(m_Visible);
            group->SetReceivesTaps(m_Visible);
        }
        OnTransitionFinished.Raise();
    }

    bool IsVisible() const { return m_Visible; }
    bool IsInTransition() const { return m_InTransition; }
    engine::UIGroup* GetGroup() const { return m_Group.Get(); }

protected:
    void Transition(bool visible) {
        m_Visible = visible;
        m_StartTime = static_cast<float>(engine::Time::TimeSinceStart());
        m_InTransition = true;
        m_Duration = visible ? m_FadeInDuration : m_FadeOutDuration;
        if (engine::UIGroup* group = m_Group.Get()) {
            group->SetInteractable(false);
            group->SetReceivesTaps(false);
        }
    }

    float m_FadeInDuration = 0.3f;
    float m_FadeOutDuration = 0.3f;
    engine::Ref<engine::UIGroup> m_Group;
    // Off for what the player does not open (the balance, the effects layer).
    bool m_PlaySoundOnShow = true;
    bool m_Visible = false;
    float m_StartTime = 0.0f;
    float m_Duration = 0.0f;
    bool m_InTransition = false;
};

}  // namespace game
