/*
 * Shows the prestige ladder, keeps the button of the next level in step with the player's balance,
 * and carries out the purchase. The current level is read from the save manager each time, and
 * NextLevel decides for both the button and the purchase what can be bought. Awake subscribes to
 * balance changes and Init fills the panel. OnBuy changes the save and ends in a reload, so its
 * steps depend on their order.
 */
#include "game/progression/PrestigeManager.h"

#include <string>
#include <vector>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "game/core/CurrencyManager.h"
#include "game/core/Localization.h"
#include "game/core/Port.h"
#include "game/core/SaveManager.h"
#include "game/core/Session.h"
#include "game/progression/BonusManager.h"
#include "game/progression/ProgressionViews.h"
#include "game/services/TamberKit.h"

namespace game {

namespace {

int CurrentLevel() {
    const SaveManager* save = SaveManager::Instance();
    // Without a save manager the player counts as being at level 0.
    return save ? save->GetPrestigeLevel() : 0;
}

}  // namespace

std::string PrestigeManager::CheckAuthored() const {
    // Level 0 is where a player starts: nobody buys it.
    for (size_t i = 1; i < m_PrestigeDatas.size(); ++i) {
        const PrestigeData* data = m_PrestigeDatas[i].Get();
        // Written as a negation so that a price that is not a number is refused along with 0 and
        // below.
        if (data && !(data->m_Price > 0.0)) {
            return "m_PrestigeDatas/" + std::to_string(i) + " (" + data->GetPath() +
                   "): m_Price must be above 0 for a level the player buys, not " +
                   engine::Culture::FormatGeneral(data->m_Price);
        }
    }
    return {};
}

void PrestigeManager::Awake() {
    // The reference is kept so that OnDestroySpecific removes the token from the same manager it
    // was added to.
    m_Currency = CurrencyManager::Instance();
    if (CurrencyManager* currency = m_Currency.Get()) {
        m_MoneyToken = currency->OnRefreshMoney.Add(
            [this](ECurrency currencyType, double amount) { OnRefreshMoney(currencyType, amount); });
    }
}

void PrestigeManager::OnDestroySpecific() {
    // Not looked up: the scene may be on its way out.
    if (CurrencyManager* currency = m_Currency.Get()) currency->OnRefreshMoney.Remove(m_MoneyToken);
}

void PrestigeManager::Init(std::function<void()> onReady) {
    const int level = CurrentLevel();
    const int count = GetPrestigeDataCount();
    PrestigePanel* view = Port<PrestigePanel>::Find();
    const SaveManager* save = SaveManager::Instance();
    if (view) {
        // At level 1 of a ladder of six, card 0 is sold, card 1 is the current one, card 2 gets
        // its button, card 3 is hidden, and cards 4 and 5 are deactivated.
        for (int i = 0; i < count; ++i) {
            view->AddPrestigeComponent(*GetPrestigeData(i), i);
            if (i < level) {
                view->SetSold(i);
            } else if (i == level) {
                view->SetIAmHere(i);
            } else if (i == level + 1) {
                // Card i is the next level here, which OnRefreshMoney finds for itself; the card
                // has to be added first, as above.
                if (save)
                    OnRefreshMoney(ECurrency::PrimacyCurrency, save->GetCurrencyAmount(ECurrency::PrimacyCurrency));
            } else if (i == level + 2) {
                view->SetHidden(i);
            } else {
                view->DeactivatePrestigeComponent(i);
            }
        }
        // From the last level but one there is no card two levels up to hide. With 5 levels this
        // starts at level 3, where card 4 is the next and last.
        if (level >= count - 2) view->AddComingSoonPrestige();
    }
    if (save) OnRefreshMoney(ECurrency::PrimacyCurrency, save->GetCurrencyAmount(ECurrency::PrimacyCurrency));

    Speech* speech = Port<Speech>::Find();
    // The speech is tested first because IsNewPrestige uses up the mark: without a speech view the
    // mark stays for a later start.
    if (speech && IsNewPrestige()) {
        const std::string percentage = engine::Culture::FormatGeneral(GetPrestigePercentage(level));
        speech->StartSpeech({Localization::Translate("Tuto_Prestige_01"),
                             // The mark after the percentage is the language's own: "!" in English, a
                             // no-break space and "!" in French, so it never wraps alone.
                             Localization::Translate("Tuto_Prestige_02") + " <color=" + c_WelcomeColor + ">+" +
                                 percentage + "%</color>" + Localization::Translate("Tuto_Prestige_End"),
                             Localization::Translate("Tuto_Prestige_03")},
                            std::move(onReady));
        // The speech has been given onReady, so returning here keeps it from being called below as
        // well.
        return;
    }
    if (onReady) onReady();
}

const PrestigeData* PrestigeManager::GetPrestigeData(int id) const {
    if (id < 0 || id >= GetPrestigeDataCount()) return nullptr;
    return m_PrestigeDatas[static_cast<size_t>(id)].Get();
}

std::optional<float> PrestigeManager::GetCurrentMultiplier() const {
    const SaveManager* save = SaveManager::Instance();
    // No value means that the level is unknown, which a caller can tell apart from a multiplier of
    // 1.
    if (!save) return std::nullopt;
    return GetPrestigeMultiplier(save->GetPrestigeLevel());
}

bool PrestigeManager::IsCurrentLastPrestige() const {
    const SaveManager* save = SaveManager::Instance();
    const int level = save ? save->GetPrestigeLevel() : 0;
    // An empty ladder counts as finished, since 0 >= -1. This looks at the records alone, whereas
    // NextLevel also heeds the number of levels the save can hold.
    return level >= GetPrestigeDataCount() - 1;
}

float PrestigeManager::GetPrestigeMultiplier(int id) const {
    const PrestigeData* data = GetPrestigeData(id);
    if (!data) {
        engine::Log::Error("PrestigeManager : no prestige data for level " + std::to_string(id));
        // A factor of 1 leaves the income unchanged when a level has no record.
        return 1.0f;
    }
    return data->m_Multiplier;
}

float PrestigeManager::GetPrestigePercentage(int id) const {
    const float below = id > 0 ? GetPrestigeMultiplier(id - 1) : 1.0f;
    // The gain is in points of the base income, not relative to the level below: going from 1.5 to
    // 2 gives 50, not 33. Level 0 is compared with 1.
    return (GetPrestigeMultiplier(id) - below) * 100.0f;
}

bool PrestigeManager::IsNewPrestige() {
    SaveManager* save = SaveManager::Instance();
    if (!save || !save->HasNewPrestigeMark()) return false;
    // Reading the mark clears it, so a prestige is welcomed once; call this only when the welcome
    // can really be shown.
    save->ClearNewPrestigeMark();
    return true;
}

void PrestigeManager::OnRefreshMoney(ECurrency currency, double amount) {
    if (currency != ECurrency::PrimacyCurrency) return;
    const std::optional<int> next = NextLevel();
    PrestigePanel* view = Port<PrestigePanel>::Find();
    if (!next || !view) return;
    // A balance exactly equal to the price enables the button.
    if (GetPrestigeData(*next)->m_Price > amount) {
        view->DisablePrestigeButton(*next);
    } else {
        view->EnablePrestigeButton(*next);
    }
}

std::optional<int> PrestigeManager::NextLevel() const {
    const SaveManager* save = SaveManager::Instance();
    const int next = CurrentLevel() + 1;
    // Below both limits: the records the multiplier reads and the levels the save can hold.
    if (!save || next >= GetPrestigeDataCount() || next >= save->GetPrestigeCount()) return std::nullopt;
    return next;
}

EPrestigeCheck PrestigeManager::CheckPurchase() const {
    // Tested first, because a purchase under way changes the balance and the level that the other
    // tests read.
    if (m_IsPrestigeInProgress) return EPrestigeCheck::IN_PROGRESS;
    const std::optional<int> next = NextLevel();
    if (!next) return EPrestigeCheck::LAST;
    const CurrencyManager* currency = CurrencyManager::Instance();
    if (!currency || !currency->HaveEnoughCurrency(ECurrency::PrimacyCurrency, GetPrestigeData(*next)->m_Price))
        return EPrestigeCheck::UNAFFORDABLE;
    return EPrestigeCheck::OK;
}

void PrestigeManager::PrePrestige() {
    // The id sent is that of the level being bought, so this must run before IncrementPrestige,
    // which would push it one too far.
    TamberKit::TrackCustomEvent("ON_UNLOCK_PRESTIGE",
                                {{"TOTAL_TIME", Session::TotalTimePlayed()}, {"PRESTIGE_ID", CurrentLevel() + 1}});
    if (BonusManager* bonuses = BonusManager::Instance()) bonuses->ForceEnd();
}

void PrestigeManager::OnBuy() {
    // The reset wipes the balance anyway, so a purchase that is not paid for would be a free level;
    // and the reload comes at the end of the frame, so a second tap in the same frame must not pass.
    switch (CheckPurchase()) {
        case EPrestigeCheck::OK:
            break;
        case EPrestigeCheck::IN_PROGRESS:
            engine::Log::Warning("PrestigeManager : a prestige is already in progress");
            return;
        case EPrestigeCheck::LAST:
            engine::Log::Warning("PrestigeManager : there is no prestige level after the current one");
            return;
        case EPrestigeCheck::UNAFFORDABLE:
            engine::Log::Warning("PrestigeManager : not enough currency for the next prestige level");
            return;
    }
    // Set before OnPrestige is raised, so a listener that calls OnBuy again is turned away. OnBuy
    // does not clear it, as it ends in a reload.
    m_IsPrestigeInProgress = true;
    // CheckPurchase returned OK, so there is a next level to read. The price is taken now because
    // after IncrementPrestige NextLevel would point one level higher.
    const double price = GetPrestigeData(*NextLevel())->m_Price;
    PrePrestige();
    // Listeners still see the old level and the unpaid balance.
    OnPrestige.Raise();
    Session* game = Session::Current();
    if (game) game->Pause();
    // Neither this manager nor the save manager below is tested for null: CheckPurchase can return
    // OK only when both exist.
    CurrencyManager::Instance()->RemoveCurrency(ECurrency::PrimacyCurrency, price);
    SaveManager* save = SaveManager::Instance();
    // Must come before Reset, after which the save manager refuses to write and the new level
    // would be lost.
    save->IncrementPrestige();
    // From here on the old scene can no longer write to the store: its save manager refuses.
    save->Reset();
    if (game) game->Reload();
}

}  // namespace game
