// The full-screen coin burst played when a lump sum is collected (offline earnings, the cash gift,
// a mission reward). The view is shown from its creation and stays on screen, empty between bursts.
#pragma once

#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/View.h"
#include "game/progression/ProgressionViews.h"

namespace game {

class FXView : public View<FXView>, public CoinsBurst {
    ENGINE_COMPONENT(FXView)
public:
    void Reflect(engine::Reflector& r) override {
        View::Reflect(r);
        r.Field("m_CoinsFX", m_CoinsFX);
    }

    void Init() override;
    // Plays the burst once.
    void ShowCoinsFX() override;

private:
    // On the interface layer.
    engine::Ref<engine::ParticleSystem> m_CoinsFX;
};

}  // namespace game
