// Runs the timed bonuses (speed-up, doubled revenues, VIP cars, cash gift) and opens the offers'
// popups: the bonus popup from a bonus button, the stackable boost's popup from its menu entry.
// Popups are modal: while one is open, a tap on another offer opens nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/SingletonMB.h"

namespace engine {
class SceneFile;
}

namespace game {

class Bonus;
class BonusStackable;

class BonusManager : public SingletonMB<BonusManager> {
    ENGINE_COMPONENT(BonusManager)
public:
    void Reflect(engine::Reflector& r) override;

    // Refuses a scene file whose bonuses share a tag, or whose VIP bonus has no road generator with
    // an ordinary and a VIP car: throws engine::DataError naming the file. The boot calls it.
    static void CheckScene(const engine::SceneFile& scene);

    // Starts every bonus's hidden countdown, in list order. Called once the tutorial and prestige are ready.
    void Init();
    bool IsInitialised() const { return m_IsInitialised; }

    // Opens the offer of the bonus with that tag, if it is waiting and no popup is open: its
    // countdown stops and every other bonus's hidden and waiting countdowns freeze. False when
    // nothing opened.
    bool ShowPopup(const std::string& tag);
    // Opens the stackable boost's offer, if no popup is open. The timed bonuses run on.
    bool ShowPopupStackable();
    // Whether the bonus popup or the stackable popup is on screen (or fading in).
    static bool IsPopupOpen();

    void PauseBonuses();
    void ResumeBonuses();
    void OnHidePopup() { ResumeBonuses(); }
    // 2 while the stackable boost runs and it is asked for, else 1.
    float GetGlobalMultiplier(bool withStackBonus) const;
    // Before a prestige reload: every running reward is undone, no countdown goes on and the time
    // scale is back to 1, so that nothing a bonus changed outlives the scene.
    void ForceEnd();

    // The first bonus with that tag, or nullptr.
    Bonus* FindBonus(const std::string& tag) const;
    const std::vector<engine::Ref<Bonus>>& GetBonuses() const { return m_Bonuses; }
    BonusStackable* GetBonusStackable() const;

private:
    std::vector<engine::Ref<Bonus>> m_Bonuses;
    engine::Ref<BonusStackable> m_BonusStackable;
    bool m_IsInitialised = false;
};

}  // namespace game
