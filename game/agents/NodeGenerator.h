// A node that spawns agents (the cars on the road) from weighted templates, one every period of
// scaled time plus a little noise. The spawned agent sets out from the generator as if it had just
// reached it. The registry stops, restarts and triggers the parking's generators; the VIP bonus
// reweights the first one's templates while it lasts.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "game/agents/Node.h"

namespace game {

class NodeGenerator : public Node {
    ENGINE_COMPONENT(NodeGenerator)
public:
    // One template and its number of lots in the draw.
    struct AgentWeight {
        int32_t m_Weight = 1;  // written at run time by the VIP bonus
        engine::Ref<NodeAgent> m_Agent;

        void Reflect(engine::Reflector& r);
    };

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    // At most one spawn per frame: the period runs from the previous spawn, so time lost to the frame
    // step is not made up.
    void Update() override;

    // Starts generating with a new period from now.
    void Play();
    // Goes on with the period that was running: after a long stop the next spawn comes at once.
    void Resume();
    void Stop();
    // A new period from now: the frequency plus a draw in [0, noise].
    void SetDuration();
    // Spawns one agent now, whatever the period, and sets it out from here. None when no template has
    // a lot in the draw. No capacity is tested: an agent that finds no next node waits here.
    NodeAgent* CreateAgent();

    bool IsPlaying() const { return m_IsPlaying; }

    // --- Authored ---
    bool m_PlayAtStart = false;
    // In order: the VIP bonus expects the ordinary car at 0 and the VIP car at 1.
    std::vector<AgentWeight> m_AgentsToGenerate;
    float m_Frequency = 10.0f;  // base period, seconds of scaled time
    float m_Noise = 0.0f;       // most extra seconds drawn for a period

    // --- Run time ---
    bool m_IsPlaying = false;
    float m_Time = 0.0f;      // scaled time at which the current period began
    float m_Duration = 0.0f;  // seconds

private:
    const NodeAgent* DrawTemplate() const;
};

}  // namespace game
