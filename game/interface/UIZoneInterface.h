// A zone's upgrade panel, whatever its layout: the InterfaceView opens it on the tapped zone, and the
// tutorial restricts it to one button and points at it. The panel hides itself when it is created;
// Show and Hide activate and deactivate its object.
//
// Button ids: 0 the top (leveled) track, 1 the left one, 2 the right one.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/interface/IUpgradeView.h"

namespace game {

class UIZoneInterface : public engine::Component, public IUpgradeView {
public:
    // Names the abstract kind where data refers to "a panel".
    static constexpr std::string_view kTypeName = "UIZoneInterface";

    // After a level was bought from the panel: the track's tag (the tutorial listens).
    engine::Event<const std::string&> OnSelectUpgrade;

    void Awake() override { Hide(); }

    void Show() override;
    void Hide() override;
    void Init(Zone* zone) override;
    void Refresh() override = 0;
    virtual void MakeAllButtonsUnselectable() = 0;
    virtual void MakeAllButtonsSelectable() = 0;
    virtual void MakeButtonIDSelectable(int id) = 0;
    virtual void ShowHandButton(int id) = 0;
    virtual void HideHandButtons() = 0;

    // The zone shown, or nullptr.
    Zone* GetZone() const;
    bool IsShown() const;

protected:
    engine::Ref<Zone> m_Zone;
};

}  // namespace game
