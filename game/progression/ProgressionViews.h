// What the progression systems ask of their views on the interface floor above, as ports the views
// implement: the bonus menu and offer popups, the stackable boost's popup and menu entry, the coin
// burst, the missions' menu button and panel, the offline earnings popup, the prestige panel and the
// speech bubble. A manager reaches its view through Port<...>::Find(); a scene without that view (a
// tool's, a test's) shows nothing, as each caller says.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace game {

class BonusData;
class Mission;
class PrestigeData;

// MenuBonusView: one round button per bonus on offer, with its countdown and fill.
class BonusMenu {
public:
    virtual void AddButton(const BonusData& bonusData) = 0;
    virtual void RemoveButton(const std::string& tag) = 0;
    virtual void ActivateTimer(const std::string& tag) = 0;
    virtual void UpdateTimer(const std::string& tag, const std::string& timerText) = 0;
    virtual void UpdateFillTimer(const std::string& tag, float percentage) = 0;

protected:
    ~BonusMenu() = default;
};

// An offer popup: the reward line and two answers.
class OfferPopupPort {
public:
    using Action = std::function<void()>;
    virtual bool IsVisible() const = 0;
    virtual void Show(const BonusData& bonusData, const std::string& reward, Action negativeCallback,
                      Action positiveCallback) = 0;

protected:
    ~OfferPopupPort() = default;
};

// BonusView: the timed bonuses' offer.
class BonusPopup : public OfferPopupPort {
protected:
    ~BonusPopup() = default;
};

// StackBonusView: the stackable boost's offer, with the boost's remaining time.
class StackBonusPopup : public OfferPopupPort {
public:
    virtual void RefreshTimer(float totalSeconds, float fillAmount) = 0;

protected:
    ~StackBonusPopup() = default;
};

// MenuStackBonusView: the boost's entry in the menu column.
class StackBonusMenu {
public:
    virtual void EnableTimer() = 0;
    virtual void DisableTimer() = 0;
    virtual void RefreshTimer(const std::string& timer) = 0;

protected:
    ~StackBonusMenu() = default;
};

// FXView: the burst of coins over the screen when a reward is paid.
class CoinsBurst {
public:
    virtual void ShowCoinsFX() = 0;

protected:
    ~CoinsBurst() = default;
};

// MenuMissionView: the missions button and its badge.
class MissionMenu {
public:
    virtual void Show() = 0;
    virtual void ShowPastille() = 0;
    virtual void HidePastille() = 0;

protected:
    ~MissionMenu() = default;
};

// MissionView: the missions panel.
class MissionPanel {
public:
    virtual void Refresh(const std::vector<Mission*>& missions) = 0;
    virtual void RefreshMissionDone(const std::string& titleDescription) = 0;

protected:
    ~MissionPanel() = default;
};

// OfflineEarningsView: the "Welcome back!" popup.
class OfflineEarningsPopup {
public:
    virtual void Show(double reward) = 0;

protected:
    ~OfflineEarningsPopup() = default;
};

// PrestigeView: the ladder's cards.
class PrestigePanel {
public:
    virtual void AddPrestigeComponent(const PrestigeData& data, int id) = 0;
    virtual void AddComingSoonPrestige() = 0;
    virtual void SetSold(int id) = 0;
    virtual void SetIAmHere(int id) = 0;
    virtual void SetHidden(int id) = 0;
    virtual void EnablePrestigeButton(int id) = 0;
    virtual void DisablePrestigeButton(int id) = 0;
    virtual void DeactivatePrestigeComponent(int id) = 0;

protected:
    ~PrestigePanel() = default;
};

// SpeechView: the guide's speech bubble, phrase after phrase, then the callback.
class Speech {
public:
    virtual void StartSpeech(const std::vector<std::string>& phrases, std::function<void()> endCallback) = 0;

protected:
    ~Speech() = default;
};

}  // namespace game
