// One emotion as the designer authors it (data/resources/Emotions/): under which type it is found,
// whether it stops the character and for how long, the body animations and emoji pictures one of
// which is drawn per play, and how long the emoji stays at full size. Several records may share a
// type; EmotionManager draws among them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Record.h"
#include "game/agents/EmotionType.h"

namespace game {

class EmotionData : public engine::Record {
    ENGINE_RECORD(EmotionData)
public:
    void Reflect(engine::Reflector& r) override {
        r.Field("m_Type", m_Type);
        r.Field("m_IsStopped", m_IsStopped);
        r.Field("m_StopDuration", m_StopDuration, engine::Range<float>{0.0f, 600.0f});
        r.Field("m_IsAnimated", m_IsAnimated);
        r.Field("m_AnimationTriggers", m_AnimationTriggers);
        r.Field("m_HasEmoji", m_HasEmoji);
        r.Field("m_Emojies", m_Emojies);
        r.Field("m_EmojiDuration", m_EmojiDuration, engine::Range<float>{0.0f, 600.0f});
    }
    // Refuses an empty list where a play draws from it (the triggers of an animated emotion, the
    // pictures of one with an emoji): a draw in [0, 0) would read past it. Also an empty trigger and
    // a picture that is not a plain path inside the data folder.
    void Validate(std::string_view file) const override;

    EmotionType m_Type = EmotionType::SNACKS;
    bool m_IsStopped = false;
    float m_StopDuration = 0.0f;  // seconds of scaled time
    bool m_IsAnimated = false;
    std::vector<std::string> m_AnimationTriggers;  // trigger names of the body's animator
    bool m_HasEmoji = false;
    std::vector<std::string> m_Emojies;  // pictures under the data folder ("textures/ui/emoji/happy.png")
    float m_EmojiDuration = 0.0f;        // seconds of scaled time at full size
};

}  // namespace game
