// What a zone's upgrade panel offers the view that owns it: show a zone, follow its purchases and
// the balance, open and close.
#pragma once

namespace game {

class Zone;

class IUpgradeView {
public:
    virtual ~IUpgradeView() = default;
    virtual void Init(Zone* zone) = 0;
    virtual void Refresh() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}  // namespace game
