/*
 * Shows and changes the haptic, sound and music settings, which live in SaveManager; the panel
 * keeps no copy. Show reads the saved flags onto the toggles, and each Toggle method flips its
 * saved flag before updating its own toggle. The privacy entry follows a separate path:
 * TamberKit's answer switches it on or off whenever it arrives. Subscriptions made in Awake are
 * undone in OnDestroySpecific, so a button added to one must be added to the other.
 */
#include "game/interface/SettingsView.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "game/core/GameVersion.h"
#include "game/core/SaveManager.h"
#include "game/core/Vibrations.h"
#include "game/services/TamberKit.h"

namespace game {

void SettingsView::Reflect(engine::Reflector& r) {
    View::Reflect(r);
    r.Field("m_HapticToggleButon", m_HapticToggleButon);
    r.Field("m_SoundToggleButton", m_SoundToggleButton);
    r.Field("m_MusicToggleButton", m_MusicToggleButton);
    r.Field("m_PrivacyPolicyLayer", m_PrivacyPolicyLayer);
    r.Field("m_HapticButton", m_HapticButton);
    r.Field("m_SoundButton", m_SoundButton);
    r.Field("m_MusicButton", m_MusicButton);
    r.Field("m_PrivacyButton", m_PrivacyButton);
    r.Field("m_CloseButton", m_CloseButton);
    r.Field("m_VersionText", m_VersionText);
}

void SettingsView::Awake() {
    View::Awake();
    // The button takes the tap, while the matching ToggleButton only displays the state; the two
    // are separate references and either may be unset.
    if (engine::Button* haptic = m_HapticButton.Get())
        m_HapticToken = haptic->OnClick().Add([this] { ToggleHaptic(); });
    if (engine::Button* sound = m_SoundButton.Get()) m_SoundToken = sound->OnClick().Add([this] { ToggleSound(); });
    if (engine::Button* music = m_MusicButton.Get()) m_MusicToken = music->OnClick().Add([this] { ToggleMusic(); });
    if (engine::Button* privacy = m_PrivacyButton.Get())
        m_PrivacyToken = privacy->OnClick().Add([this] { ShowGDPRSettings(); });
    if (engine::Button* close = m_CloseButton.Get()) m_CloseToken = close->OnClick().Add([this] { Hide(); });
    // The std::string wrapper gives operator+ a string operand to join with the literal.
    if (engine::TextLabel* version = m_VersionText.Get()) version->SetText("v" + std::string(c_GameVersion));
}

void SettingsView::OnDestroySpecific() {
    if (engine::Button* haptic = m_HapticButton.Get()) haptic->OnClick().Remove(m_HapticToken);
    if (engine::Button* sound = m_SoundButton.Get()) sound->OnClick().Remove(m_SoundToken);
    if (engine::Button* music = m_MusicButton.Get()) music->OnClick().Remove(m_MusicToken);
    if (engine::Button* privacy = m_PrivacyButton.Get()) privacy->OnClick().Remove(m_PrivacyToken);
    if (engine::Button* close = m_CloseButton.Get()) close->OnClick().Remove(m_CloseToken);
}

void SettingsView::Show() {
    Vibrations::Haptic(HapticTypes::LightImpact);
    // The answer may come later, or never; a view gone by then (a reload) hears nothing.
    const engine::Ref<engine::SceneObject> layer = m_PrivacyPolicyLayer;
    // Asked again on each Show. Until an answer comes the entry keeps the state it had. The
    // callback holds its own copy of the reference and does not capture `this`, so it does not
    // depend on the view's lifetime.
    TamberKit::RequestGdprApplicability([layer](bool applies) {
        if (engine::SceneObject* entry = layer.Get()) entry->SetActive(applies);
    });
    const SaveManager* save = SaveManager::Instance();
    // Without a SaveManager all three toggles show as off.
    if (ToggleButton* toggle = m_HapticToggleButon.Get()) toggle->Toggle(save && save->IsHapticActive());
    if (ToggleButton* toggle = m_SoundToggleButton.Get()) toggle->Toggle(save && save->IsSoundActive());
    if (ToggleButton* toggle = m_MusicToggleButton.Get()) toggle->Toggle(save && save->IsMusicActive());
    View::Show();
}

void SettingsView::Hide() {
    View::Hide();
    Vibrations::Haptic(HapticTypes::LightImpact);
}

void SettingsView::ToggleHaptic() {
    SaveManager* save = SaveManager::Instance();
    if (!save) return;
    const bool isActive = !save->IsHapticActive();
    // Saved before the haptic call, so a reader of the setting during that call sees the new
    // value.
    save->SetHapticActive(isActive);
    Vibrations::Haptic(HapticTypes::LightImpact);
    if (ToggleButton* toggle = m_HapticToggleButon.Get()) toggle->Toggle(isActive);
}

// Without a SaveManager the tap does nothing, not even a haptic. The change leaves this method
// only through SetSoundActive; no audio object is touched here.
void SettingsView::ToggleSound() {
    SaveManager* save = SaveManager::Instance();
    if (!save) return;
    const bool isActive = !save->IsSoundActive();
    save->SetSoundActive(isActive);
    Vibrations::Haptic(HapticTypes::LightImpact);
    if (ToggleButton* toggle = m_SoundToggleButton.Get()) toggle->Toggle(isActive);
}

void SettingsView::ToggleMusic() {
    SaveManager* save = SaveManager::Instance();
    if (!save) return;
    const bool isActive = !save->IsMusicActive();
    save->SetMusicActive(isActive);
    Vibrations::Haptic(HapticTypes::LightImpact);
    // The toggle gets the value just saved rather than flipping itself, so the two cannot drift
    // apart: a saved true becomes false and the toggle is told false.
    if (ToggleButton* toggle = m_MusicToggleButton.Get()) toggle->Toggle(isActive);
}

void SettingsView::ShowGDPRSettings() {
    Vibrations::Haptic(HapticTypes::LightImpact);
    TamberKit::ShowGDPRSettings();
}

// Reads the entry's own active flag, not whether the panel is on screen; an unset layer counts as
// not shown.
bool SettingsView::IsPrivacyEntryShown() const {
    const engine::SceneObject* layer = m_PrivacyPolicyLayer.Get();
    return layer && layer->IsActiveSelf();
}

}  // namespace game
