// Script commands of the prestige, the speech bubble, the main menu and the settings. Taps go
// through the event system as a finger's do: a press frame and a release frame at the widget.
//   speech tap                       taps the bubble
//   prestige buy                     taps the next level's buy button on the open panel, then runs
//                                    the reloaded scene's first frame; prints closed, last or
//                                    unaffordable when there is no button to tap
//   menu prestige|settings           taps a button of the main menu
//   settings toggle|sound|music|privacy|close   taps the haptics, sound or music toggle, the privacy entry or close
//   prestige close                   taps the panel's close button
//   consent applies yes|no           the consent kit's answer arrives (also before launch)
//   key press KEY                    the key goes down for one frame (kKeyNames: SPACE, ESCAPE, F11, UP,
//                                    DOWN, F; Escape is a phone's back button)
//   query: fullscreen                on or off: what F11 last asked of the window
//   query: speech state|text|chars   writing, end or none; the phrase; its characters visible
//   query: prestige level            the saved prestige level
//   query: prestige cards            one word per card: sold here buy nobuy dim hidden, then soon
//   query: settings haptic|sound|music   on or off, as the toggle shows it
//   query: haptics                   vibrations played since launch

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/WidgetTap.h"
#include "app/script/ScenarioRunner.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/input/HapticDevice.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "game/core/SaveManager.h"
#include "game/interface/MainMenuView.h"
#include "game/interface/PrestigeView.h"
#include "game/interface/SettingsView.h"
#include "game/interface/SpeechView.h"
#include "game/progression/PrestigeManager.h"
#include "game/services/TamberKit.h"

