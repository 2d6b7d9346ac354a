// The settings panel, opened from the main menu: haptic feedback on or off, the privacy settings
// entry (shown only where the publisher's consent kit says privacy rules apply to this player, an
// answer that may come after the panel opened) and the game's version.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/core/View.h"
#include "game/widgets/ToggleButton.h"

namespace engine {
class SceneObject;
}

namespace game {

class SettingsView : public View<SettingsView> {
    ENGINE_COMPONENT(SettingsView)
public:
    SettingsView() = default;

    void Reflect(engine::Reflector& r) override;

    // Hears its buttons and writes the version.
    void Awake() override;

    // Haptic tap, asks whether privacy rules apply, shows the stored options, fades in.
    void Show() override;
    // Fade out, then the haptic tap.
    void Hide() override;
    // Stores the opposite of the haptic option; the tap is felt only when it is now on.
    void ToggleHaptic();
    // Store the opposite of the sound or the music option; the sound service follows it by itself
    // (a click is heard only when the sound is now on, the music fades in or out).
    void ToggleSound();
    void ToggleMusic();
    // Opens the consent kit's privacy settings.
    void ShowGDPRSettings();

    ToggleButton* GetHapticToggle() const { return m_HapticToggleButon.Get(); }
    ToggleButton* GetSoundToggle() const { return m_SoundToggleButton.Get(); }
    ToggleButton* GetMusicToggle() const { return m_MusicToggleButton.Get(); }
    bool IsPrivacyEntryShown() const;

protected:
    void OnDestroySpecific() override;

private:
    engine::Ref<ToggleButton> m_HapticToggleButon;
    engine::Ref<ToggleButton> m_SoundToggleButton;
    engine::Ref<ToggleButton> m_MusicToggleButton;
    engine::Ref<engine::SceneObject> m_PrivacyPolicyLayer;
    engine::Ref<engine::Button> m_HapticButton;
    engine::Ref<engine::Button> m_SoundButton;
    engine::Ref<engine::Button> m_MusicButton;
    engine::Ref<engine::Button> m_PrivacyButton;
    engine::Ref<engine::Button> m_CloseButton;
    engine::Ref<engine::TextLabel> m_VersionText;
    engine::EventToken m_HapticToken = 0;
    engine::EventToken m_SoundToken = 0;
    engine::EventToken m_MusicToken = 0;
    engine::EventToken m_PrivacyToken = 0;
    engine::EventToken m_CloseToken = 0;
};

}  // namespace game
