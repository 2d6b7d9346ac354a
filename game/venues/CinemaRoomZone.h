// One cinema room of the wing: customers take a seat, watch a screening and pay the room's quality
// price when they get up. Its three tracks open seats, raise that price and shorten the film. Every
// room but the first is first a construction site: the player buys it through the site's button,
// waits a construction countdown on real time that survives closing the game, then taps the button
// again to open it. The wing (CinemaZoneGroup) creates the rooms, says which button is offered and
// performs the opening.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/agents/Node.h"
#include "game/core/ECurrency.h"
#include "game/economy/Zone.h"
#include "game/venues/CinemaTheater.h"
#include "game/venues/CinemaUnlockButton.h"
#include "game/venues/RoomZoneData.h"

namespace game {

class CurrencyManager;
class NodeAgent;

class CinemaRoomZone : public Zone {
    ENGINE_COMPONENT(CinemaRoomZone)
public:
    // The purchase date's key: this prefix and the room's id.
    static constexpr const char* c_BoughtKeyPrefix = "CINE_BOUGHT_";
    // Scaled seconds between the opening tap and the opening, for the site's effect to play.
    static constexpr float c_UnlockDelaySeconds = 0.35f;

    // The room opened; missions listen.
    engine::Event<> OnUnlockRoom;

    CinemaRoomZone() = default;

    void Reflect(engine::Reflector& r) override;
    // Shrinks the built room to nothing (its unlock effect grows it) and makes the room focusable.
    void Awake() override;
    void OnDestroy() override;
    // Coming back from the background recomputes the construction from its stored purchase date.
    void OnApplicationPause(bool isInBackground) override;

    // --- Created by the wing ---
    // The theater's countdown, the seats' pay listeners, then the zone's tracks (restored when open).
    void Init(int zoneId) override;
    // Shows the construction site (for sale, under construction or built) with its seats closed and
    // its exits teleporting to `tpNode`.
    void OnCreate(int roomId, Node* tpNode);
    void EnableButton();
    void DisableButton();
    // For rooms beyond the wing's count at this prestige level: unseen and ignored by the camera.
    void Hide();
    bool IsFocusable() const { return m_Focusable; }

    // --- Purchase and construction ---
    void Lock();
    void UnlockButton();
    void LockButton();
    void RefreshCurrency(ECurrency currencyType, double totalCurrency);
    // The player tapped the site's button: buys the room, or opens the built one.
    void OnClickUnlockButton();
    void UnlockNewRoom();
    bool IsCinemaBought() const;
    void SetTimerCountdownConstruction();
    // Seconds of real time the construction has taken so far (now minus the stored purchase date).
    double GetTimerCountdownConstruction() const;
    void RefreshCineCountdownConstruction();
    bool IsUnderConstruction() const { return IsRoutineRunning(m_ConstructionCountdown); }

    // --- Zone ---
    void OnUnlock() override;
    void Upgrade(const std::string& categoryTag) override;
    void OnRefreshSave(const std::string& categoryTag) override;
    void InitVisualLevels(int stepLevel) override;
    void OnNewStep(const std::string& tag, int step) override;
    // Viewers per second × the quality price: (quality × seats) / (film + countdown).
    double GetEarnings() const override;
    double GetTotalTimeCycle() const;
    void RefreshMovieDuration();

    // --- Lookups ---
    Node* GetEntryNode() const;
    std::vector<Node*> GetAllSpotNodes() const;
    const RoomZoneData* GetRoomData() const;
    CinemaTheater* GetTheater() const { return m_Theater.Get(); }
    CinemaUnlockButton* GetUnlockButton() const;
    // A customer got up from a seat: it pays the quality price.
    void OnAgentLeave(NodeAgent& agent);

    // "HH:MM:SS", with "D." in front from a day on.
    static std::string FormatCountdown(long long seconds);

    // --- Authored ---
    engine::Ref<CinemaTheater> m_Theater;
    engine::Ref<engine::SceneObject> m_CinemaCore;                // the built room, with its UnlockableVisual
    engine::Ref<engine::SceneObject> m_EmptyRoom;                 // the construction site, with the button
    engine::Ref<engine::ParticleSystem> m_ConstructionFX;         // optional: the opening
    engine::Ref<engine::ParticleSystem> m_WaitingConstructionFX;  // while under construction
    // Optional: what only a bought room shows until it opens (scaffolding, tape, a crane, the sign
    // that holds the countdown), so a building site never looks like a room for sale.
    engine::Ref<engine::SceneObject> m_ConstructionLook;
    // Optional: what a room of a later prestige level shows in its place while the wing hides it
    // (a lawn with trees), so the far end of a small wing is not bare grass.
    engine::Ref<engine::SceneObject> m_HiddenLook;
    engine::Ref<Node> m_NodeStart;
    engine::Ref<Node> m_NodeEntry;
    engine::Ref<Node> m_NodeTP;
    engine::Ref<Node> m_NodeExit;
    engine::Ref<Node> m_DefaultExit;
    engine::Ref<engine::SceneObject> m_WallBehind;
    engine::Ref<engine::SceneObject> m_Content;
    // Debug option: every construction counts as finished at its next refresh.
    bool m_DebugRemoveTimerConstruction = false;

private:
    engine::Routine ConstructionCountdown(long long secondsLeft);
    engine::Routine UnlockAfterDelay();
    std::string BoughtKey() const;
    void ReportRoomEvent(const char* eventName) const;
    void StopListening();

    engine::Ref<CinemaUnlockButton> m_UnlockButton;
    int m_UnlockPrice = 0;
    int m_WaitingTime = 0;
    bool m_Focusable = true;
    engine::RoutineHandle m_ConstructionCountdown;
    engine::Ref<CurrencyManager> m_ListenedCurrency;
    engine::EventToken m_MoneyToken = 0;
    engine::EventToken m_ClickToken = 0;
    engine::Ref<CinemaUnlockButton> m_ListenedButton;
    // The seat nodes listened to, with their tokens, so that a second Init replaces the first.
    std::vector<std::pair<engine::Ref<Node>, engine::EventToken>> m_SeatTokens;
};

}  // namespace game
