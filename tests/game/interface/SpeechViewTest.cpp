/*
 * Drives the speech bubble with simulated taps and counted frames, and reads back its state, text
 * and number of visible characters. A speech waits 0.5 s, then types its first phrase at 0.02 s a
 * character. A tap while WRITING shows the whole phrase and moves to END; a tap at END starts the
 * next phrase or, after the last, hides the bubble and runs the callback. The last test covers two
 * neighbours, ScriptType and TextManager.
 */
#include "game/interface/SpeechView.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/input/HapticDevice.h"
#include "engine/input/Input.h"
#include "game/DataSceneFixture.h"
#include "game/interface/ScriptType.h"
#include "game/interface/TextManager.h"

namespace {

using game::ESpeechAction;
using game::SpeechView;

// A bubble as the scene authors it: a group, a label, a tap area and the guide beside it.
class SpeechViewTest : public testsupport::DataSceneFixture {
protected:
    void SetUp() override {
        DataSceneFixture::SetUp();
        // The raw pointer is taken before ownership moves to HapticDevice. It is borrowed, and
        // must not be used once TearDown has installed nullptr in the recorder's place.
        auto device = std::make_unique<engine::RecordingHapticDevice>();
        m_Haptics = device.get();
        engine::HapticDevice::Install(std::move(device));
        // The m_ID of 3 ties this record to the Typist's ScriptType. Its text is three characters
        // but four bytes, so typing byte by byte would show a broken letter.
        Write("records/texts/hello.json", R"({"type": "ScriptTypeData", "m_ID": 3, "m_Text": "Hé!"})");
        LoadObjects(R"({"objects": [
            {"name": "Save", "components": [{"type": "SaveManager"},
                {"type": "ScriptTypeManager", "m_TypeDatas": ["texts/hello"]}]},
            {"id": "speech", "name": "Speech", "components": [{"type": "UIGroup"},
                {"type": "SpeechView", "m_Text": "speech/Text", "m_Model": "speech/Guide", "m_TapArea": "speech/Tap"}],
             "children": [{"name": "Text", "components": [{"type": "TextLabel"}]},
                          {"name": "Tap", "components": [{"type": "Button"}]},
                          {"name": "Guide"}]},
            {"name": "Typist", "components": [{"type": "TextLabel", "m_Text": "authored"}, {"type": "ScriptType", "m_ID": 3}]}
        ]})");
        m_View = SpeechView::Instance();
        m_Guide = m_View->GetSceneObject().FindChild("Guide");
        RunFrames(1);
    }
    void TearDown() override {
        engine::HapticDevice::Install(nullptr);
        engine::Input::NewFrame();
        DataSceneFixture::TearDown();
    }

    // A finger on the bubble: down and up over it.
    void Tap() {
        // No frame runs between press and release, so a tap takes no typing time and the frame
        // counts in the tests stay exact.
        m_View->GetTapArea()->Press();
        m_View->GetTapArea()->Release(true);
    }
    // Adding 0.5 rounds to the nearest frame. Plain truncation could lose one when a product such
    // as 0.6 x 60 falls just below 36.
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
    size_t Haptics() const { return m_Haptics->GetPlayed().size(); }

    SpeechView* m_View = nullptr;
    engine::SceneObject* m_Guide = nullptr;
    engine::RecordingHapticDevice* m_Haptics = nullptr;
};

TEST_F(SpeechViewTest, TwoPhrasesTypeOnTapsAndCallBackOnceAtTheEnd) {
    EXPECT_EQ(m_View->GetCurrentSpeechAction(), ESpeechAction::NONE);
    EXPECT_FALSE(m_Guide->IsActiveSelf()) << "the guide hides with the bubble";
    int calls = 0;
    m_View->StartSpeech({"Hello there", "Bye"}, [&calls] { ++calls; });
    EXPECT_TRUE(m_View->IsVisible());
    EXPECT_TRUE(m_Guide->IsActiveSelf());
    EXPECT_EQ(m_View->GetText(), "Hello there");
    EXPECT_EQ(m_View->GetVisibleCharacters(), 0);

    // That is 36 frames: 30 for the delay and 6 for typing, and 0.1 s at 0.02 s each gives five
    // characters.
    RunSeconds(0.5 + 0.1);  // the start delay, then five characters
    EXPECT_EQ(m_View->GetCurrentSpeechAction(), ESpeechAction::WRITING);
    EXPECT_EQ(m_View->GetVisibleCharacters(), 5);
    Tap();
    EXPECT_EQ(m_View->GetCurrentSpeechAction(), ESpeechAction::END);
    EXPECT_EQ(m_View->GetVisibleCharacters(), 11) << "the whole phrase shows at once";
    RunSeconds(1.0);
    EXPECT_EQ(m_View->GetVisibleCharacters(), 11) << "the stopped typing does not start again";

    Tap();
    EXPECT_EQ(m_View->GetText(), "Bye");
    EXPECT_EQ(m_View->GetCurrentSpeechAction(), ESpeechAction::WRITING);
    RunFrames(3);  // no start delay for the second phrase: 0.05 s, two characters
    EXPECT_EQ(m_View->GetVisibleCharacters(), 2);
    // Nine frames, 0.15 s in all, are ample for three characters and the closing step, so the
    // phrase reaches END without a tap.
    RunSeconds(0.1);
    EXPECT_EQ(m_View->GetCurrentSpeechAction(), ESpeechAction::END);
    EXPECT_EQ(calls, 0);

    Tap();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(m_View->GetCurrentSpeechAction(), ESpeechAction::NONE);
    EXPECT_FALSE(m_View->IsVisible());
    EXPECT_FALSE(m_Guide->IsActiveSelf());
    Tap();
    EXPECT_EQ(calls, 1) << "a tap on a hidden bubble only plays the haptic";
    EXPECT_EQ(Haptics(), 4u) << "every tap is felt";
}

