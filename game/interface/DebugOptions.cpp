/*
 * Connects the debug console's options to the running game. The constructor builds one table in
 * which each option reads through a getter and writes through a setter of this class, and those
 * pass the call on to the debug manager, the save or the engine's clock. Nothing is cached here,
 * so a read reports what its owner holds at that moment. When a singleton is absent from the
 * scene, the getters fall back to 0 or false, while the setters and actions that need it log a
 * warning and return.
 */
#include "game/interface/DebugOptions.h"

#include <string>
#include <variant>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/CurrencyManager.h"
#include "game/core/SaveManager.h"
#include "game/core/Session.h"
#include "game/interface/DebugManager.h"

namespace game {

namespace {

using Kind = engine::DebugOption::Kind;

// Shared by the setters; `option` serves only to name the refused option in the log. The getters
// ask Instance() themselves, so reading an option without a manager logs nothing.
DebugManager* Manager(const char* option) {
    DebugManager* manager = DebugManager::Instance();
    if (!manager) engine::Log::Warning(std::string("DebugOptions : no debug manager in this scene for ") + option);
    return manager;
}

}  // namespace

// Built on the first call and kept until the program ends, so the table and the `this` its lambdas
// capture outlive every scene.
DebugOptions& DebugOptions::Current() {
    static DebugOptions current;
    return current;
}

DebugOptions::DebugOptions() {
    // Each setter unpacks the alternative that matches its Kind; std::get throws
    // std::bad_variant_access on another type, so a caller must pass a float for SPEED even when
    // the number is whole.
    m_Options = {
        {"AmountOfPeopleByCar", "PEOPLE", Kind::Int, [this] { return engine::DebugValue{GetAmountOfPeopleByCar()}; },
         [this](engine::DebugValue value) { SetAmountOfPeopleByCar(std::get<int32_t>(value)); }, nullptr},
        {"SpeedTimeScale", "SPEED", Kind::Float, [this] { return engine::DebugValue{GetSpeedTimeScale()}; },
         [this](engine::DebugValue value) { SetSpeedTimeScale(std::get<float>(value)); }, nullptr},
        {"NoTimer", "TIMER", Kind::Bool, [this] { return engine::DebugValue{GetNoTimer()}; },
         [this](engine::DebugValue value) { SetNoTimer(std::get<bool>(value)); }, nullptr},
        {"RemoveUI", "UI", Kind::Bool, [this] { return engine::DebugValue{GetRemoveUI()}; },
         [this](engine::DebugValue value) { SetRemoveUI(std::get<bool>(value)); }, nullptr},
        {"AddGold", "Utilities", Kind::Action, nullptr, nullptr, [this] { AddGold(); }},
        {"Reset", "", Kind::Action, nullptr, nullptr, [this] { Reset(); }},
    };
}

int DebugOptions::GetAmountOfPeopleByCar() const {
    const DebugManager* manager = DebugManager::Instance();
    return manager ? manager->GetAmountOfPeopleInCar() : 0;
}

void DebugOptions::SetAmountOfPeopleByCar(int count) {
    if (DebugManager* manager = Manager("AmountOfPeopleByCar")) manager->UpdateAmountOfPeopleInCar(count);
}

float DebugOptions::GetSpeedTimeScale() const {
    return engine::Time::TimeScale();
}

void DebugOptions::SetSpeedTimeScale(float timeScale) {
    // Checked before anything is written, so a refused speed reaches neither the save nor the
    // clock.
    if (!DebugManager::IsValidTimeScale(timeScale)) {
        engine::Log::Warning("DebugOptions : the time scale must be a finite number of 0 or more, not " +
                             engine::Culture::FormatGeneral(timeScale) + "; it stays " +
                             engine::Culture::FormatGeneral(engine::Time::TimeScale()));
        return;
    }
    // The save is optional here: without a save manager the speed still changes, but this call
    // does not store it.
    if (SaveManager* save = SaveManager::Instance()) save->SetDebugTimeScale(timeScale);
    engine::Time::SetTimeScale(timeScale);
}

bool DebugOptions::GetNoTimer() const {
    const DebugManager* manager = DebugManager::Instance();
    return manager && manager->GetRoomTimerState();
}

void DebugOptions::SetNoTimer(bool isOn) {
    if (DebugManager* manager = Manager("NoTimer")) manager->SetRoomTimerState(isOn);
}

bool DebugOptions::GetRemoveUI() const {
    const SaveManager* save = SaveManager::Instance();
    // The answer comes from the saved choice, not from the views, and a choice never saved counts
    // as false.
    return save && save->GetDebugRemoveUI().value_or(false);
}

void DebugOptions::SetRemoveUI(bool isOn) {
    // Saved first and independently of the manager: GetRemoveUI reads this value back, so the
    // option holds its new state even in a scene with no debug manager to apply it.
    if (SaveManager* save = SaveManager::Instance()) save->SetDebugRemoveUI(isOn);
    if (DebugManager* manager = Manager("RemoveUI")) manager->UpdateUI(isOn);
}

void DebugOptions::AddGold() {
    if (CurrencyManager* currency = CurrencyManager::Instance()) {
        currency->AddCurrency(ECurrency::PrimacyCurrency, c_GoldAmount);
        return;
    }
    engine::Log::Warning("DebugOptions : no currency manager in this scene for AddGold");
}

void DebugOptions::Reset() {
    SaveManager* save = SaveManager::Instance();
    Session* session = Session::Current();
    // Both are required before the first deletion; otherwise the save could be emptied while the
    // old scene played on.
    if (!save || !session) {
        engine::Log::Warning("DebugOptions : a reset needs a save manager and a session in the scene");
        return;
    }
    // The deletion must precede the reload, since the reloaded scene starts from whatever the save
    // holds then.
    save->DeleteAll();
    // The game's speed is the one thing the reload keeps: a new player starts at 1.
    engine::Time::SetTimeScale(1.0f);
    session->Reload();
}

}  // namespace game
