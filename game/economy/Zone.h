// One venue of the complex (parking, ticket office, a food and drinks stand, a cinema room): the
// abstract component every venue derives from. It owns the venue's upgrade tracks, knows whether the
// venue is open, restores it from the save at start, spends the price of a purchase, swaps the decor
// when a track reaches a step and answers the player's tap (camera focus, the venue's panel).
//
// Zones live in a ZoneGroup, which gives each its id (its index in the group); the ZoneManager
// initialises the groups on the game manager's first frame. A venue provides what only it knows:
// applying a track's reward (Upgrade after a purchase, OnRefreshSave at restore) and its income.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/data/Record.h"
#include "game/decor/VisualLevel.h"
#include "game/economy/IUpgradable.h"
#include "game/economy/Upgrade.h"
#include "game/economy/ZoneData.h"
#include "game/widgets/IClickable.h"

namespace engine {
class SceneObject;
}

namespace game {

class SaveManager;
class VisualManager;

class Zone : public engine::Component, public IUpgradable, public IClickable {
public:
    // Names the abstract kind where data refers to "a zone"; every venue has its own type name.
    static constexpr std::string_view kTypeName = "Zone";

    // A tap selected the zone (its panel opened); the tutorial listens.
    engine::Event<> OnSelect;

    Zone() = default;
    ~Zone() override;

    void Reflect(engine::Reflector& r) override;

    // --- Operations a venue may override (an override of Init, InitVisualLevels or OnNewStep runs
    // the base behaviour as part of its own) ---
    double GetCurrentReward(const std::string& categoryTag) const override;
    double GetCurrentCost(const std::string& categoryTag) const override;
    // Builds the tracks under `zoneId`, and restores decor and rewards when the zone is open.
    virtual void Init(int zoneId);
    // IUpgradable::Upgrade: the venue applies the track's new reward after a purchase.
    // Runs when the zone is unlocked during play, before its tracks are restored.
    virtual void OnUnlock() {}
    // The venue applies the track's saved reward when the zone is restored.
    virtual void OnRefreshSave(const std::string& categoryTag) = 0;
    // The look at `stepLevel`: that step's level shown whole, the persistent earlier levels with
    // their persistent visuals only.
    virtual void InitVisualLevels(int stepLevel);
    // A purchase took track `tag` to step `step`: report it, vibrate and swap the decor.
    virtual void OnNewStep(const std::string& tag, int step);
    // Income per second, before the income multiplier.
    virtual double GetEarnings() const = 0;
    // The player tapped the zone (the tap ray hit its ClickableZone box).
    void OnClick() override;
    // Opens the zone's panel.
    virtual void UpdateInterface();

    // --- State ---
    bool IsUnlock() const;
    // Opens the zone for good (its unlock key), then restores it: OnUnlock, rewards, decor.
    void Unlock();
    // OnRefreshSave for every track, in record order.
    void RetrieveSave();

    // --- Tracks ---
    // The record's zone tag, or "" without a record.
    const std::string& GetTag() const;
    int GetZoneID() const { return m_ZoneID; }
    // tag + "_" + id: the unlock key and the decor key.
    std::string GetSaveKey() const;
    // nullptr when the zone has no track with that tag.
    game::Upgrade* GetUpgrade(const std::string& categoryTag) const;
    // Every track, in record order.
    std::vector<game::Upgrade*> GetUpgrades() const;
    int GetLevelByCategoryTag(const std::string& categoryTag) const;
    void UpgradeLevelByCategoryTag(const std::string& categoryTag);
    // The purchase of one level: spends the price shown before it, buys, applies, reports, refreshes
    // the panel. The caller (the panel) checks first that the player can afford it.
    void SelectUpgrade(const std::string& categoryTag);

    // --- Selection ---
    void Selectable() { m_IsSelectable = true; }
    void Unselectable() { m_IsSelectable = false; }
    bool IsSelectable() const { return m_IsSelectable; }
    void FocusCamera();

    // --- Income ---
    // What designers count per venue since it was created (the runner's `served`, the simulator's
    // summary): a venue calls CountPayment at each payment and CountCustomer for each customer it
    // serves (a car parking, a ticket sold, a snack, a seat left), and CountIncome with what a payment
    // credited (after the income multiplier).
    void CountPayment() { ++m_PaymentCount; }
    void CountCustomer() { ++m_CustomerCount; }
    void CountIncome(double credited) { m_IncomeCredited += credited; }
    int64_t GetPaymentCount() const { return m_PaymentCount; }
    int64_t GetCustomerCount() const { return m_CustomerCount; }
    double GetIncomeCredited() const { return m_IncomeCredited; }

    // --- Decor ---
    // The copies spawned by the last InitVisualLevels and the steps since, oldest first; a copy
    // that was removed reads as none.
    const std::vector<engine::Ref<VisualLevel>>& GetVisualLevelInstances() const { return m_VisualLevelInstances; }

    // Scene settings.
    bool m_UnlockAtStart = false;
    engine::Ref<engine::SceneObject> m_FocusPoint;
    engine::Ref<engine::SceneObject> m_HighlightZone;  // hidden by Init; the tutorial shows it
    bool m_IsSelectable = false;
    engine::Ref<engine::SceneObject> m_VisualLevelContainer;  // the zone's own object when unset
    engine::RecordRef<ZoneData> m_ZoneData;

protected:
    // A venue whose id means something before Init (the cinema rooms: -1 until the wing creates them).
    void SetZoneID(int zoneId) { m_ZoneID = zoneId; }
    SaveManager* GetSaveManager();
    const SaveManager* GetSaveManager() const;

private:
    engine::SceneObject& GetVisualLevelContainer();
    // Removes the decor copies of an earlier InitVisualLevels that are still in the scene.
    void RemoveVisualLevelInstances();
    // The decor of every track's saved step, for a zone that is open.
    void ShowSavedDecor();

    // Tracks in record order; owned here, as their events call back into the zone.
    std::vector<std::unique_ptr<game::Upgrade>> m_Upgrades;
    engine::Ref<VisualManager> m_VisualManager;
    mutable engine::Ref<SaveManager> m_SaveManager;
    std::vector<engine::Ref<VisualLevel>> m_VisualLevels;  // templates, index = step
    std::vector<engine::Ref<VisualLevel>> m_VisualLevelInstances;
    int m_ZoneID = 0;
    int64_t m_PaymentCount = 0;
    int64_t m_CustomerCount = 0;
    double m_IncomeCredited = 0.0;
};

}  // namespace game
