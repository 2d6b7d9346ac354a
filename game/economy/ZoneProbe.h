// A zone kind with no venue behind it: its tracks apply nothing, and its income is the reward of one
// named track. It lets tools, tests and test data drive the zone framework (purchases, steps, decor,
// taps, unlocks) before and apart from the real venues. With a payment period it also earns like a
// venue, without customers walking: every period of game time while open, one payment of its income
// for that period (the income multiplier applies), counted as one payment and one customer.
#pragma once

#include <string>
#include <vector>

#include "game/economy/Zone.h"

namespace game {

class ZoneProbe : public Zone {
    ENGINE_COMPONENT(ZoneProbe)
public:
    ZoneProbe() = default;

    void Reflect(engine::Reflector& r) override {
        Zone::Reflect(r);
        r.Field("m_EarningsTrack", m_EarningsTrack);
        r.Field("m_PaymentPeriod", m_PaymentPeriod);
    }

    // Counts the payment period on scaled game time.
    void Update() override;

    void Upgrade(const std::string& categoryTag) override { m_Applied.push_back("Upgrade " + categoryTag); }
    void OnUnlock() override { m_Applied.emplace_back("OnUnlock"); }
    void OnRefreshSave(const std::string& categoryTag) override { m_Applied.push_back("OnRefreshSave " + categoryTag); }
    // The current reward of m_EarningsTrack; 0 without one.
    double GetEarnings() const override;

    // What the venue was asked to apply, in order: "Upgrade TAG", "OnRefreshSave TAG", "OnUnlock".
    const std::vector<std::string>& GetApplied() const { return m_Applied; }

    std::string m_EarningsTrack;   // category tag
    float m_PaymentPeriod = 0.0f;  // seconds of game time between payments; 0 or less: never pays

private:
    std::vector<std::string> m_Applied;
    double m_SecondsSincePayment = 0.0;
};

}  // namespace game
