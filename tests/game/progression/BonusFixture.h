// A scene with the four timed bonuses, the stackable boost, their menus and popups, authored as data
// the way the game's scene is, over the memory store, with a probe zone earning 10 per second so
// the cash gift has something to count. Taps go through the buttons' pointer handlers.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/HapticDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIHitTest.h"
#include "game/DataSceneFixture.h"
#include "game/economy/ZoneManager.h"
#include "game/interface/BonusButton.h"
#include "game/interface/BonusView.h"
#include "game/interface/MenuBonusView.h"
#include "game/interface/MenuStackBonusView.h"
#include "game/interface/StackBonusView.h"
#include "game/progression/Bonus.h"
#include "game/progression/BonusManager.h"
#include "game/progression/BonusStackable.h"

namespace testsupport {

// Whole seconds for each phase. Tests fill it by position, so the order of the fields matters: {1,
// 20, 30} is hidden for 1, offered for 20 and active for 30.
struct BonusTimes {
    int hidden;
    int waiting;
    int active;
};

// A test first calls LoadBonuses, then Manager().Init() to start the cycles, then lets time pass
// with RunSeconds and answers offers with OpenOffer followed by Accept or Decline. LoadBonuses
// leaves the manager uninitialised on purpose of that order, so a test can still look at the idle
// bonuses or change the time scale first.
class BonusFixture : public DataSceneFixture {
protected:
    // Has to match the time step of RunFrames, because RunSeconds and the tests' frame counts are
    // worked out from it.
    static constexpr int kFramesPerSecond = 60;

