// The guide's speech bubble: shows already-translated phrases one at a time, typed out on real time
// (so a speed-up bonus or a pause does not change the pace). A tap on the bubble shows the phrase
// being typed whole, or goes on to the next phrase; after the last one the bubble hides and calls the
// caller back. The tutorial and the prestige's welcome use it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/core/View.h"
#include "game/progression/ProgressionViews.h"

namespace engine {
class SceneObject;
}

namespace game {

enum class ESpeechAction { WRITING = 0, END = 1, NONE = 2 };

class SpeechView : public View<SpeechView>, public Speech {
    ENGINE_COMPONENT(SpeechView)
public:
    // Before the first phrase of a speech starts typing.
    static constexpr float c_StartDelaySeconds = 0.5f;
    // Real seconds per character of a phrase, inline tags included.
    static constexpr float c_CharacterSeconds = 0.02f;

    SpeechView() = default;

    void Reflect(engine::Reflector& r) override {
        View::Reflect(r);
        r.Field("m_Text", m_Text);
        r.Field("m_Model", m_Model);
        r.Field("m_TapArea", m_TapArea);
    }

    void Awake() override;
    void Show() override;
    void Hide() override;

    // Replaces any speech in progress (its callback is dropped). With no phrase there is nothing to
    // say: the speech ends at once and `endCallback` runs.
    void StartSpeech(const std::vector<std::string>& phrases, std::function<void()> endCallback) override;
    // The bubble's tap: completes the phrase being typed, or goes on.
    void OnClick();
    // Types the current phrase after `startDelaySeconds` of real time.
    void Write(float startDelaySeconds);

    ESpeechAction GetCurrentSpeechAction() const { return m_CurrentSpeechAction; }
    // What the label shows: its text and how many of its characters are visible (-1: all).
    std::string GetText() const;
    int GetVisibleCharacters() const;
    engine::Button* GetTapArea() const { return m_TapArea.Get(); }

    // Characters of a phrase as the typing counts them: UTF-8 sequences, tag characters included.
    static int CountCharacters(const std::string& text);

protected:
    void OnDestroySpecific() override;

private:
    engine::Routine Type(float startDelaySeconds, std::string phrase);

    engine::Ref<engine::TextLabel> m_Text;
    engine::Ref<engine::SceneObject> m_Model;  // the guide, shown with the bubble; may be none
    engine::Ref<engine::Button> m_TapArea;

    ESpeechAction m_CurrentSpeechAction = ESpeechAction::NONE;
    std::vector<std::string> m_CurrentPhrases;
    int m_CurrentIndex = 0;
    std::function<void()> m_CurrentCallback;
    engine::RoutineHandle m_Typing;
    engine::EventToken m_TapToken = 0;
};

}  // namespace game
