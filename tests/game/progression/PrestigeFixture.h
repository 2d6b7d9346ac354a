// The game scene with a five-level ladder (multipliers 1, 1.5, 2.5, 4, 6; prices 0, 100, 1000,
// 10000, 100000), its panel with left, right and coming-soon card templates, the speech bubble, the
// main menu and the settings, authored as data in a throwaway folder and loaded as scene 1, so that a
// prestige reloads it as the game does.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/data/SceneFile.h"
#include "engine/input/HapticDevice.h"
#include "game/DataSceneFixture.h"
#include "game/core/CurrencyManager.h"
#include "game/core/SaveManager.h"
#include "game/interface/MainMenuView.h"
#include "game/interface/PrestigeView.h"
#include "game/interface/SettingsView.h"
#include "game/interface/SpeechView.h"
#include "game/progression/BonusManager.h"
#include "game/progression/PrestigeManager.h"
#include "game/services/TamberKit.h"
#include "game/startup/GameManager.h"

namespace testsupport {

// Runs an action inside a frame's per-frame step, where a finger's tap lands: a scene load asked
// there waits for the end of the frame.
class FrameAction : public engine::Component {
    ENGINE_COMPONENT(FrameAction)
public:
    // Empty when there is nothing to do; a test fills it and the next Update uses it up.
    std::function<void()> action;
    // The action is moved out of the field before it is called, so it runs once, and an action
    // that sets a new one does not have it wiped when the call returns.
    void Update() override {
        if (action) std::exchange(action, nullptr)();
    }
};

// Each test starts from records, templates and a scene written by SetUp. Launch fills the save and
// starts the scene; Tap and InFrame act on it, and Cards and Haptics read the outcome. Names in
// the scene text must match the files SetUp writes, such as prestige/l0 for
// records/prestige/l0.json.
class PrestigeFixture : public DataSceneFixture {
protected:
    void SetUp() override {
        // The base class comes first because the writes below need its folder.
        DataSceneFixture::SetUp();
        game::TamberKit::ResetConsent();
        // The plain pointer is taken before the move, which leaves the unique_ptr empty. From then
        // on HapticDevice owns the recorder and the fixture merely looks at it.
        auto device = std::make_unique<engine::RecordingHapticDevice>();
        m_Haptics = device.get();
        engine::HapticDevice::Install(std::move(device));
        const double prices[] = {0, 100, 1000, 10000, 100000};
        // Kept as text so that they go into the records as written, while the prices pass through
        // to_string and come out as 100.000000, which is still a valid JSON number.
        const char* multipliers[] = {"1", "1.5", "2.5", "4", "6"};
        // Writes l0 to l4. The count has to agree with m_PrestigeCount and with the
        // m_PrestigeDatas list in SceneText.
        for (int i = 0; i < 5; ++i) {
            Write("records/prestige/l" + std::to_string(i) + ".json",
                  R"({"type": "PrestigeData", "m_Price": )" + std::to_string(prices[i]) + R"(, "m_Multiplier": )" +
                      multipliers[i] + R"(, "m_Title": "PRESTIGE_TITLE_)" + std::to_string(i) +
                      R"(", "m_Icon": "textures/ui/prestige_)" + std::to_string(i) + R"(.png"})");
        }
        // The pair the scene's material switcher chooses from; hall and kiosk both start with a.
        Write("records/materials/a.json", R"({"type": "Material", "m_Color": [1, 0, 0, 1]})");
        Write("records/materials/b.json", R"({"type": "Material", "m_Color": [0, 1, 0, 1]})");
        // The two card templates differ only in the object's name, Left or Right, which lets a
        // test tell them apart in the scene.
        WriteCard("card_left", "Left");
        WriteCard("card_right", "Right");
        Write("templates/soon.json", R"({"object": {"name": "Soon", "components": [{"type": "RectTransform",
            "m_SizeDelta": [900, 100]}]}})");
        // The scene is a file, not objects built in code, because a prestige loads it again
        // through the loader installed below.
        Write("scenes/1.json", SceneText());
        engine::SceneManager::SetLoader(engine::MakeSceneFileLoader(Templates()));
    }
    void TearDown() override {
        // Takes the recorder away from the process-wide slot, so that the next test starts without
        // it; m_Haptics is not to be used after this.
        engine::HapticDevice::Install(nullptr);
        game::TamberKit::ResetConsent();
        // The base class goes last, mirroring SetUp.
        DataSceneFixture::TearDown();
    }

    // Writes one card template. References inside it start from the id card and follow child
    // names, so card/Buy/Price is the label under the Buy child; renaming a child means changing
    // its path too. The price has two labels, one under Buy and one under NoBuy, because each of
    // the two states has its own object and both must show the same price.
    void WriteCard(const std::string& file, const std::string& name) const {
        Write("templates/" + file + ".json", R"({"object": {"id": "card", "name": ")" + name + R"(",
            "components": [{"type": "RectTransform", "m_SizeDelta": [900, 200]},
              {"type": "PrestigeComponent", "m_Icon": "card/Icon", "m_Title": "card/Title",
               "m_Multiplier": "card/Info/Percent", "m_Price": ["card/Buy/Price", "card/NoBuy/Price"],
               "m_MultiplierInformationObject": "card/Info", "m_IAmHereButton": "card/Here",
               "m_SoldObject": "card/Sold", "m_EnableButton": "card/Buy", "m_DisableButton": "card/NoBuy"}],
            "children": [{"name": "Icon", "components": [{"type": "Image"}]},
              {"name": "Title", "components": [{"type": "TextLabel"}]},
              {"name": "Info", "children": [{"name": "Percent", "components": [{"type": "TextLabel"}]}]},
              {"name": "Here"}, {"name": "Sold"},
              {"name": "Buy", "components": [{"type": "Button"}],
               "children": [{"name": "Price", "components": [{"type": "TextLabel"}]}]},
              {"name": "NoBuy", "children": [{"name": "Price", "components": [{"type": "TextLabel"}]}]}]}})");
    }

    // The whole game scene as text, with the managers, two meshes and the interface. It depends on
    // no fixture state, so a reload yields the same scene, and whatever differs after a prestige
    // comes from the save or the running game. Hall has an empty first material and a second one,
    // kiosk just one, so the switcher's m_MatIndex of 1 meets lists of different lengths. The
    // Pastille and the Privacy button start inactive, so a test that sees them shown knows the
    // game did it.
    static std::string SceneText() {
        return R"({"objects": [
          {"name": "Managers", "components": [{"type": "SaveManager", "m_PrestigeCount": 5},
            {"type": "CurrencyManager"}, {"type": "GameManager"}, {"type": "AgentManager"}, {"type": "ZoneManager"},
            {"type": "TutorialManager"}, {"type": "OfflineEarningsManager"},
            {"type": "PrestigeManager", "m_PrestigeDatas": ["prestige/l0", "prestige/l1", "prestige/l2",
              "prestige/l3", "prestige/l4"]},
            {"type": "BonusManager"}, {"type": "BonusStackable"}, {"type": "MissionManager"}, {"type": "MainCamera"}]},
          {"id": "hall", "name": "Hall", "components": [{"type": "MeshRenderer", "m_Materials": [null, "materials/a"]},
             {"type": "Prestige_MatSwitcher", "m_MatSwitchers": [
               {"m_Mats": ["materials/a", "materials/b"], "m_Renderers": ["hall", "kiosk"], "m_MatIndex": 1}]}]},
          {"id": "kiosk", "name": "Kiosk", "components": [{"type": "MeshRenderer", "m_Materials": ["materials/a"]}]},
          {"name": "Interface", "components": [{"type": "Canvas"}], "children": [
            {"id": "menu", "name": "Main Menu", "components": [{"type": "UIGroup"},
              {"type": "MainMenuView", "m_PastillePrestige": "menu/Prestige/Pastille",
               "m_PrestigeButton": "menu/Prestige", "m_SettingsButton": "menu/Settings"}],
             "children": [{"name": "Prestige", "components": [{"type": "Button"}],
                "children": [{"name": "Pastille", "active": false, "components": [{"type": "Image"}]}]},
              {"name": "Settings", "components": [{"type": "Button"}]}]},
            {"id": "panel", "name": "Prestige Panel", "components": [{"type": "UIGroup"},
              {"type": "PrestigeView", "m_CinemaPrestigeComponentLeft": {"template": "templates/card_left"},
               "m_CinemaPrestigeComponentRight": {"template": "templates/card_right"},
               "m_CinemaComingSoonComponent": {"template": "templates/soon"},
               "m_ParentLayout": "panel/Cards", "m_CloseButton": "panel/Close"}],
             "children": [{"name": "Cards", "components": [{"type": "RectTransform"}]},
                          {"name": "Close", "components": [{"type": "Button"}]}]},
            {"id": "settings", "name": "Settings", "components": [{"type": "UIGroup"},
              {"type": "SettingsView", "m_HapticToggleButon": "settings/Haptic", "m_HapticButton": "settings/Haptic",
               "m_PrivacyPolicyLayer": "settings/Privacy", "m_PrivacyButton": "settings/Privacy",
               "m_CloseButton": "settings/Close", "m_VersionText": "settings/Version"}],
             "children": [{"name": "Haptic", "components": [{"type": "Button"},
                  {"type": "ToggleButton", "m_ToggleOn": "settings/Haptic/On"}], "children": [{"name": "On"}]},
               {"name": "Privacy", "active": false, "components": [{"type": "Button"}]},
               {"name": "Close", "components": [{"type": "Button"}]},
               {"name": "Version", "components": [{"type": "TextLabel"}]}]},
            {"name": "Zone Panel", "components": [{"type": "UIGroup"}, {"type": "InterfaceView"}]},
            {"id": "speech", "name": "Speech", "components": [{"type": "UIGroup"},
              {"type": "SpeechView", "m_Text": "speech/Text", "m_TapArea": "speech/Tap"}],
             "children": [{"name": "Text", "components": [{"type": "TextLabel"}]},
                          {"name": "Tap", "components": [{"type": "Button"}]}]}]}
        ]})";
    }

    // A returning player at `level` with `balance`, launched; the fades are over.
    void Launch(int level, double balance) {
        // The save is filled before the launch, since the scene's managers start from it.
        Save().SetInt("prestige_level", level);
        // The balance is stored as text under the currency's key, 0; to_string writes six
        // decimals, so 150 becomes 150.000000.
        Save().SetString("0", std::to_string(balance));
        // A stored last visit is part of what makes this a returning player.
        Save().SetString("last_dateTime", "2026-01-15 12:00:00");
        LaunchGameScene();
        RunFrames(30);
    }

    // A finger's tap on a button: down and up over it.
    static void Tap(engine::Button& button) {
        button.Press();
        button.Release(true);
    }
    // The object must carry a Button itself; one on a child is not found and the dereference would
    // fail.
    static void Tap(engine::SceneObject& object) { Tap(*object.GetComponent<engine::Button>()); }

    // One word per card ("sold here buy dim"), "soon" for the coming-soon card, hidden cards included.
    static std::string Cards() {
        // Needs a launched scene, as the view is reached through its instance.
        const game::PrestigeView& view = *game::PrestigeView::Instance();
        std::string words;
        for (const auto& card : view.GetPrestigeComponents()) {
            // The space goes before every word but the first, so the result can be compared with a
            // literal that has no padding.
            words += (words.empty() ? "" : " ") + std::string(card->GetStateName());
        }
        // With four cards and the last template shown, the result reads like sold here buy dim
        // soon.
        if (view.GetComingSoonComponent()) words += " soon";
        return words;
    }

    // One frame with `action` inside it.
    void InFrame(std::function<void()> action) {
        // The Finger object stays in the scene afterwards, but its action is used up, so later
        // frames do nothing. Each call adds another one.
        GetScene().CreateObject("Finger").AddComponent<FrameAction>().action = std::move(action);
        RunFrames(1);
    }

    // A running total since SetUp, so a test that wants the effect of one tap compares the values
    // before and after it.
    size_t Haptics() const { return m_Haptics->GetPlayed().size(); }

    // Not owned: the recorder lives in HapticDevice from SetUp until TearDown.
    engine::RecordingHapticDevice* m_Haptics = nullptr;
};

}  // namespace testsupport
