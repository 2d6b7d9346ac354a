#include "game/interface/SpeechView.h"

#include <cmath>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/core/Vibrations.h"

namespace game {

namespace {

// Real time compares with this tolerance, so a step of exactly 0.02 s does not slip a frame.
constexpr double kTimeTolerance = 1e-7;

}  // namespace

void SpeechView::Awake() {
    m_CurrentSpeechAction = ESpeechAction::NONE;
    View::Awake();
    Hide();
    if (engine::Button* tapArea = m_TapArea.Get()) m_TapToken = tapArea->OnClick().Add([this] { OnClick(); });
}

void SpeechView::OnDestroySpecific() {
    if (engine::Button* tapArea = m_TapArea.Get()) tapArea->OnClick().Remove(m_TapToken);
}

void SpeechView::Show() {
    View::Show();
    if (engine::SceneObject* model = m_Model.Get()) model->SetActive(true);
}

void SpeechView::Hide() {
    View::Hide();
    if (engine::SceneObject* model = m_Model.Get()) model->SetActive(false);
}

void SpeechView::StartSpeech(const std::vector<std::string>& phrases, std::function<void()> endCallback) {
    if (phrases.empty()) {
        // Nothing to say; the start-up waits on the callback, so it must still come.
        StopRoutine(m_Typing);
        m_CurrentPhrases.clear();
        m_CurrentCallback = nullptr;
        if (m_CurrentSpeechAction != ESpeechAction::NONE) {
            m_CurrentSpeechAction = ESpeechAction::NONE;
            Hide();
        }
        if (endCallback) endCallback();
        return;
    }
    Show();
    m_CurrentIndex = 0;
    m_CurrentPhrases = phrases;
    m_CurrentCallback = std::move(endCallback);
    Write(c_StartDelaySeconds);
}

void SpeechView::Write(float startDelaySeconds) {
    if (engine::TextLabel* label = m_Text.Get()) label->SetText("");
    m_CurrentSpeechAction = ESpeechAction::WRITING;
    StopRoutine(m_Typing);
    m_Typing = StartRoutine(Type(startDelaySeconds, m_CurrentPhrases[static_cast<size_t>(m_CurrentIndex)]));
}

engine::Routine SpeechView::Type(float startDelaySeconds, std::string phrase) {
    if (engine::TextLabel* label = m_Text.Get()) {
        label->SetText(phrase);
        label->SetMaxVisibleCharacters(0);
    }
    const int length = CountCharacters(phrase);
    const double typingStart = engine::Time::RealTimeSinceStartup() + startDelaySeconds;
    while (engine::Time::RealTimeSinceStartup() + kTimeTolerance < typingStart) co_await engine::NextFrame{};
    // The count follows the clock rather than counting frames, so the pace is 0.02 s a character
    // whatever the frame rate; a slow frame reveals several at once.
    while (true) {
        const double elapsed = engine::Time::RealTimeSinceStartup() - typingStart;
        const auto step = static_cast<int>(std::floor(elapsed / c_CharacterSeconds + kTimeTolerance));
        if (step > length) {
            m_CurrentSpeechAction = ESpeechAction::END;
            co_return;
        }
        if (engine::TextLabel* label = m_Text.Get()) label->SetMaxVisibleCharacters(step);
        co_await engine::NextFrame{};
    }
}

void SpeechView::OnClick() {
    Vibrations::Haptic(HapticTypes::LightImpact);
    switch (m_CurrentSpeechAction) {
        case ESpeechAction::END: {
            ++m_CurrentIndex;
            if (m_CurrentIndex < static_cast<int>(m_CurrentPhrases.size())) {
                Write(0.0f);
                return;
            }
            m_CurrentSpeechAction = ESpeechAction::NONE;
            Hide();
            // Taken out first: the callback may start the next speech.
            if (std::function<void()> callback = std::exchange(m_CurrentCallback, nullptr)) callback();
            return;
        }
        case ESpeechAction::WRITING:
            StopRoutine(m_Typing);
            if (engine::TextLabel* label = m_Text.Get())
                label->SetMaxVisibleCharacters(CountCharacters(label->GetText()));
            m_CurrentSpeechAction = ESpeechAction::END;
            return;
        case ESpeechAction::NONE:
            return;
    }
}

std::string SpeechView::GetText() const {
    const engine::TextLabel* label = m_Text.Get();
    return label ? label->GetText() : std::string();
}

int SpeechView::GetVisibleCharacters() const {
    const engine::TextLabel* label = m_Text.Get();
    return label ? label->GetMaxVisibleCharacters() : 0;
}

int SpeechView::CountCharacters(const std::string& text) {
    int count = 0;
    for (const char c : text) {
        // Continuation bytes of a UTF-8 sequence belong to the character before them.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

}  // namespace game
