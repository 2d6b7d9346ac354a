// The parts of every income that floors above the currency own, as ports they implement: the prestige
// level's multiplier (PrestigeManager), the stackable boost (BonusStackable) and the coin and banknote
// pop-ups that show a payment (FXManager). The currency manager and the upgrade tracks read them here.
#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "game/core/Port.h"

namespace game {

class PrestigeMultiplierSource {
public:
    // The current prestige level's income multiplier, or none when the ladder cannot be read.
    virtual std::optional<float> GetCurrentMultiplier() const = 0;

protected:
    ~PrestigeMultiplierSource() = default;
};

class StackBoostSource {
public:
    virtual bool IsActive() const = 0;

protected:
    ~StackBoostSource() = default;
};

class PaymentEffects {
public:
    // A coin pop-up for a customer's payment, banknotes for a VIP's.
    virtual void CreateCoin(const glm::vec3& position, double value) = 0;
    virtual void CreateBanknotes(const glm::vec3& position, double value) = 0;

protected:
    ~PaymentEffects() = default;
};

// The prestige multiplier as every income reads it: none without a prestige ladder in the scene.
inline std::optional<float> CurrentPrestigeMultiplier() {
    const PrestigeMultiplierSource* source = Port<PrestigeMultiplierSource>::Find();
    return source ? source->GetCurrentMultiplier() : std::nullopt;
}

}  // namespace game
