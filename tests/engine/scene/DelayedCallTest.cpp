/*
 * Plans delayed calls on a component in a live engine and checks when they run and what drops
 * them. A Rig loads a small scene, plans calls that bump its counter, and steps the engine by
 * fixed quarter seconds. Handles are copied, cancelled and kept beyond the engine's life to show
 * that they report on a call without keeping it going.
 */
#include "engine/Engine.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace Quenbrook {
namespace {

// Steps that add up exactly, so that "after 1 s" is the fourth frame and nothing else.
constexpr float kFrame = 0.25f;

// Empty because the tests need only a concrete component to call the inherited After on.
struct Planner : Component {};

// A live scene with a dialog under a panel, and a count of the calls the dialog planned.
struct Rig {
    Engine engine{EngineSetup{}};
    Node* panel = nullptr;
    Node* dialog = nullptr;
    Planner* planner = nullptr;
    int calls = 0;

    Rig() {
        // The builder runs again on every load of the scene and points the Rig at the new nodes.
        // It holds the Rig's address, as planned calls do, so a Rig must not be moved or copied.
        engine.Scenes().Register("Scene", [this](Node& root) {
            panel = &root.AddChild("Panel");
            dialog = &panel->AddChild("Dialog");
            planner = &dialog->AddComponent<Planner>();
        });
        engine.Scenes().LoadScene("Scene");
        // A load waits for the end of the frame; the pointers are still null until this returns.
        engine.Scenes().EndOfFrame();
    }
    DelayedCall Plan(float seconds) {
        return planner->After(seconds, [this] { ++calls; });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Step(kFrame);
        }
    }
};

TEST(DelayedCall, RunsOnceOnTheFrameItFallsDue) {
    Rig rig;
    DelayedCall call = rig.Plan(1.0f);
    EXPECT_TRUE(call.IsPending());
    rig.Frames(3);
    EXPECT_EQ(rig.calls, 0);
    rig.Frames(1);
    EXPECT_EQ(rig.calls, 1);
    EXPECT_FALSE(call.IsPending());
    // Two more seconds, twice the delay, would show a call that repeats.
    rig.Frames(8);
    EXPECT_EQ(rig.calls, 1);
    call.Cancel(); // after the run: harmless
}

TEST(DelayedCall, IsDroppedWhenItsComponentIsOffOrGoneOrWhenCancelled) {
    struct Case {
        const char* name;
        std::function<void(Rig&, DelayedCall&)> stop;
        // Null where nothing can bring the component back.
        std::function<void(Rig&)> restart; // what would bring the component back
    };
    const Case cases[] = {
        {"component disabled", [](Rig& r, DelayedCall&) { r.planner->SetEnabled(false); },
         [](Rig& r) { r.planner->SetEnabled(true); }},
        {"its node switched off", [](Rig& r, DelayedCall&) { r.dialog->SetActive(false); },
         [](Rig& r) { r.dialog->SetActive(true); }},
        {"a parent switched off", [](Rig& r, DelayedCall&) { r.panel->SetActive(false); },
         [](Rig& r) { r.panel->SetActive(true); }},
        {"disabled while its node is off",
         [](Rig& r, DelayedCall&) {
             // Switching the node off already drops the call. Disabling the planner then keeps it
             // off when the node returns, so the restart has only the planner to enable.
             r.dialog->SetActive(false);
             r.planner->SetEnabled(false);
             r.dialog->SetActive(true);
         },
         [](Rig& r) { r.planner->SetEnabled(true); }},
        {"its node destroyed", [](Rig& r, DelayedCall&) { r.dialog->Destroy(); }, nullptr},
        {"a parent destroyed", [](Rig& r, DelayedCall&) { r.panel->Destroy(); }, nullptr},
        {"the scene unloaded",
         [](Rig& r, DelayedCall&) {
             // The reload replaces the old scene, so the Rig now points at a new planner while the
             // handle belongs to the old one.
             r.engine.Scenes().LoadScene("Scene");
             r.engine.Scenes().EndOfFrame();
         },
         nullptr},
        {"cancelled", [](Rig&, DelayedCall& call) { call.Cancel(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        DelayedCall call = rig.Plan(1.0f);
        // The stop acts on one handle and the check asks the other, so copies must share the state
        // of one call.
        DelayedCall copy = call;
        // Half of the second passes, so the call is stopped midway.
        rig.Frames(2);
        c.stop(rig, call);
        // Asked before another frame runs: the drop takes effect at once, not when the call would
        // fall due.
        EXPECT_FALSE(copy.IsPending());
        if (c.restart) {
            c.restart(rig);
        }
        // Far past the due time, so a call that was only paused and went on after the restart
        // would be counted.
        rig.Frames(8);
        EXPECT_EQ(rig.calls, 0);
        EXPECT_EQ(rig.engine.GetScheduler().PendingCount(), 0u);
    }
}

TEST(DelayedCall, ABackOnComponentPlansAfreshAndOneThatIsOffCannotPlan) {
    Rig rig;
    rig.dialog->SetActive(false);
    // Planning on an inactive component still returns a handle, one that was never pending.
    DelayedCall refused = rig.Plan(0.25f);
    EXPECT_FALSE(refused.IsPending());
    rig.Frames(2);
    EXPECT_EQ(rig.calls, 0);

    rig.dialog->SetActive(true);
    DelayedCall kept = rig.Plan(0.5f);
    DelayedCall cancelled = rig.Plan(0.5f);
    cancelled.Cancel();
    EXPECT_TRUE(kept.IsPending());
    rig.Frames(2);
    EXPECT_EQ(rig.calls, 1); // cancelling one leaves the other alone

    // A call planned from inside a call runs on its own time.
    rig.planner->After(0.25f, [&rig] { rig.Plan(0.5f); });
    // This frame runs the outer call, which only plans, so the count stays at 1. The inner 0.5 s
    // starts from here and takes two more frames.
    rig.Frames(1);
    EXPECT_EQ(rig.calls, 1);
    rig.Frames(2);
    EXPECT_EQ(rig.calls, 2);
}

TEST(DelayedCall, AHandleThatOutlivesTheEngineIsHarmless) {
    // The optional lets the test destroy the engine while the handle is still in scope; in_place
    // builds the Rig at its final address.
    std::optional<Rig> rig(std::in_place);
    DelayedCall call = rig->Plan(1.0f);
    rig.reset();
    EXPECT_FALSE(call.IsPending());
    call.Cancel();
}

} // namespace
} // namespace Quenbrook
