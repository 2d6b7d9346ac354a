// Spawns the income pop-ups: a floating coin for an ordinary customer's payment, banknotes for a
// VIP's, each a copy of its authored template placed where the money was earned. Customer income
// (CurrencyManager's positioned add) calls it with the amount actually credited.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/core/IncomeFactors.h"
#include "game/core/SingletonMB.h"

namespace game {

class FXManager : public SingletonMB<FXManager>, public PaymentEffects {
    ENGINE_COMPONENT(FXManager)
public:
    void Reflect(engine::Reflector& r) override {
        r.Field("m_CoinFX", m_CoinFX);
        r.Field("m_BanknotesFX", m_BanknotesFX);
    }

    void CreateCoin(const glm::vec3& position, double value) override;
    void CreateBanknotes(const glm::vec3& position, double value) override;

    // Since this scene loaded, for tools and tests: pop-ups spawned, and the text of the last one.
    int GetCoinCount() const { return m_CoinCount; }
    int GetBanknotesCount() const { return m_BanknotesCount; }
    const std::string& GetLastText() const { return m_LastText; }

private:
    // Spawns a copy of `prototype` at `position` with the template's own rotation; false when there
    // is nothing to spawn.
    bool Spawn(const engine::SceneObject* prototype, const glm::vec3& position, double value);

    // Templates (authored as {"template": "templates/coin"}).
    engine::Ref<engine::SceneObject> m_CoinFX;
    engine::Ref<engine::SceneObject> m_BanknotesFX;

    int m_CoinCount = 0;
    int m_BanknotesCount = 0;
    std::string m_LastText;
};

}  // namespace game
