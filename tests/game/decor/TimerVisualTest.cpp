/*
 * Checks a gauge that shows how far a queue has served its current customer. The timer listens to
 * the queue's events, shows its frame while someone is being served and fills the image with the
 * share of the serving time that has passed. Customers spawned at Start walk through the queue to
 * Out, which drives the whole path.
 */
#include "game/decor/TimerVisual.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/agents/GraphFixture.h"
#include "game/agents/NodeQueue.h"

namespace {

using game::NodeQueue;
using game::TimerVisual;

// A sale spot serving one customer per 2 s of scaled time, with a gauge (a radial image in a frame)
// over it.
class TimerVisualTest : public testsupport::GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        m_Start = &AddNode("Start");
        m_Queue = &AddNode<NodeQueue>("Sale");
        m_Queue->m_PassRate = 2.0f;
        game::Node& out = AddNode("Out", {0.0f, 0.0f, 100.0f});
        Link(*m_Start, {m_Queue});
        Link(*m_Queue, {&out});

        auto prototype = engine::SceneObject::CreatePrototype("Timer");
        engine::SceneObject& frame = prototype->CreateChild("Frame");
        auto& gauge = frame.CreateChild("Gauge").AddComponent<engine::Image>();
        gauge.SetFillMethod(engine::Image::FillMethod::Radial);
        auto& timer = prototype->AddComponent<TimerVisual>();
        // References are set on the prototype, before instantiation. The copy must end up with its
        // own gauge, because Fill() reads the copy's image, while the queue reference keeps
        // pointing at the one in the scene.
        SetRefs(timer, gauge);
        m_Timer = &GetScene().Instantiate(*prototype);
    }

    // The authored references, set the way the loader does through the field list.
    void SetRefs(TimerVisual& timer, engine::Image& gauge) {
        struct Setter final : engine::NullReflector {
            engine::Image* gauge;
            NodeQueue* queue;
            using NullReflector::Field;
            void Reference(std::string_view name, engine::RefBase& ref, const engine::RefTarget&) override {
                // Any reference other than m_FillImage receives the queue, so a further reference
                // field in TimerVisual needs its own case here.
                ref.SetHandle(name == "m_FillImage" ? gauge->GetHandle() : queue->GetHandle());
            }
        } setter;
        setter.gauge = &gauge;
        setter.queue = m_Queue;
        timer.Reflect(setter);
    }

    bool IsShown() const { return m_Timer->FindChild("Frame")->IsActiveSelf(); }
    float Fill() const { return m_Timer->FindChild("Frame/Gauge")->GetComponent<engine::Image>()->GetFillAmount(); }

    game::Node* m_Start = nullptr;
    NodeQueue* m_Queue = nullptr;
    engine::SceneObject* m_Timer = nullptr;
};

TEST_F(TimerVisualTest, ShowsOnlyWhileItsSpotServesAndFillsWithTheServingTime) {
    EXPECT_FALSE(IsShown()) << "hidden from the start";
    RunFrames(30);
    EXPECT_FALSE(IsShown()) << "nobody to serve";

    Spawn(*m_Start);
    Spawn(*m_Start);
    RunFrames(1);
    ASSERT_TRUE(IsShown()) << "the first customer arrived";
    RunSeconds(1.0);
    // One second of the 2 s serving time gives half a gauge; the tolerance allows for the frames
    // around the arrival.
    EXPECT_NEAR(Fill(), 0.5f, 0.02f);
    // About 2.5 s in, the first customer has left and the second has waited some 0.5 s, so the
    // gauge is near a quarter.
    RunSeconds(1.5);
    EXPECT_TRUE(IsShown()) << "the second one is served in turn";
    EXPECT_LT(Fill(), 0.5f) << "a new wait began";
    ASSERT_TRUE(RunUntil([&] { return m_Queue->GetWaitingCount() == 0; }));
    EXPECT_FALSE(IsShown());
}

TEST_F(TimerVisualTest, ADestroyedTimerStopsListening) {
    GetScene().Destroy(*m_Timer);
    RunFrames(1);
    Spawn(*m_Start);
    // Three seconds cover the arrival and the 2 s of serving, so the queue raises its events while
    // no timer is listening.
    RunSeconds(3.0);  // the queue raises its events to nobody; ASan sees any use of the old timer
    EXPECT_EQ(m_Queue->GetWaitingCount(), 0);
}

}  // namespace