    void SetUp() override {
        DataSceneFixture::SetUp();
        auto device = std::make_unique<engine::RecordingHapticDevice>();
        // The plain pointer is taken before the move, since the unique_ptr is empty once the
        // device has been handed over.
        m_Haptics = device.get();
        engine::HapticDevice::Install(std::move(device));
        // One flat curve serves as both cost and reward. With nothing added per level the income
        // stays at 10, which keeps the expected cash gifts easy to work out.
        Write("records/curves/income.json", R"({"type": "LinearCurveData", "m_Base": 10, "m_AddValue": 0})");
        Write("records/upgrades/income.json", R"({"type": "UpgradeData", "m_Tag": "Probe_Income",
            "m_CostData": "curves/income", "m_RewardData": "curves/income"})");
        Write("records/upgrades/probe.json", R"({"type": "UpgradesData", "m_Upgrades": ["upgrades/income"]})");
        Write("records/zones/probe.json",
              R"({"type": "ZoneData", "m_Tag": "Probe", "m_UpgradesData": "upgrades/probe"})");
        // Ids in here are local to the template: "root" is the button object itself, and "timer"
        // is both the object to show or hide and the label to write to.
        Write("templates/bonus_button.json", R"({"object": {"name": "Bonus Button", "components": [
            {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
            {"type": "BonusButton", "m_Button": "root", "m_Icon": "icon", "m_SubIcon": "sub",
             "m_FillGauge": "gauge", "m_TimerObject": "timer", "m_TimerText": "timer"}],
          "id": "root",
          "children": [
            {"id": "gauge", "name": "Gauge", "components": [{"type": "Image", "m_FillMethod": "Radial"}]},
            {"id": "icon", "name": "Icon", "components": [{"type": "Image"}]},
            {"id": "sub", "name": "Sub Icon", "components": [{"type": "Image"}]},
            {"id": "timer", "name": "Timer", "components": [{"type": "TextLabel"}]}]}})");
    }

    void TearDown() override {
        DataSceneFixture::TearDown();
        // Comes after the base's TearDown, so the recording device stays installed while the base
        // cleans up. m_Haptics must not be used from here on.
        engine::HapticDevice::Install(nullptr);
    }

    // The tag serves as file name, m_Tag and icon name, so it must be usable in all three. The
    // extra text is pasted in raw just before the closing brace and therefore has to start with a
    // comma, as the vip call does.
    void WriteBonus(const std::string& tag, BonusTimes times, const std::string& extra = "") {
        Write("records/bonuses/" + tag + ".json",
              R"({"type": "BonusData", "m_Tag": ")" + tag + R"(", "m_HiddenTimerInSeconds": )" +
                  std::to_string(times.hidden) + R"(, "m_WaitingTimerInSeconds": )" + std::to_string(times.waiting) +
                  R"(, "m_ActiveTimerInSeconds": )" + std::to_string(times.active) +
                  R"(, "m_MainIcon": "textures/ui/)" + tag + R"(.png", "m_MainColor": [0.9, 0.3, 0.1, 1],
                  "m_ButtonColor": [0.2, 0.8, 0.3, 1], "m_Title": "Bonus_Speed_01", "m_Description": "Bonus_Speed_02")" +
                  extra + "}");
    }

    // The four kinds and the stackable boost (dressed by its own record), with the given times; the
    // kinds are listed speed, revenue, vip, cash.
    void LoadBonuses(BonusTimes speed, BonusTimes revenue, BonusTimes vip, BonusTimes cash) {
        WriteBonus("speed", speed);
        WriteBonus("revenue", revenue);
        // Of the records written here, this one alone has a secondary icon, which gives the sub
        // icon parts of the button and the popup something to show.
        WriteBonus("vip", vip, R"(, "m_SecondaryIcon": "textures/ui/crown.png")");
        WriteBonus("cash", cash);
        // This record belongs to stackDress, an object that BonusStackable points to but m_Bonuses
        // leaves out, so it is not one of the manager's four kinds.
        WriteBonus("stack", {0, 1, 300});
        // Several numbers here are relied on by the tests. The road's weights 7 and 0 are uneven
        // so that a restored list can be told from a reset one, and the cash gift's 60 seconds
        // with 0.2 either way give 48 to 72 seconds of income. The probe zone is unlocked from the
        // start, so it earns without being bought.
        LoadObjects(R"({"objects": [
          {"id": "managers", "name": "Managers", "components": [
            {"type": "SaveManager"}, {"type": "CurrencyManager"},
            {"type": "ZoneManager", "m_ZoneGroups": ["probes"]},
            {"type": "BonusManager", "m_Bonuses": ["speed", "revenue", "vip", "cash"], "m_BonusStackable": "managers"},
            {"type": "BonusStackable", "m_Bonus": "stackDress"}]},
          {"id": "probes", "name": "Probes", "components": [{"type": "ZoneGroup", "m_Zones": ["probe"]}],
           "children": [{"id": "probe", "name": "Probe", "components": [{"type": "ZoneProbe", "m_UnlockAtStart": true,
             "m_ZoneData": "zones/probe", "m_EarningsTrack": "Probe_Income"}]}]},
          {"id": "speed", "name": "Speed", "components": [{"type": "SpeedUpBonus", "m_BonusData": "bonuses/speed"}]},
          {"id": "revenue", "name": "Revenue", "components": [
            {"type": "EarningsMultiplierBonus", "m_BonusData": "bonuses/revenue"}]},
          {"id": "vip", "name": "VIP", "components": [
            {"type": "VIPBonus", "m_BonusData": "bonuses/vip", "m_ParkingZone": "parking"}]},
          {"id": "cash", "name": "Cash", "components": [{"type": "CashbackBonus", "m_BonusData": "bonuses/cash",
            "m_TotalSecondsEarnings": 60, "m_PercentageRandom": 0.2}]},
          {"id": "stackDress", "name": "Stack Dress", "components": [
            {"type": "EarningsMultiplierBonus", "m_BonusData": "bonuses/stack"}]},
          {"id": "parking", "name": "Parking", "components": [{"type": "ParkingZone", "m_GeneratorNode": ["road"]}],
           "children": [{"id": "road", "name": "Road", "components": [{"type": "NodeGenerator",
             "m_AgentsToGenerate": [{"m_Weight": 7, "m_Agent": null}, {"m_Weight": 0, "m_Agent": null}]}]}]},
          {"id": "ui", "name": "Interface", "components": [{"type": "Canvas"}], "children": [
            {"id": "menu", "name": "Bonus Menu", "components": [{"type": "UIGroup"}, {"type": "RectTransform"},
              {"type": "MenuBonusView", "m_BonusButtonTemplate": {"template": "templates/bonus_button"}}]},
            {"id": "stackEntry", "name": "Stack Entry", "components": [{"type": "UIGroup"}, {"type": "Button"},
              {"type": "MenuStackBonusView", "m_Button": "stackEntry", "m_TimerObject": "stackEntryTimer",
               "m_Timer": "stackEntryTimer"}],
             "children": [{"id": "stackEntryTimer", "name": "Timer", "components": [{"type": "TextLabel"}]}]},
            {"id": "popup", "name": "Bonus Popup", "components": [{"type": "UIGroup"},
              {"type": "BonusView", "m_MainIcon": "popupIcon", "m_SubIcon": "popupSub", "m_SubBackground": "popupBand",
               "m_VideoIcon": "popupVideo", "m_Title": "popupTitle", "m_Description": "popupText",
               "m_RewardDescription": "popupReward", "m_RewardedVideoButton": "popupAccept",
               "m_DeclineButton": "popupDecline"}],
             "children": [
               {"id": "popupIcon", "name": "Icon", "components": [{"type": "Image"}]},
               {"id": "popupSub", "name": "Sub Icon", "components": [{"type": "Image"}]},
               {"id": "popupBand", "name": "Band", "components": [{"type": "Image"}]},
               {"id": "popupTitle", "name": "Title", "components": [{"type": "TextLabel"}]},
               {"id": "popupText", "name": "Description", "components": [{"type": "TextLabel"}]},
               {"id": "popupReward", "name": "Reward", "components": [{"type": "TextLabel"}]},
               {"id": "popupAccept", "name": "Accept", "components": [{"type": "Button"}],
                "children": [{"id": "popupVideo", "name": "Video"}]},
               {"id": "popupDecline", "name": "Decline", "components": [{"type": "Button"}]}]},
            {"id": "stackPopup", "name": "Stack Popup", "components": [{"type": "UIGroup"},
              {"type": "StackBonusView", "m_Title": "stackTitle", "m_Description": "stackText", "m_Timer": "stackTimer",
               "m_Fillbar": "stackBar", "m_RewardedVideoButton": "stackAccept", "m_DeclineButton": "stackDecline"}],
             "children": [
               {"id": "stackTitle", "name": "Title", "components": [{"type": "TextLabel"}]},
               {"id": "stackText", "name": "Description", "components": [{"type": "TextLabel"}]},
               {"id": "stackTimer", "name": "Timer", "components": [{"type": "TextLabel"}]},
               {"id": "stackBar", "name": "Bar", "components": [{"type": "Image", "m_FillMethod": "Horizontal"}]},
               {"id": "stackAccept", "name": "Accept", "components": [{"type": "Button"}]},
               {"id": "stackDecline", "name": "Decline", "components": [{"type": "Button"}]}]}]}]})");
        RunFrames(1);
        // Zones are initialised here but BonusManager is not: the countdowns begin when the test
        // calls its Init, so loading time never eats into them.
        game::ZoneManager::Instance()->Init();
    }

    // --- Reading ---
    game::BonusManager& Manager() { return *game::BonusManager::Instance(); }
    // The tag must belong to a bonus in m_Bonuses, as the result is dereferenced unchecked. The
    // stackable boost's dress is not found this way.
    game::Bonus& Get(const std::string& tag) { return *Manager().FindBonus(tag); }
    game::MenuBonusView& Menu() { return *game::MenuBonusView::Instance(); }
    // Null while the bonus has no button on the menu. Tests use that as the sign that an offer has
    // not appeared yet or has gone.
    game::BonusButton* ButtonOf(const std::string& tag) { return Menu().GetButton(tag); }
    game::BonusView& Popup() { return *game::BonusView::Instance(); }
    game::StackBonusView& StackPopup() { return *game::StackBonusView::Instance(); }
    game::BonusStackable& Stackable() { return *game::BonusStackable::Instance(); }
    // Looks the label up by object name, such as "Reward", not by the id used in the scene data.
    std::string PopupText(const char* child) {
        return GetScene().FindObject("Bonus Popup")->FindChild(child)->GetComponent<engine::TextLabel>()->GetText();
    }
    std::string StackText(const char* child) {
        return GetScene().FindObject("Stack Popup")->FindChild(child)->GetComponent<engine::TextLabel>()->GetText();
    }

    // --- A finger ---
    // A tap as the event system gives it: nothing when the button or a group above it refuses taps.
    bool Tap(engine::Button* button) {
        // A button can be interactable itself and still be blocked by a group above it or by an
        // inactive parent, so each is checked on its own. A null button counts as a refused tap,
        // which lets callers pass ButtonOf's result straight in.
        if (!button || !button->IsInteractable() || !engine::UIHitTest::IsInteractable(button->GetSceneObject()) ||
            !button->GetSceneObject().IsActiveInHierarchy())
            return false;
        button->Press();
        button->Release(true);
        // True means the press was delivered, not that it had an effect: tapping another offer
        // while a popup is open returns true and opens nothing.
        return true;
    }
    // Taps the bonus's menu button, then lets its popup fade in.
    void OpenOffer(const std::string& tag) {
        game::BonusButton* button = ButtonOf(tag);
        // A failed ASSERT leaves this helper but not the calling test, which carries on with its
        // next line.
        ASSERT_NE(button, nullptr) << tag << " has no button";
        ASSERT_TRUE(Tap(button->GetButton()));
        // Twenty frames are a third of a second. Without the wait the popup could still be fading
        // in when Accept or Decline taps it.
        RunFrames(20);
    }
    // Runs no frames afterwards, so a check on the next line sees what the tap did at once; the
    // menu button, for one, goes a frame later.
    void Accept() { ASSERT_TRUE(Tap(Popup().GetAcceptButton())); }
    void Decline() { ASSERT_TRUE(Tap(Popup().GetDeclineButton())); }
    // Adding 0.5 before the cast rounds to the nearest frame. Without it a product that lands just
    // under a whole number would lose a frame.
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * kFramesPerSecond + 0.5)); }

    // Not owned: HapticDevice holds the device from SetUp until TearDown replaces it.
    engine::RecordingHapticDevice* m_Haptics = nullptr;
};

}  // namespace testsupport
