// Wraps text in fixed-width spacing tags ("<mspace=0.6em>...</mspace>") so that digits that change
// every frame (timers) do not make their label jitter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/SingletonMB.h"

namespace game {

// A spacing entry of one character. Authored for later per-character spacing; nothing in the game's
// formatting reads it yet.
struct SpaceText {
    std::string m_Character;
    float m_Space = 0.0f;  // em

    void Reflect(engine::Reflector& r) {
        r.Field("m_Character", m_Character);
        r.Field("m_Space", m_Space);
    }
    bool operator==(const SpaceText&) const = default;
};

class TextManager : public SingletonMB<TextManager> {
    ENGINE_COMPONENT(TextManager)
public:
    static constexpr std::string_view c_OpenTagStart = "<mspace=";
    static constexpr std::string_view c_OpenTagEnd = "em>";
    static constexpr std::string_view c_CloseTag = "</mspace>";

    void Reflect(engine::Reflector& r) override {
        r.Field("m_BaseSpace", m_BaseSpace);
        r.Field("m_SpaceTexts", m_SpaceTexts);
    }

    // `text` in a spacing of `space` em: "<mspace=0.6em>abc</mspace>".
    static std::string GetChunk(std::string_view text, float space);
    // The whole text in the base spacing.
    std::string GetFormatedText(std::string_view text) const { return GetChunk(text, m_BaseSpace); }

private:
    float m_BaseSpace = 0.6f;
    std::vector<SpaceText> m_SpaceTexts;
};

}  // namespace game
