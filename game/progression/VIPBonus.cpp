/*
 * Starting the reward swaps the spawn weights of the first two templates of the parking's first
 * generator, and ending it puts the first weight back, provided a start had really changed it.
 */
#include "game/progression/VIPBonus.h"

#include "engine/core/Log.h"
#include "game/agents/NodeGenerator.h"
#include "game/core/Localization.h"
#include "game/venues/ParkingZone.h"

namespace game {

void VIPBonus::Reflect(engine::Reflector& r) {
    Bonus::Reflect(r);
    r.Field("m_ParkingZone", m_ParkingZone);
}

NodeGenerator* VIPBonus::GetGenerator() const {
    const ParkingZone* parking = m_ParkingZone.Get();
    if (!parking || parking->m_GeneratorNode.empty()) return nullptr;
    NodeGenerator* generator = parking->m_GeneratorNode[0].Get();
    // Callers index entries 0 and 1 unchecked, so a shorter list counts as no generator.
    if (!generator || generator->m_AgentsToGenerate.size() < 2) return nullptr;
    return generator;
}

void VIPBonus::ProcessReward() {
    NodeGenerator* generator = GetGenerator();
    if (!generator) {
        engine::Log::Error("VIPBonus : no road generator with an ordinary and a VIP car; no VIP cars come");
        return;
    }
    // Ordinary weight 5 is saved here; the weights become 0 and 1, then 5 and 0 again at the end.
    m_LastWeightNormal = generator->m_AgentsToGenerate[0].m_Weight;
    generator->m_AgentsToGenerate[0].m_Weight = 0;
    generator->m_AgentsToGenerate[1].m_Weight = 1;
    m_IsReweighted = true;
}

void VIPBonus::EndReward(bool restartTimer) {
    Bonus::EndReward(restartTimer);
    if (!m_IsReweighted) return;
    // Cleared before the lookup, so a later end restores nothing even if the generator is gone
    // now.
    m_IsReweighted = false;
    if (NodeGenerator* generator = GetGenerator()) {
        generator->m_AgentsToGenerate[0].m_Weight = m_LastWeightNormal;
        generator->m_AgentsToGenerate[1].m_Weight = 0;
    }
}

std::string VIPBonus::GetRewardLabel() {
    const std::string text = Localization::Translate("Bonus_VIP_03");
    return text + " (" + std::to_string(GetActiveSeconds()) + " SEC)";
}

}  // namespace game
