// One timed bonus as the designer authors it (data/records/bonuses/): its tag, the lengths of its
// hidden, waiting and active phases, and how its button and popup look. Read by the bonus, its
// menu button, its popup and analytics.
#pragma once

#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "engine/data/Record.h"

namespace game {

class BonusData : public engine::Record {
    ENGINE_RECORD(BonusData)
public:
    // A month: longer phases are a typo, and they keep the countdowns' float arithmetic exact.
    static constexpr int32_t c_MaxSeconds = 30 * 24 * 3600;

    void Reflect(engine::Reflector& r) override {
        r.Field("m_Tag", m_Tag);
        r.Field("m_HiddenTimerInSeconds", m_HiddenTimerInSeconds, engine::Range<int32_t>{0, c_MaxSeconds});
        // The gauge divides by the waiting time.
        r.Field("m_WaitingTimerInSeconds", m_WaitingTimerInSeconds, engine::Range<int32_t>{1, c_MaxSeconds});
        r.Field("m_ActiveTimerInSeconds", m_ActiveTimerInSeconds, engine::Range<int32_t>{-c_MaxSeconds, c_MaxSeconds});
        r.Field("m_MainIcon", m_MainIcon);
        r.Field("m_SecondaryIcon", m_SecondaryIcon);
        r.Field("m_MainColor", m_MainColor);
        r.Field("m_ButtonColor", m_ButtonColor);
        r.Field("m_Title", m_Title);
        r.Field("m_Description", m_Description);
        r.Field("m_Caption", m_Caption);
    }

    void Validate(std::string_view file) const override;

    std::string m_Tag;  // unique among the scene's bonuses: the menu keys its buttons by it
    int32_t m_HiddenTimerInSeconds = 0;
    int32_t m_WaitingTimerInSeconds = 1;
    // 0 or less: the reward acts at once and the bonus has no active phase.
    int32_t m_ActiveTimerInSeconds = 0;
    std::string m_MainIcon;       // an image under the data folder
    std::string m_SecondaryIcon;  // empty for none
    glm::vec4 m_MainColor{1.0f};
    glm::vec4 m_ButtonColor{1.0f};
    // The key of the word under the offer's button that says what it gives ("SPEED"); empty for none.
    std::string m_Caption;
    std::string m_Title;  // localisation keys
    std::string m_Description;
};

}  // namespace game
