/*
 * Exercises the two event buses and the listener type they store. A bus keeps an ordered list of
 * listeners for each integer key; a send walks that list and returns whether the key is known, not
 * whether a listener was called. Most tests register scripted panels that write their names to a
 * shared log and may change the list in the middle of a walk, then compare the log with the
 * expected order. The buses are process-wide, so the bus fixture destroys them around each test,
 * and the table tests clear the main one before each row. The last test compares and calls
 * listeners without a bus.
 */
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/events/FaithEventManager.h"
#include "game/foundation/events/TaskKind.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quenbrook {
namespace {

using Log = std::vector<std::string>;

// Stands in for a panel that listens while it is shown; `during` runs inside its call.
struct Panel {
    std::string name;
    // Shared by all panels of a world, so one log shows the order of calls across them.
    Log& log;
    std::function<void()> during;

    void OnHeart(int, const EventParams&) {
        log.push_back(name);
        if (during) {
            // Moved to a local first, so that the action may assign a new `during`, as the resend
            // case does, without destroying the function that is running.
            auto once = std::move(during);
            once();
        }
    }
    // The added quote mark tells this method's calls from OnHeart's in the log.
    void OnOther(int, const EventParams&) { log.push_back(name + "'"); }
    // Builds a new listener on every call. Unregistering with it still works because listeners are
    // equal by object and method.
    OnEvent Heart() { return OnEvent::Make(this, &Panel::OnHeart); }
};

struct World {
    // Declared before the panels, which take a reference to it. Pass a World by reference: the
    // panels of a copy would still write to the first one's log.
    Log log;
    Panel a{"A", log, {}}, b{"B", log, {}}, c{"C", log, {}}, d{"D", log, {}};
};

constexpr EnumEvent kKey = EnumEvent::ChallengeHeart;
constexpr EnumEvent kOtherKey = EnumEvent::ChallengeScore;

bool Send() {
    return EnumEventSystem::SendEvent(kKey);
}
bool SendTwice(World& w) {
    const bool first = Send();
    w.log.push_back("|");
    // Send() stands on the left so that the second send happens even when the first returned
    // false.
    return Send() && first;
}
void RegisterAll(std::initializer_list<Panel*> panels) {
    for (Panel* panel : panels) {
        // A failed assertion leaves this helper only; the test that called it goes on.
        ASSERT_TRUE(EnumEventSystem::RegisterEvent(kKey, panel->Heart()));
    }
}

class EventBusTest : public ::testing::Test {
protected:
    void SetUp() override { ResetBuses(); }
    void TearDown() override { ResetBuses(); }
    static void ResetBuses() {
        EnumEventSystem::DestroyInstance();
        FaithEventManager::DestroyInstance();
    }
};

TEST_F(EventBusTest, DeliversInOrderAndSurvivesListenersThatChangeTheList) {
    // `arrange` registers listeners and scripts what they do, `act` sends, `sent` is the result
    // expected from `act`, and `calls` is the whole log afterwards.
    struct Case {
        const char* name;
        std::function<void(World&)> arrange;
        std::function<bool(World&)> act;
        bool sent;
        Log calls;
    };
    const auto sendOnce = [](World&) { return Send(); };
    const Case cases[] = {
        {"registering twice is refused and calls once",
         [](World& w) {
             RegisterAll({&w.a});
             EXPECT_FALSE(EnumEventSystem::RegisterEvent(kKey, w.a.Heart()));
         },
         sendOnce,
         true,
         {"A"}},
        {"a key that never had a listener", [](World&) {}, sendOnce, false, {}},
        {"a key whose only listener left",
         [](World& w) {
             RegisterAll({&w.a});
             // Removing the last listener leaves the key in place with an empty list, so this send
             // returns true, unlike one for a key never registered.
             EnumEventSystem::UnRegisterEvent(kKey, w.a.Heart());
         },
         sendOnce,
         true,
         {}},
        {"registration order",
         [](World& w) {
             RegisterAll({&w.a, &w.b, &w.c});
         },
         sendOnce,
         true,
         {"A", "B", "C"}},
        {"a listener made again from the same object and method unregisters the first",
         [](World& w) {
             RegisterAll({&w.a, &w.b});
             const OnEvent again = OnEvent::Make(&w.a, &Panel::OnHeart);
             EnumEventSystem::UnRegisterEvent(kKey, again);
         },
         sendOnce,
         true,
         {"B"}},
        {"another method of the same object is another listener",
         [](World& w) {
             RegisterAll({&w.a});
             EXPECT_TRUE(EnumEventSystem::RegisterEvent(kKey, OnEvent::Make(&w.a, &Panel::OnOther)));
             // The log then holds A and not A', so only the OnOther listener was removed.
             EnumEventSystem::UnRegisterEvent(kKey, OnEvent::Make(&w.a, &Panel::OnOther));
         },
         sendOnce,
         true,
         {"A"}},
        {"EnumEvent::Task and TaskEvent::Start are one key",
         [](World& w) { EXPECT_TRUE(EnumEventSystem::RegisterEvent(EnumEvent::Task, w.a.Heart())); },
         [](World&) { return EnumEventSystem::SendEvent(TaskEvent::Start); },
         true,
         {"A"}},
        {"B unregisters itself: C is still called, B not next time",
         [](World& w) {
             RegisterAll({&w.a, &w.b, &w.c});
             // B is the entry the walk stands on when it is removed, so the way on to C must not
             // depend on B still being in the list.
             w.b.during = [&w] { EnumEventSystem::UnRegisterEvent(kKey, w.b.Heart()); };
         },
         SendTwice,
         true,
         {"A", "B", "C", "|", "A", "C"}},
        {"B registers D: D follows C in the same send",
         [](World& w) {
             RegisterAll({&w.a, &w.b, &w.c});
             // The walk runs over the live list and not over a copy taken at the start, so an
             // entry added at the end is reached in the same send.
             w.b.during = [&w] { EnumEventSystem::RegisterEvent(kKey, w.d.Heart()); };
         },
         sendOnce,
         true,
         {"A", "B", "C", "D"}},
        {"B unregisters C, which follows it",
         [](World& w) {
             RegisterAll({&w.a, &w.b, &w.c, &w.d});
             w.b.during = [&w] { EnumEventSystem::UnRegisterEvent(kKey, w.c.Heart()); };
         },
         SendTwice,
         true,
         {"A", "B", "D", "|", "A", "B", "D"}},
        {"B unregisters itself and C: the walk skips C, which it had remembered",
         [](World& w) {
             RegisterAll({&w.a, &w.b, &w.c, &w.d});
             w.b.during = [&w] {
                 // The order matters here: once B has left, the walk relies on the C it
                 // remembered. C then goes as well, and the walk must move on to D instead of
                 // calling it.
                 EnumEventSystem::UnRegisterEvent(kKey, w.b.Heart());
                 EnumEventSystem::UnRegisterEvent(kKey, w.c.Heart());
             };
         },
         SendTwice,
         true,
         {"A", "B", "D", "|", "A", "D"}},
        {"the last listener leaves and registers D: the walk ends with what followed it, nothing",
         [](World& w) {
             RegisterAll({&w.a, &w.b});
             w.b.during = [&w] {
                 // B is last, so nothing is remembered to follow it when it leaves. D, added
                 // afterwards, waits for the next send, whereas in the earlier case B stayed in
                 // the list and D was reached at once.
                 EnumEventSystem::UnRegisterEvent(kKey, w.b.Heart());
                 EnumEventSystem::RegisterEvent(kKey, w.d.Heart());
             };
         },
         SendTwice,
         true,
         {"A", "B", "|", "A", "D"}},
        {"a send inside a listener is delivered in full before the outer one goes on",
         [](World& w) {
             RegisterAll({&w.a, &w.b});
             EnumEventSystem::RegisterEvent(kOtherKey, w.c.Heart());
             EnumEventSystem::RegisterEvent(kOtherKey, w.d.Heart());
             w.a.during = [] { EnumEventSystem::SendEvent(kOtherKey); };
         },
         sendOnce,
         true,
         {"A", "C", "D", "B"}},
        {"B sends its own key again and leaves in the inner send",
         [](World& w) {
             RegisterAll({&w.a, &w.b, &w.c});
             w.b.during = [&w] {
                 // The outer call of B replaces its own action and sends again. The inner send
                 // logs A and B, where B now leaves, and then C. The outer walk, still standing on
                 // the removed B, goes on to C, which gives A B A B C C.
                 w.b.during = [&w] { EnumEventSystem::UnRegisterEvent(kKey, w.b.Heart()); };
                 Send();
             };
         },
         SendTwice,
         true,
         {"A", "B", "A", "B", "C", "C", "|", "A", "C"}},
        {"A recycles the bus: nobody after it is called and the key is forgotten",
         [](World& w) {
             RegisterAll({&w.a, &w.b});
             w.a.during = [] { EnumEventSystem::Instance().OnRecycled(); };
         },
         [](World& w) {
             const bool first = Send();
             w.log.push_back("|");
             // True needs both halves: the send cut short by recycling still reports true, and the
             // next one reports false because the key is gone.
             return first && !Send();
         },
         true,
         {"A", "|"}},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bus still holds listeners that point into the previous row's World, which no longer
        // exists. They have to go before anything is sent.
        EnumEventSystem::DestroyInstance();
        World w;
        c.arrange(w);
        EXPECT_EQ(c.act(w), c.sent);
        EXPECT_EQ(w.log, c.calls);
    }
}

// Panels whose listeners carry their owners' lives, as a component's carry its node's.
struct OwnedWorld {
    World w;
    // Each pointer is the sole holder of its life, so reset() on it stands for the destruction of
    // that owner.
    std::shared_ptr<int> lifeA = std::make_shared<int>(0), lifeB = std::make_shared<int>(0),
                         lifeC = std::make_shared<int>(0);
    OnEvent Owned(Panel& panel, const std::shared_ptr<int>& life) {
        // The panel itself stays in memory after its life ends, so a wrong call would show in the
        // log instead of touching freed memory.
        return OnEvent::Make(&panel, &Panel::OnHeart, life);
    }
    void RegisterOwned() {
        ASSERT_TRUE(EnumEventSystem::RegisterEvent(kKey, Owned(w.a, lifeA)));
        ASSERT_TRUE(EnumEventSystem::RegisterEvent(kKey, Owned(w.b, lifeB)));
        ASSERT_TRUE(EnumEventSystem::RegisterEvent(kKey, Owned(w.c, lifeC)));
    }
};

TEST_F(EventBusTest, AListenerWhoseOwnerIsGoneIsNeverCalledAndIsDropped) {
    struct Case {
        const char* name;
        std::function<void(OwnedWorld&)> arrange;
        Log calls;
        // Listeners still on the key after two sends, which shows whether dead ones were removed
        // or merely passed over.
        size_t left;
    };
    // The logs show when a life is checked: just before each call, not once at the start of the
    // send. An owner ended by A silences B in the same send, while B, ending its own owner, has
    // already been logged.
    const Case cases[] = {
        {"B's owner went before the send",
         [](OwnedWorld& o) { o.lifeB.reset(); },
         {"A", "C", "|", "A", "C"},
         2},
        {"A ends B's owner during the send",
         [](OwnedWorld& o) { o.w.a.during = [&o] { o.lifeB.reset(); }; },
         {"A", "C", "|", "A", "C"},
         2},
        {"B ends its own owner in its call: the walk goes on",
         [](OwnedWorld& o) { o.w.b.during = [&o] { o.lifeB.reset(); }; },
         {"A", "B", "C", "|", "A", "C"},
         2},
        {"B ends C's owner and C was next",
         [](OwnedWorld& o) { o.w.b.during = [&o] { o.lifeC.reset(); }; },
         {"A", "B", "|", "A", "B"},
         2},
        {"every owner went",
         [](OwnedWorld& o) { o.lifeA.reset(), o.lifeB.reset(), o.lifeC.reset(); },
         {"|"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnumEventSystem::DestroyInstance();
        OwnedWorld o;
        o.RegisterOwned();
        c.arrange(o);
        // True even for the row where every owner went: the key stays known when its list becomes
        // empty.
        EXPECT_TRUE(SendTwice(o.w));
        EXPECT_EQ(o.w.log, c.calls);
        EXPECT_EQ(EnumEventSystem::Instance().ListenerCount(EventInt(kKey)), c.left);
    }
}

TEST_F(EventBusTest, AnOwnerThatLeftWithoutUnregisteringDoesNotBlockWhatComesAfterIt) {
    OwnedWorld o;
    o.RegisterOwned();
    // A new panel at the same address, as a freed object's memory is used again.
    o.lifeA.reset();
    auto lifeNewA = std::make_shared<int>(0);
    // The new listener has the same object and method as the dead one, so it would be refused as a
    // duplicate if the dead entry still counted.
    EXPECT_TRUE(EnumEventSystem::RegisterEvent(kKey, o.Owned(o.w.a, lifeNewA)));
    EXPECT_TRUE(Send());
    // A is called last because the new listener joins the end of the list; it does not take over
    // the dead entry's place.
    EXPECT_EQ(o.w.log, (Log{"B", "C", "A"}));
    EXPECT_EQ(EnumEventSystem::Instance().ListenerCount(EventInt(kKey)), 3u);

    // Made for an owner that had already gone, unowned, or keyed with a life.
    o.w.log.clear();
    // The temporary shared_ptr dies at the end of this statement, so the weak pointer has expired
    // before it is used.
    std::weak_ptr<int> gone = std::make_shared<int>(0);
    // Registration succeeds even though the owner has gone. The listener is never called, so w.a
    // is missing from the log below.
    EXPECT_TRUE(EnumEventSystem::RegisterEvent(kOtherKey, OnEvent::Make(&o.w.a, &Panel::OnHeart, gone)));
    EXPECT_TRUE(EnumEventSystem::RegisterEvent(kOtherKey, o.w.b.Heart()));
    int keyed = 0;
    auto keyedLife = std::make_shared<int>(0);
    auto heldByTheListener = std::make_shared<int>(0);
    const auto countKeyed = [&keyed, heldByTheListener](int, const EventParams&) { ++keyed; };
    EXPECT_TRUE(EnumEventSystem::RegisterEvent(kOtherKey, OnEvent::Keyed(&keyed, 0, countKeyed, keyedLife)));
    EXPECT_TRUE(EnumEventSystem::SendEvent(kOtherKey));
    // Ended between the two sends, so the keyed listener runs for the first and not for the
    // second, and `keyed` stays at 1.
    keyedLife.reset();
    EXPECT_TRUE(EnumEventSystem::SendEvent(kOtherKey));
    EXPECT_EQ(o.w.log, (Log{"B", "B"}));
    EXPECT_EQ(keyed, 1);
    // Ours and countKeyed's: the bus's copy of the listener is gone, not only skipped.
    EXPECT_EQ(heldByTheListener.use_count(), 2);
    EXPECT_EQ(EnumEventSystem::Instance().ListenerCount(EventInt(kOtherKey)), 1u);
}

TEST_F(EventBusTest, ParametersArriveAsSentAndNoParametersMeansNoArray) {
    std::vector<EventParams> received;
    std::vector<int> keys;
    // The address of `received` serves only as an identity here; the lambda reaches the vectors
    // through its own captures.
    ASSERT_TRUE(EnumEventSystem::RegisterEvent(
        TaskEvent::TaskDone, OnEvent::Keyed(&received, 0, [&](int key, const EventParams& params) {
            keys.push_back(key);
            received.push_back(params);
        })));

    EXPECT_TRUE(EnumEventSystem::SendEvent(TaskEvent::TaskDone));
    // A single enum or number arrives as an array of one int, here 203, and a negative number
    // keeps its sign.
    EXPECT_TRUE(EnumEventSystem::SendEvent(TaskEvent::TaskDone, TaskKind::ExtraWatchVideo));
    EXPECT_TRUE(EnumEventSystem::SendEvent(TaskEvent::TaskDone, -5));
    EXPECT_TRUE(EnumEventSystem::SendEvent(TaskEvent::TaskDone,
                                           EventArgs(TaskKind::NormalContinueRight, 1, 2, 3, 0)));
    EXPECT_TRUE(EnumEventSystem::SendEvent(TaskEvent::TaskDone, std::vector<int>{}));

    // An assertion and not an expectation, because the lines below index into the vector.
    ASSERT_EQ(received.size(), 5u);
    EXPECT_FALSE(received[0].has_value());
    EXPECT_EQ(received[1], (std::vector<int>{203}));
    EXPECT_EQ(received[2], (std::vector<int>{-5}));
    EXPECT_EQ(received[3], (std::vector<int>{103, 1, 2, 3, 0}));
    ASSERT_TRUE(received[4].has_value()); // an empty array is still an array
    EXPECT_TRUE(received[4]->empty());
    // This 103 is the key of TaskDone. The 103 that begins received[3] is the number of
    // NormalContinueRight, a parameter.
    EXPECT_EQ(keys, std::vector<int>(5, 103));
}

TEST_F(EventBusTest, AFailingListenerLeavesTheSendAndTheListStaysUsable) {
    World w;
    RegisterAll({&w.a, &w.b, &w.c});
    w.b.during = [&w] {
        // The list is changed and then the walk is left by an exception, so both the removal and
        // the unwinding have to leave the list in order.
        EnumEventSystem::UnRegisterEvent(kKey, w.a.Heart());
        throw std::runtime_error("listener failed");
    };
    // The exception passes through the send to its caller, and C is not called this time.
    EXPECT_THROW(Send(), std::runtime_error);
    EXPECT_EQ(w.log, (Log{"A", "B"}));

    w.log.clear();
    EXPECT_TRUE(Send());
    // A's removal made before the throw has held, and C, which the failed send never reached, is
    // called again.
    EXPECT_EQ(w.log, (Log{"B", "C"}));
    EXPECT_EQ(EnumEventSystem::Instance().ListenerCount(EventInt(kKey)), 2u);
}

TEST_F(EventBusTest, TheFaithBusIsASeparateChannelAndDestroyingABusEmptiesIt) {
    World w;
    EXPECT_TRUE(FaithEventManager::RegisterEvent(FaithEventEnum::FaithTask, w.a.Heart()));
    // The same integer key on the other bus, with a different panel, so a leak between the buses
    // would put the wrong name in the log.
    EXPECT_TRUE(EnumEventSystem::RegisterEvent(EventInt(FaithEventEnum::FaithTask), w.b.Heart()));
    EXPECT_FALSE(FaithEventManager::RegisterEvent(FaithEventEnum::FaithTask, w.a.Heart()));

    EXPECT_TRUE(FaithEventManager::SendEvent(FaithEventEnum::FaithTask));
    EXPECT_EQ(w.log, (Log{"A"}));
    // The key was never registered on this bus, so the send reports false.
    EXPECT_FALSE(FaithEventManager::SendEvent(EnumEvent::Prop));

    FaithEventManager::DestroyInstance();
    EXPECT_FALSE(FaithEventManager::SendEvent(FaithEventEnum::FaithTask));
    // A plain 1 reaches B, so that is the number behind FaithTask. Destroying the other bus has
    // not touched this registration.
    EXPECT_TRUE(EnumEventSystem::SendEvent(1));
    EXPECT_EQ(w.log, (Log{"A", "B"}));
}

// A listener's identity must name the object the method runs on, after any base
// class adjustment, and the method itself.
struct Padding {
    // The virtual destructor and the int give this base a size of its own, so that it pushes the
    // next base away from the start of Screen.
    virtual ~Padding() = default;
    int value = 0;
    void OnPad(int, const EventParams&) {}
};
struct Receiver {
    // Records the `this` that the method really received, for the check at the end of the last
    // test.
    const Receiver* calledOn = nullptr;
    void OnHeart(int, const EventParams&) { calledOn = this; }
    void OnOther(int, const EventParams&) {}
};
// The order of the bases matters: with Padding first, the Receiver part lies at an offset, and its
// address differs from that of the Screen.
struct Screen : Padding, Receiver {};

void FreeListener(int, const EventParams&) {}
void OtherFreeListener(int, const EventParams&) {}

TEST(EventListener, EqualWhenMadeFromTheSameObjectAndMethod) {
    Screen screen, otherScreen;
    Receiver* asReceiver = &screen;
    const auto quiet = [](int, const EventParams&) {};
    struct Pair {
        const char* name;
        OnEvent first;
        OnEvent second;
        bool equal;
    };
    // Lambdas cannot be compared, so a keyed listener is identified by its owner and slot number
    // alone. Reusing a slot for a different callable therefore makes an equal listener, which a
    // bus would refuse as a duplicate.
    const Pair pairs[] = {
        {"same object and method", OnEvent::Make(&screen, &Receiver::OnHeart),
         OnEvent::Make(&screen, &Receiver::OnHeart), true},
        {"reached through a base at an offset", OnEvent::Make(&screen, &Screen::OnHeart),
         OnEvent::Make(asReceiver, &Receiver::OnHeart), true},
        {"another method", OnEvent::Make(&screen, &Receiver::OnHeart),
         OnEvent::Make(&screen, &Receiver::OnOther), false},
        {"another object", OnEvent::Make(&screen, &Receiver::OnHeart),
         OnEvent::Make(&otherScreen, &Receiver::OnHeart), false},
        {"same free function", OnEvent::Make(&FreeListener), OnEvent::Make(&FreeListener), true},
        {"another free function", OnEvent::Make(&FreeListener), OnEvent::Make(&OtherFreeListener), false},
        {"same owner and slot, whatever the callable", OnEvent::Keyed(&screen, 1, quiet),
         OnEvent::Keyed(&screen, 1, [&](int, const EventParams&) { screen.value = 1; }), true},
        {"another slot", OnEvent::Keyed(&screen, 1, quiet), OnEvent::Keyed(&screen, 2, quiet), false},
        {"another owner", OnEvent::Keyed(&screen, 1, quiet), OnEvent::Keyed(&otherScreen, 1, quiet), false},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.name);
        // Compared both ways round, so equality cannot depend on which listener comes first.
        EXPECT_EQ(pair.first == pair.second, pair.equal);
        EXPECT_EQ(pair.second == pair.first, pair.equal);
    }

    // Made from the Screen pointer, yet the method must run on the adjusted Receiver address.
    // Without the adjustment, calledOn would be written to the wrong place.
    OnEvent::Make(&screen, &Screen::OnHeart)(0, std::nullopt);
    EXPECT_EQ(screen.calledOn, asReceiver);
}

} // namespace
} // namespace Quenbrook
