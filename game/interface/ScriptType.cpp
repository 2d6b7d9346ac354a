/*
 * Types an authored text into the label on the same object. On the space key Update passes m_ID to
 * WritePhrase, which fetches the text from the ScriptTypeManager and starts Type as a routine;
 * that routine appends one character to the label per wait until the text runs out.
 */
#include "game/interface/ScriptType.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "game/interface/ScriptTypeManager.h"

namespace game {

void ScriptType::Awake() {
    m_Text = GetSceneObject().GetComponent<engine::TextLabel>();
    if (engine::TextLabel* label = m_Text.Get()) label->SetText("");
}

void ScriptType::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Space)) WritePhrase(m_ID);
}

void ScriptType::WritePhrase(int id) {
    if (engine::TextLabel* label = m_Text.Get()) label->SetText("");
    const ScriptTypeManager* texts = ScriptTypeManager::Instance();
    std::string text = texts ? texts->GetTextByID(id) : std::string();
    // The old routine has to stop before a new one starts, since both would append to the same
    // label and mix their characters.
    StopRoutine(m_Typing);
    m_Typing = StartRoutine(Type(std::move(text)));
}

engine::Routine ScriptType::Type(std::string text) {
    for (size_t at = 0; at < text.size();) {
        // One character is a whole UTF-8 sequence: a lead byte and its continuation bytes.
        size_t end = at + 1;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        if (engine::TextLabel* label = m_Text.Get()) label->SetText(label->GetText() + text.substr(at, end - at));
        at = end;
        co_await engine::WaitRealSeconds{c_CharacterSeconds};
    }
}

}  // namespace game
