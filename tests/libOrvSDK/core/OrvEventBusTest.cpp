/*
 * The tests subscribe handlers to event ids on the process-wide bus, dispatch events and compare
 * the order of calls with an expected trace. Recorder objects append their names to the fixture's
 * trace_ and can run an action in the middle of a dispatch, which is how unsubscribing, nesting
 * and destruction during a call are covered. The fixture also collects log messages in errors_, so
 * a test can require a warning or its absence.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "libOrvSDK/core/OrvEvent.h"
#include "libOrvSDK/core/OrvEventListener.h"
#include "libOrvSDK/core/OrvEventManager.h"
#include "libOrvSDK/core/OrvLog.h"

namespace {

// Ids far from the game's, one set per test, so cases never see each other's subscribers
// on the process-wide bus.
int freshId() {
    // Ids are handed out consecutively, so two calls in a row reserve a pair n and n + 1.
    static int next = 900000;
    return next++;
}

// A subscriber that writes "<name>" into a shared trace each time it is called, then runs an
// optional action (the re-entrant part of a case).
class Recorder : public OrvEventListener {
public:
    Recorder(std::string name, std::vector<std::string>& trace)
        : name_(std::move(name)), trace_(trace) {}

    void listen(int id, std::function<void()> action = {}) {
        // The name is recorded before the action runs, so a nested dispatch shows up after its
        // cause in the trace. Nothing of the Recorder is touched after the action, which allows
        // the action to destroy it.
        ListenOnEvent(id, [this, action](const OrvEvent&) {
            trace_.push_back(name_);
            if (action) {
                action();
            }
        });
    }

private:
    std::string name_;
    // Borrowed from the fixture, which has to outlive the Recorder.
    std::vector<std::string>& trace_;
};

class OrvEventBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only messages of level 2 and above are kept, so routine output does not disturb the
        // checks for an empty errors_.
        OrvRedirectLog([this](int level, const char* text) {
            if (level >= 2) {
                errors_.push_back(text);
            }
        });
    }
    // The redirect captures this fixture, so it has to be removed before the fixture is destroyed.
    void TearDown() override { OrvRedirectLog({}); }

    // The result tells whether the id has a signal on the bus, not whether a handler ran.
    static bool send(int id) { return OrvEvent::dispatch(OrvEvent(id)); }

    std::vector<std::string> trace_;
    std::vector<std::string> errors_;
};

using Trace = std::vector<std::string>;

TEST_F(OrvEventBusTest, AnIdWithoutSubscribersDoesNothing) {
    const int id = freshId();
    EXPECT_FALSE(send(id));
    EXPECT_TRUE(errors_.empty());

    // The id's signal stays once created, even with nobody left on it.
    {
        Recorder a("a", trace_);
        a.listen(id);
        EXPECT_TRUE(send(id));
    }
    EXPECT_TRUE(send(id));
    EXPECT_EQ(trace_, Trace{"a"});
}

TEST_F(OrvEventBusTest, HandlersRunInSubscriptionOrderAndOnlyForTheirId) {
    const int id = freshId();
    const int other = freshId();
    Recorder a("a", trace_), b("b", trace_), c("c", trace_), d("d", trace_);
    // Subscribed in a different order from the declarations, so the trace can only match if
    // subscription order decides.
    b.listen(id);
    a.listen(id);
    d.listen(other);
    c.listen(id);
    send(id);
    EXPECT_EQ(trace_, (Trace{"b", "a", "c"}));
    trace_.clear();
    send(other);
    EXPECT_EQ(trace_, Trace{"d"});
}

TEST_F(OrvEventBusTest, ListeningAgainReplacesTheHandlerAndMovesItToTheBack) {
    const int id = freshId();
    Recorder a("a", trace_), b("b", trace_);
    a.listen(id);
    b.listen(id);
    // Calls ListenOnEvent directly to record a different text, which shows that the new handler
    // runs and the old one does not.
    a.ListenOnEvent(id, [this](const OrvEvent&) { trace_.push_back("a2"); });
    send(id);
    EXPECT_EQ(trace_, (Trace{"b", "a2"}));
    EXPECT_EQ(errors_, Trace{"Will overwrite an event listener for event " + std::to_string(id)});
}

TEST_F(OrvEventBusTest, StopListenRemovesOneIdOnly) {
    const int id = freshId();
    const int other = freshId();
    Recorder a("a", trace_);
    a.listen(id);
    a.listen(other);
    a.StopListen(id);
    send(id);
    send(other);
    EXPECT_EQ(trace_, Trace{"a"});
    EXPECT_TRUE(errors_.empty());

    // The id was already dropped, so this second call finds nothing and logs it.
    a.StopListen(id);
    EXPECT_EQ(errors_, Trace{"No listeners found for event " + std::to_string(id)});
}

TEST_F(OrvEventBusTest, ClearingAndDestroyingCutEveryHandler) {
    const int id = freshId();
    const int other = freshId();
    Recorder a("a", trace_);
    a.listen(id);
    a.listen(other);
    a.ClearEventConnection();
    {
        // Leaving this scope runs the destructor, which has to cut both subscriptions without an
        // explicit call.
        Recorder gone("gone", trace_);
        gone.listen(id);
        gone.listen(other);
    }
    send(id);
    send(other);
    EXPECT_TRUE(trace_.empty());
    // A cleared object can subscribe again without a warning.
    a.listen(id);
    send(id);
    EXPECT_EQ(trace_, Trace{"a"});
    EXPECT_TRUE(errors_.empty());
}

TEST_F(OrvEventBusTest, AHandlerThatStopsItselfStillLetsLaterHandlersRun) {
    const int id = freshId();
    Recorder a("a", trace_), b("b", trace_);
    a.listen(id, [&] { a.StopListen(id); });
    b.listen(id);
    send(id);
    send(id);
    // The first send gives a and b, the second only b.
    EXPECT_EQ(trace_, (Trace{"a", "b", "b"}));
}

// Every way a handler can cut off a later handler of the same id during a dispatch.
TEST_F(OrvEventBusTest, AHandlerCutOffDuringADispatchIsNotCalledLaterInIt) {
    const struct {
        const char* how;
        // Takes the owning pointer by reference so that the destruction case can reset it.
        std::function<void(std::unique_ptr<Recorder>& victim, int id)> cut;
        Trace secondDispatch;
    } cases[] = {
        {"StopListen", [](auto& victim, int id) { victim->StopListen(id); }, {"first"}},
        {"ClearEventConnection",
         [](auto& victim, int) { victim->ClearEventConnection(); },
         {"first"}},
        {"destruction", [](auto& victim, int) { victim.reset(); }, {"first"}},
        {"replacing ListenOnEvent",
         [](auto& victim, int id) { victim->listen(id); },
         {"first", "victim"}},
    };
    for (const auto& c : cases) {
        trace_.clear();
        const int id = freshId();
        auto victim = std::make_unique<Recorder>("victim", trace_);
        Recorder first("first", trace_);
        // Limits the cut to the first dispatch. Otherwise the replacing case would swap the
        // victim's handler again in the second dispatch and the new one would never get its turn.
        bool cutDone = false;
        first.listen(id, [&] {
            if (!cutDone) {
                cutDone = true;
                c.cut(victim, id);
            }
        });
        // The victim has to subscribe after first, or it would already have run by the time it is
        // cut off.
        victim->listen(id);
        send(id);
        EXPECT_EQ(trace_, Trace{"first"}) << c.how;
        trace_.clear();
        // A replaced handler counts as a new subscription: it sits out the running dispatch and is
        // called in this one.
        send(id);
        EXPECT_EQ(trace_, c.secondDispatch) << c.how;
    }
}

TEST_F(OrvEventBusTest, AHandlerConnectedDuringADispatchWaitsForTheNextOne) {
    const int id = freshId();
    Recorder a("a", trace_), b("b", trace_), late("late", trace_);
    // Subscribing again on each call would replace late's handler during the second dispatch and
    // keep it from running there too.
    bool subscribed = false;
    a.listen(id, [&] {
        if (!subscribed) {
            subscribed = true;
            late.listen(id);
        }
    });
    b.listen(id);
    send(id);
    EXPECT_EQ(trace_, (Trace{"a", "b"}));
    trace_.clear();
    send(id);
    EXPECT_EQ(trace_, (Trace{"a", "b", "late"}));
}

TEST_F(OrvEventBusTest, NestedDispatchesRunToCompletionFirst) {
    const int outer = freshId();
    const int inner = freshId();
    Recorder a("a", trace_), b("b", trace_), c("c", trace_);
    a.listen(outer, [&] {
        // Returns only after c has run, which puts "c" between "a" and "a-after"; b, the next
        // handler of the outer id, comes last.
        send(inner);
        trace_.push_back("a-after");
    });
    b.listen(outer);
    c.listen(inner);
    send(outer);
    EXPECT_EQ(trace_, (Trace{"a", "c", "a-after", "b"}));
}

TEST_F(OrvEventBusTest, AHandlerMayDispatchItsOwnId) {
    const int id = freshId();
    Recorder a("a", trace_), b("b", trace_);
    int depth = 0;
    a.listen(id, [&] {
        // The calls at depth 1 and 2 send again and the one at depth 3 does not. Each of the three
        // dispatches reaches b only once its inner one has returned, hence three a's and then
        // three b's.
        if (++depth < 3) {
            send(id);
        }
    });
    b.listen(id);
    send(id);
    EXPECT_EQ(trace_, (Trace{"a", "a", "a", "b", "b", "b"}));
}

TEST_F(OrvEventBusTest, AHandlerMayDestroyItsOwnListener) {
    const int id = freshId();
    auto self = std::make_unique<Recorder>("self", trace_);
    Recorder after("after", trace_);
    // Destroys the listener while its own handler is still running; the later handler must still
    // be called, and the second send must no longer reach self.
    self->listen(id, [&] { self.reset(); });
    after.listen(id);
    send(id);
    send(id);
    EXPECT_EQ(trace_, (Trace{"self", "after", "after"}));
}

TEST_F(OrvEventBusTest, ExceptionsReachTheSender) {
    const int id = freshId();
    Recorder a("a", trace_), b("b", trace_);
    a.listen(id, [] { throw std::runtime_error("handler failed"); });
    b.listen(id);
    EXPECT_THROW(send(id), std::runtime_error);
    // The name is recorded before the throw, and b is missing because the exception ends the
    // dispatch.
    EXPECT_EQ(trace_, Trace{"a"});
}

// A subscriber in the usual shape: member handlers, with and without the event.
class Subscriber : public OrvEventListener {
public:
    explicit Subscriber(int id) : id_(id) {}
    void registerEvents() {
        // A bind expression without placeholders discards the arguments it is called with, so a
        // member that takes no event fits the same handler type.
        ListenOnEvent(id_, std::bind(&Subscriber::onPlain, this));
        ListenOnEvent(id_ + 1, std::bind(&Subscriber::onEvent, this, std::placeholders::_1));
    }
    void unRegisterEvents() {
        StopListen(id_);
        StopListen(id_ + 1);
    }
    void onPlain() { ++plainCalls; }
    void onEvent(const OrvEvent& event) { seenType = event.type; }

    int plainCalls = 0;
    int seenType = 0;

private:
    int id_;
};

TEST_F(OrvEventBusTest, MemberHandlersWithAndWithoutTheEvent) {
    const int id = freshId();
    // Reserves id + 1, which Subscriber uses for its second handler, so that no other test
    // receives it.
    freshId();
    Subscriber subscriber(id);
    subscriber.registerEvents();
    send(id);
    send(id + 1);
    EXPECT_EQ(subscriber.plainCalls, 1);
    EXPECT_EQ(subscriber.seenType, id + 1);
    subscriber.unRegisterEvents();
    send(id);
    EXPECT_EQ(subscriber.plainCalls, 1);
    // Also shows that both StopListen calls found their subscription, since a miss would have been
    // logged.
    EXPECT_TRUE(errors_.empty());
}

TEST_F(OrvEventBusTest, CallbacksCanBeAddedToTheBusDirectly) {
    const int id = freshId();
    int calls = 0;
    // Callbacks added this way belong to no listener object, so the returned connection is what
    // ends them. It has to be cut before calls goes out of scope, because the callback refers to
    // that local.
    boost::signals2::connection connection =
        OrvEventManager::GetInstance()->addEventCallback(id, [&](const OrvEvent&) { ++calls; });
    EXPECT_TRUE(OrvEventManager::GetInstance()->DispatchEvent(OrvEvent(id)));
    connection.disconnect();
    // Still true after the disconnect, as the signal stays, but the counter remains at 1.
    EXPECT_TRUE(OrvEventManager::GetInstance()->DispatchEvent(OrvEvent(id)));
    EXPECT_EQ(calls, 1);
}

}  // namespace
