/*
 * Opens itself during Init, so that a burst only has to play the particles.
 */
#include "game/interface/FXView.h"

namespace game {

void FXView::Init() {
    View::Init();
    Show();
}

void FXView::ShowCoinsFX() {
    if (engine::ParticleSystem* coins = m_CoinsFX.Get()) coins->Play();
}

}  // namespace game