namespace app {

namespace {

using Arguments = ScriptCommands::Arguments;

template <class T>
T& Need(const char* what) {
    T* found = T::Instance();
    if (!found) throw ScriptError(std::string("the scene has no ") + what);
    return *found;
}

// A finger's tap on the widget, through the event system; refused when it is not on the screen.
void Tap(ScriptCommands& commands, const engine::SceneObject* widget, const std::string& what) {
    engine::ScriptedInput input;
    if (!widget || !PlanTap(input, *widget)) throw ScriptError(what + " is not on the screen");
    while (input.HasPending()) {
        input.FeedNextFrame();
        commands.runFrames(1);
    }
    engine::Input::NewFrame();
}

const engine::SceneObject* ObjectOf(const engine::Component* component) {
    return component ? &component->GetSceneObject() : nullptr;
}

std::string SpeechState(game::ESpeechAction action) {
    switch (action) {
        case game::ESpeechAction::WRITING:
            return "writing";
        case game::ESpeechAction::END:
            return "end";
        case game::ESpeechAction::NONE:
            return "none";
    }
    return "none";
}

std::string Cards() {
    const game::PrestigeView& view = Need<game::PrestigeView>("prestige panel");
    std::string words;
    for (const auto& card : view.GetPrestigeComponents()) {
        words += (words.empty() ? "" : " ") + std::string(card ? card->GetStateName() : "none");
    }
    if (view.GetComingSoonComponent()) words += words.empty() ? "soon" : " soon";
    return words.empty() ? "none" : words;
}

// Why the buy button cannot be tapped, or "" when it can.
std::string BuyRefusal() {
    const game::PrestigeView& view = Need<game::PrestigeView>("prestige panel");
    if (!view.IsVisible() || view.IsInTransition()) return "closed";
    switch (Need<game::PrestigeManager>("prestige manager").CheckPurchase()) {
        case game::EPrestigeCheck::LAST:
            return "last";
        case game::EPrestigeCheck::UNAFFORDABLE:
            return "unaffordable";
        case game::EPrestigeCheck::IN_PROGRESS:
            return "closed";
        case game::EPrestigeCheck::OK:
            return "";
    }
    return "closed";
}

size_t HapticsPlayed() {
    const auto* device = dynamic_cast<const engine::RecordingHapticDevice*>(&engine::HapticDevice::Get());
    return device ? device->GetPlayed().size() : 0;
}

// The keys a script may press, by the names it writes: the typing of a speech (Space), the phone's back
// button and the window's fullscreen (Escape, F11) and the debug shortcuts (the balance on Up and
// Down, the total income on F).
constexpr std::pair<std::string_view, engine::Key> kKeyNames[] = {
    {"SPACE", engine::Key::Space}, {"ESCAPE", engine::Key::Escape}, {"F11", engine::Key::F11},
    {"UP", engine::Key::Up},       {"DOWN", engine::Key::Down},     {"F", engine::Key::F},
};

const engine::Key* KeyNamed(const std::string& name) {
    for (const auto& [keyName, key] : kKeyNames) {
        if (name == keyName) return &key;
    }
    return nullptr;
}

// "SPACE|ESCAPE|F11|UP|DOWN|F".
std::string KeyNameAlternatives() {
    std::string names;
    for (const auto& [keyName, key] : kKeyNames) names += (names.empty() ? "" : "|") + std::string(keyName);
    return names;
}

}  // namespace

void RegisterPrestigeCommands(ScriptCommands& commands) {
    // The kit's answer belongs to the process; each runner starts without one.
    game::TamberKit::ResetConsent();
    auto hapticsAtLaunch = std::make_shared<size_t>(0);
    commands.onLaunch.Add([hapticsAtLaunch] { *hapticsAtLaunch = HapticsPlayed(); });

    commands.AddVerb("speech", "speech tap: taps the guide's bubble", [&commands](const Arguments& w) {
        NeedArguments(w, 1, "speech tap");
        if (w[1] != "tap") throw ScriptError("usage: speech tap");
        commands.NeedLaunch("speech");
        game::SpeechView& speech = Need<game::SpeechView>("speech bubble");
        Tap(commands, ObjectOf(speech.GetTapArea()), "the bubble");
    });
    commands.AddQuery("speech", "speech state|text|chars: writing, end or none; the phrase; its characters visible",
                      [&commands](const Arguments& q) {
                          NeedArguments(q, 1, "speech state|text|chars");
                          commands.NeedLaunch("speech");
                          const game::SpeechView& speech = Need<game::SpeechView>("speech bubble");
                          if (q[1] == "state") return SpeechState(speech.GetCurrentSpeechAction());
                          if (q[1] == "text") return speech.GetText();
                          if (q[1] == "chars") {
                              const int limit = speech.GetVisibleCharacters();
                              const int all = game::SpeechView::CountCharacters(speech.GetText());
                              return std::to_string(limit < 0 || limit > all ? all : limit);
                          }
                          throw ScriptError("usage: speech state|text|chars");
                      });

    commands.AddVerb("prestige",
                     "prestige buy | prestige close: taps the next level's buy button, or the panel's close button",
                     [&commands](const Arguments& w) {
                         NeedArguments(w, 1, "prestige buy|close");
                         commands.NeedLaunch("prestige");
                         game::PrestigeView& view = Need<game::PrestigeView>("prestige panel");
                         if (w[1] == "close") {
                             Tap(commands, view.GetSceneObject().FindChild("Window/Close"), "the panel's close button");
                             return;
                         }
                         if (w[1] != "buy") throw ScriptError("usage: prestige buy|close");
                         if (const std::string refusal = BuyRefusal(); !refusal.empty()) {
                             *commands.out << refusal << '\n';
                             return;
                         }
                         const int next = Need<game::SaveManager>("save manager").GetPrestigeLevel() + 1;
                         const game::PrestigeComponent* card = view.GetPrestigeComponent(next);
                         Tap(commands, card ? card->GetEnableButton() : nullptr, "the buy button");
                         // The reload came at the end of the release frame; the new scene starts on this one.
                         commands.runFrames(1);
                     });
    commands.AddQuery("prestige", "prestige level|cards: the saved level; one word per card",
                      [&commands](const Arguments& q) {
                          NeedArguments(q, 1, "prestige level|cards");
                          commands.NeedLaunch("prestige");
                          if (q[1] == "level")
                              return std::to_string(Need<game::SaveManager>("save manager").GetPrestigeLevel());
                          if (q[1] == "cards") return Cards();
                          throw ScriptError("usage: prestige level|cards");
                      });

    commands.AddVerb("menu", "menu prestige|settings: taps a button of the main menu", [&commands](const Arguments& w) {
        NeedArguments(w, 1, "menu prestige|settings");
        commands.NeedLaunch("menu");
        const game::MainMenuView& menu = Need<game::MainMenuView>("main menu");
        if (w[1] == "prestige") return Tap(commands, ObjectOf(menu.GetPrestigeButton()), "the prestige button");
        if (w[1] == "settings") return Tap(commands, ObjectOf(menu.GetSettingsButton()), "the settings button");
        throw ScriptError("usage: menu prestige|settings");
    });
    commands.AddVerb(
        "settings",
        "settings toggle|sound|music|privacy|close: taps the haptics, sound or music toggle, the privacy entry or "
        "close",
        [&commands](const Arguments& w) {
            NeedArguments(w, 1, "settings toggle|sound|music|privacy|close");
            commands.NeedLaunch("settings");
            const game::SettingsView& settings = Need<game::SettingsView>("settings panel");
            if (w[1] == "toggle") return Tap(commands, ObjectOf(settings.GetHapticToggle()), "the haptics toggle");
            if (w[1] == "sound") return Tap(commands, ObjectOf(settings.GetSoundToggle()), "the sound toggle");
            if (w[1] == "music") return Tap(commands, ObjectOf(settings.GetMusicToggle()), "the music toggle");
            if (w[1] == "privacy")
                return Tap(commands, settings.GetSceneObject().FindChild("Window/Privacy"), "the privacy entry");
            if (w[1] == "close")
                return Tap(commands, settings.GetSceneObject().FindChild("Window/Close"), "the settings' close button");
            throw ScriptError("usage: settings toggle|sound|music|privacy|close");
        });
    commands.AddQuery("settings",
                      "settings haptic|sound|music|privacy: on or off as the toggle shows it; the privacy entry shown",
                      [&commands](const Arguments& q) {
                          NeedArguments(q, 1, "settings haptic|sound|music|privacy");
                          commands.NeedLaunch("settings");
                          const game::SettingsView& settings = Need<game::SettingsView>("settings panel");
                          const auto shown = [](const game::ToggleButton* toggle) {
                              return std::string(toggle && toggle->IsOn() ? "on" : "off");
                          };
                          if (q[1] == "haptic") return shown(settings.GetHapticToggle());
                          if (q[1] == "sound") return shown(settings.GetSoundToggle());
                          if (q[1] == "music") return shown(settings.GetMusicToggle());
                          if (q[1] == "privacy")
                              return std::string(settings.IsPrivacyEntryShown() ? "shown" : "hidden");
                          throw ScriptError("usage: settings haptic|sound|music|privacy");
                      });
    commands.AddQuery("haptics", "haptics: vibrations played since launch", [hapticsAtLaunch](const Arguments& q) {
        NeedArguments(q, 0, "haptics");
        return std::to_string(HapticsPlayed() - *hapticsAtLaunch);
    });

    commands.AddVerb("consent", "consent applies yes|no: the consent kit's answer arrives (also before launch)",
                     [](const Arguments& w) {
                         NeedArguments(w, 2, "consent applies yes|no");
                         if (w[1] != "applies" || (w[2] != "yes" && w[2] != "no"))
                             throw ScriptError("usage: consent applies yes|no");
                         game::TamberKit::ReceiveGdprApplicability(w[2] == "yes");
                     });
    static const std::string keyUsage = "key press " + KeyNameAlternatives();
    commands.AddVerb("key", keyUsage + ": the key goes down for one frame", [&commands](const Arguments& w) {
        NeedArguments(w, 2, keyUsage.c_str());
        const engine::Key* key = KeyNamed(w[2]);
        if (w[1] != "press" || !key) throw ScriptError("usage: " + keyUsage);
        commands.NeedLaunch("key");
        engine::Input::KeyDown(*key);
        commands.runFrames(1);
        engine::Input::NewFrame();
    });
    commands.AddQuery("fullscreen", "fullscreen: on or off, what F11 last asked of the window", [](const Arguments& q) {
        NeedArguments(q, 0, "fullscreen");
        return std::string(engine::Application::IsFullscreen() ? "on" : "off");
    });
}

}  // namespace app
