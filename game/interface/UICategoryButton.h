// A track's tab in the older zone panel (UIZoneCategoriesInterface): its title, and a button that
// selects the track.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace game {

class UICategoryButton : public engine::Component {
    ENGINE_COMPONENT(UICategoryButton)
public:
    // The tab was pressed: its track's tag.
    engine::Event<const std::string&> OnSelect;

    void Reflect(engine::Reflector& r) override {
        r.Field("m_Title", m_Title);
        r.Field("m_Button", m_Button);
    }

    void Awake() override;
    void OnDestroy() override;

    // The track's tag and its title, shown as written (this layout translates nothing).
    void Init(const std::string& tag, const std::string& title);
    const std::string& GetTag() const { return m_Tag; }

private:
    engine::Ref<engine::TextLabel> m_Title;
    engine::Ref<engine::Button> m_Button;
    std::string m_Tag;
    engine::EventToken m_ClickToken = 0;
};

}  // namespace game
