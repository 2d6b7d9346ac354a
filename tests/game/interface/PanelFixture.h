// The game's own zone panel (data/templates/ui/zone_panel.json) over one probe zone whose three
// tracks the test authors: "Top" leveled (costs 10 + 5 L, reward L + 1, steps at 2, 4 and 6), "Left"
// (20 a level, at most level 2) and "Right" (30 + 10 L). The scene has the save, the money, the
// input and the camera; the view is shown as the interface's binding shows it at start.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/DataSceneFixture.h"
#include "game/core/CurrencyManager.h"
#include "game/economy/ZoneProbe.h"
#include "game/interface/InterfaceView.h"
#include "game/widgets/UIFullUpgradeButton.h"

namespace testsupport {

class PanelFixture : public DataSceneFixture {
protected:
    void SetUp() override {
        DataSceneFixture::SetUp();
        WriteTracks();
        std::ifstream panel(std::string(CINEMA_DATA_DIR) + "/templates/ui/zone_panel.json", std::ios::binary);
        Write("templates/ui/zone_panel.json",
              std::string(std::istreambuf_iterator<char>(panel), std::istreambuf_iterator<char>()));
        LoadScene(R"({"template": "templates/ui/zone_panel", "id": "zonePanel"})");
    }

    // The probe zone's records.
    void WriteTracks() {
        Write("records/curves/cost.json", R"({"type": "LinearCurveData", "m_Base": 10, "m_AddValue": 5})");
        Write("records/curves/steps.json", R"({"type": "LinearCurveData", "m_Base": 1, "m_AddValue": 1,
            "m_StepCurves": [{"m_StepLevel": 2, "m_Multiplier": 2}, {"m_StepLevel": 4, "m_Multiplier": 2},
                             {"m_StepLevel": 6, "m_Multiplier": 2}]})");
        Write("records/curves/twenty.json", R"({"type": "LinearCurveData", "m_Base": 20, "m_AddValue": 0})");
        Write("records/curves/slots.json", R"({"type": "LinearCurveData", "m_Base": 30, "m_AddValue": 10})");
        Write("records/curves/plain.json", R"({"type": "LinearCurveData", "m_Base": 5, "m_AddValue": 1})");
        Write("records/upgrades/top.json", R"({"type": "UpgradeData", "m_Tag": "Top",
            "m_CostData": "curves/cost", "m_RewardData": "curves/steps", "m_Title": "Top_Title"})");
        Write("records/upgrades/left.json", R"({"type": "UpgradeData", "m_Tag": "Left", "m_MaxLevel": 2,
            "m_CostData": "curves/twenty", "m_RewardData": "curves/plain"})");
        Write("records/upgrades/right.json", R"({"type": "UpgradeData", "m_Tag": "Right",
            "m_CostData": "curves/slots", "m_RewardData": "curves/plain"})");
        Write("records/upgrades/probe.json",
              R"({"type": "UpgradesData", "m_Upgrades": ["upgrades/top", "upgrades/left", "upgrades/right"]})");
        Write("records/zones/probe.json",
              R"({"type": "ZoneData", "m_Tag": "Probe", "m_UpgradesData": "upgrades/probe"})");
    }

    // The services, the probe zone and `panel` (one object of a scene file) under the interface's
    // canvas; the zone is initialised and the panel's view shown.
    void LoadScene(const std::string& panel) {
        LoadObjects(R"({"objects": [
          {"id": "managers", "name": "Managers", "components": [
            {"type": "SaveManager"}, {"type": "CurrencyManager"}, {"type": "InputManager"}, {"type": "MainCamera"}]},
          {"id": "camera", "name": "Camera", "position": [0, 20, -10], "rotation": [60, 0, 0],
           "components": [{"type": "Camera"}]},
          {"id": "ui", "name": "Interface", "components": [{"type": "Canvas"}, {"type": "EventSystem"}],
           "children": [)" +
                    panel + R"(]},
          {"id": "probe", "name": "Probe", "components": [{"type": "ZoneProbe", "m_UnlockAtStart": true,
            "m_ZoneData": "zones/probe", "m_FocusPoint": "focus"}],
           "children": [{"id": "focus", "name": "Focus", "position": [0, 8, -6]}]}]})");
        game::CurrencyManager::Instance()->Init();
        Zone().Init(0);
        if (game::InterfaceView* view = game::InterfaceView::Instance()) view->Show();
        RunFrames(30);
    }

    game::InterfaceView& View() { return *game::InterfaceView::Instance(); }
    game::ZoneProbe& Zone() { return *GetScene().FindFirst<game::ZoneProbe>(); }
    void AddMoney(double amount) {
        game::CurrencyManager::Instance()->AddCurrency(game::ECurrency::PrimacyCurrency, amount);
    }
    double Balance() { return game::CurrencyManager::Instance()->GetCurrentCurrency(game::ECurrency::PrimacyCurrency); }
    int Level(const std::string& tag) { return Zone().GetLevelByCategoryTag(tag); }

    // An object under the zone panel's root, by path ("Panel/Content/Top/Buy").
    engine::SceneObject& Find(const std::string& path) {
        engine::SceneObject* found = GetScene().FindObject("Zone Panel")->FindChild(path);
        EXPECT_TRUE(found) << path;
        return *found;
    }
    // A category's buy button: "Top", "Left" or "Right".
    engine::SceneObject& Buy(const std::string& category) { return Find("Panel/Content/" + category + "/Buy"); }
    engine::Button& ButtonOf(engine::SceneObject& object) { return *object.GetComponent<engine::Button>(); }
    // A finger's tap on a button: its press, a frame, its release over it, a frame.
    void Tap(engine::SceneObject& object) {
        ButtonOf(object).Press();
        RunFrames(1);
        ButtonOf(object).Release(true);
        RunFrames(1);
    }
    bool IsShown(const std::string& path) { return Find(path).IsActiveInHierarchy(); }
};

}  // namespace testsupport
