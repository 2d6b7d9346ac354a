/*
 * Turns a payment into a running pop-up: both Create methods hand their template to Spawn, which
 * copies it, places it and starts its CoinAnimation. A counter rises only when Spawn reports
 * success.
 */
#include "game/widgets/FXManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/widgets/CoinAnimation.h"

namespace game {

void FXManager::CreateCoin(const glm::vec3& position, double value) {
    if (Spawn(m_CoinFX.Get(), position, value)) ++m_CoinCount;
}

void FXManager::CreateBanknotes(const glm::vec3& position, double value) {
    if (Spawn(m_BanknotesFX.Get(), position, value)) ++m_BanknotesCount;
}

bool FXManager::Spawn(const engine::SceneObject* prototype, const glm::vec3& position, double value) {
    if (!prototype) {
        engine::Log::Error("FXManager : no pop-up template to spawn");
        return false;
    }
    engine::Scene& scene = *GetScene();
    engine::SceneObject& popUp = scene.Instantiate(*prototype);
    // Placed before StartAnim, which takes the current position as the base of the rise.
    popUp.SetPosition(position);
    CoinAnimation* animation = popUp.GetComponent<CoinAnimation>();
    if (!animation) {
        engine::Log::Error("FXManager : the pop-up template " + prototype->GetName() + " has no CoinAnimation");
        scene.Destroy(popUp);
        return false;
    }
    animation->StartAnim(value);
    const engine::TextLabel3D* label = animation->GetLabel();
    // A pop-up without a label still counts as spawned; the last text is then empty.
    m_LastText = label ? label->GetText() : std::string();
    return true;
}

}  // namespace game
