// The prestige ladder: the authored records of every level (level 0 first), what they give, and the
// purchase of the next level, which resets the complex for a higher income multiplier. The current
// level lives in the save (SaveManager::GetPrestigeLevel). At start-up it fills the prestige panel
// and, right after a prestige, has the guide welcome the player before the side systems start.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/data/Record.h"
#include "game/core/ECurrency.h"
#include "game/core/IncomeFactors.h"
#include "game/core/SingletonMB.h"
#include "game/progression/PrestigeData.h"
#include "game/venues/PrestigeInvitation.h"

namespace game {

class CurrencyManager;

// Why a prestige purchase cannot go ahead now, or OK.
enum class EPrestigeCheck { OK, IN_PROGRESS, LAST, UNAFFORDABLE };

class PrestigeManager : public SingletonMB<PrestigeManager>, public PrestigeMultiplierSource, public PrestigeLadder {
    ENGINE_COMPONENT(PrestigeManager)
public:
    static constexpr const char* c_WelcomeColor = "#45D233";

    // Raised during a purchase, before the reset; prestige missions listen.
    engine::Event<> OnPrestige;

    PrestigeManager() = default;

    void Reflect(engine::Reflector& r) override { r.Field("m_PrestigeDatas", m_PrestigeDatas); }
    // A level after the first that costs nothing (it would be bought at a balance of 0): refused at load.
    std::string CheckAuthored() const override;

    // Follows the balance from creation, so the buy button turns on and off with it.
    void Awake() override;

    // Fills the prestige panel, plays the welcome after a fresh prestige, then calls `onReady` (which
    // starts the side systems). Called from the tutorial-end callback.
    void Init(std::function<void()> onReady);

    // m_Multiplier of level `id`; 1 (and an error in the log) for a level without a record, which is
    // a data error: the list must hold a record for every level the save allows.
    float GetPrestigeMultiplier(int id) const;
    // The extra income of level `id` over the level below, in percent (level 0 over a factor of 1).
    float GetPrestigePercentage(int id) const;
    // The multiplier of the saved level; nothing while the scene has no save manager, which each
    // caller reports in its own words.
    std::optional<float> GetCurrentMultiplier() const override;
    // The current level is the last one there is.
    bool IsCurrentLastPrestige() const override;
    // Consumes the mark of a fresh prestige: true once after the reset.
    bool IsNewPrestige();

    // Shows the next level's buy button as affordable or not. Subscribed to the balance.
    void OnRefreshMoney(ECurrency currency, double amount);

    // Whether OnBuy would go ahead now: no purchase in progress, a next level below both the records
    // and the save's level count, and a balance that covers its price.
    EPrestigeCheck CheckPurchase() const;
    // The purchase of the next level: reports it, ends the bonuses, pauses, spends, raises the level,
    // resets the save and reloads the scene at the end of the frame. Refused with a log line, before
    // any step, unless CheckPurchase() is OK.
    void OnBuy();
    // The first step of a purchase: the analytics event and the bonuses force-ended.
    void PrePrestige();
    bool IsPrestigeInProgress() const { return m_IsPrestigeInProgress; }

    int GetPrestigeDataCount() const { return static_cast<int>(m_PrestigeDatas.size()); }
    // The record of level `id`, or nullptr.
    const PrestigeData* GetPrestigeData(int id) const;
    // The level after the current one, when it exists.
    std::optional<int> NextLevel() const;

protected:
    void OnDestroySpecific() override;

private:
    std::vector<engine::RecordRef<PrestigeData>> m_PrestigeDatas;
    bool m_IsPrestigeInProgress = false;
    engine::Ref<CurrencyManager> m_Currency;  // whose balance it follows
    engine::EventToken m_MoneyToken = 0;
};

}  // namespace game