TEST_F(SpeechViewTest, TypesOnRealTimeWithTagsAsInvisibleStepsAndAnEmptyPhraseEndsAfterOneStep) {
    engine::Time::SetTimeScale(0.0f);  // a paused game does not stop the guide
    m_View->StartSpeech({"<b>ab</b>"}, nullptr);
    // This rounds to 41 frames, so 11 of them, 0.183 s, fall after the delay: just past the ninth
    // character at 0.18 s.
    RunSeconds(0.5 + 9 * 0.02);
    EXPECT_EQ(SpeechView::CountCharacters("<b>ab</b>"), 9);
    EXPECT_EQ(m_View->GetCurrentSpeechAction(), ESpeechAction::WRITING) << "one step per tag character";
    EXPECT_EQ(m_View->GetVisibleCharacters(), 9);
    // Showing the last character does not end the phrase; one more step of 0.02 s has to pass. The
    // empty phrase below consists of that step alone.
    RunFrames(2);
    EXPECT_EQ(m_View->GetCurrentSpeechAction(), ESpeechAction::END);

    m_View->StartSpeech({""}, nullptr);
    RunSeconds(0.5);
    EXPECT_EQ(m_View->GetCurrentSpeechAction(), ESpeechAction::WRITING);
    RunFrames(1);  // 0.0167 s into the phrase: the step of 0.02 s is not over yet
    EXPECT_EQ(m_View->GetCurrentSpeechAction(), ESpeechAction::WRITING);
    RunFrames(1);
    EXPECT_EQ(m_View->GetCurrentSpeechAction(), ESpeechAction::END);
    // The two characters take two and three bytes, so a byte count would give 5.
    EXPECT_EQ(SpeechView::CountCharacters("é€"), 2) << "a character is a whole UTF-8 sequence";
}

TEST_F(SpeechViewTest, ANewSpeechReplacesTheRunningOneAndASpeechWithNoPhraseEndsAtOnce) {
    int first = 0, second = 0, empty = 0;
    m_View->StartSpeech({"one"}, [&first] { ++first; });
    m_View->StartSpeech({"two"}, [&second] { ++second; });
    // One second covers the delay and all of the second phrase, so it is at END and a single tap
    // closes the bubble.
    RunSeconds(1.0);
    Tap();
    EXPECT_EQ(first, 0) << "the replaced speech's callback is dropped";
    EXPECT_EQ(second, 1);

    m_View->StartSpeech({"three"}, nullptr);
    // An empty list must also replace the speech still waiting to type, and its callback runs
    // inside the call, before any frame.
    m_View->StartSpeech({}, [&empty] { ++empty; });
    EXPECT_EQ(empty, 1) << "the start-up waits on this callback";
    EXPECT_EQ(m_View->GetCurrentSpeechAction(), ESpeechAction::NONE);
    EXPECT_FALSE(m_View->IsVisible());
}

TEST_F(SpeechViewTest, ScriptTypeTypesItsTextOnTheSpaceKeyAndTextManagerWrapsSpacing) {
    engine::TextLabel* label = GetScene().FindObject("Typist")->GetComponent<engine::TextLabel>();
    EXPECT_EQ(label->GetText(), "") << "cleared when created";
    engine::Input::KeyDown(engine::Key::Space);
    RunFrames(1);
    engine::Input::NewFrame();
    // The first character appears in the same frame as the key press, with no start delay.
    EXPECT_EQ(label->GetText(), "H");
    RunFrames(6);  // 0.02 s a character: two frames each
    EXPECT_EQ(label->GetText(), "Hé!");

    // The width is printed in its short form, 0.6 and not 0.600000, since it becomes part of the
    // tag's text.
    EXPECT_EQ(game::TextManager::GetChunk("abc", 0.6f), "<mspace=0.6em>abc</mspace>");
}

}  // namespace
