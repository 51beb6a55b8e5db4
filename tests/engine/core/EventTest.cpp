/*
 * Checks how an event keeps and calls its chain of handlers: the order of calls, duplicates,
 * removal by handler, token or connection, and changes made while a raise is running. Most
 * handlers append to the shared g_calls, so comparing one vector shows both who ran and in what
 * order. The fixture empties that log before each test, and tests that raise in stages empty it
 * again in between.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> g_calls;

struct Listener {
    std::string name;
    // Needed only by the handlers that change the chain while it runs; listeners that just record
    // leave it null.
    Event<int>* event = nullptr;
    void OnValue(int v) { g_calls.push_back(name + std::to_string(v)); }
    void RemoveSelf(int v) {
        g_calls.push_back(name + "-remove" + std::to_string(v));
        event->Remove<&Listener::RemoveSelf>(this);
    }
    void AddOther(int v) {
        g_calls.push_back(name + "-add" + std::to_string(v));
        // Adds OnValue and not itself, so each raise that reaches this handler makes the chain one
        // entry longer.
        event->Add<&Listener::OnValue>(this);
    }
};

void FreeHandler(int v) {
    g_calls.push_back("free" + std::to_string(v));
}

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    Event<int> event;
};

TEST_F(EventTest, SameHandlerTwiceIsCalledTwiceAndRemoveTakesTheLastOccurrence) {
    Listener a{"a"}, b{"b"};
    event.Add<&Listener::OnValue>(&a);
    event.Add<&Listener::OnValue>(&b);
    event.Add<&Listener::OnValue>(&a);
    event.Raise(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a1", "b1", "a1"}));

    g_calls.clear();
    // The chain is a, b, a. Taking the last a leaves a, b, so the next raise gives a2, b2; taking
    // the first would have given b2, a2.
    event.Remove<&Listener::OnValue>(&a);
    event.Raise(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a2", "b2"}));
}

TEST_F(EventTest, RemovingAnAbsentHandlerDoesNothing) {
    Listener a{"a"}, b{"b"};
    event.Add<&Listener::OnValue>(&a);
    // Three near misses: another object with the same method, the same object with another method,
    // and a free function. Object and method must both match for an entry to go.
    event.Remove<&Listener::OnValue>(&b);
    event.Remove<&Listener::RemoveSelf>(&a);
    event.Remove(&FreeHandler);
    EXPECT_EQ(event.Count(), 1u);
}

TEST_F(EventTest, HandlersChangingTheChainDuringARaiseDoNotDisturbIt) {
    Listener a{"a", &event}, b{"b", &event}, c{"c", &event};
    event.Add<&Listener::RemoveSelf>(&a);
    event.Add<&Listener::AddOther>(&b);
    event.Add(&FreeHandler);
    event.Raise(1);
    // The raise under way sees the chain as it was: a, b, free.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a-remove1", "b-add1", "free1"}));

    g_calls.clear();
    event.Raise(2);
    // a removed itself; b appended its OnValue at the end.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b-add2", "free2", "b2"}));
}

TEST_F(EventTest, CallablesAreRemovedByToken) {
    int total = 0;
    // A lambda has no object and method to match on, so the returned token is the only means used
    // here to remove it.
    uint64_t token = event.AddCallable([&](int v) { total += v; });
    event.Raise(3);
    event.RemoveCallable(token);
    event.Raise(4);
    EXPECT_EQ(total, 3);
}

TEST_F(EventTest, AConnectionRemovesExactlyItsOwnHandlerWhenItEnds) {
    Listener a{"a"};
    Connection first = event.Connect<&Listener::OnValue>(&a);
    {
        Subscriptions scoped;
        // Same object and method as `first`, so the chain now holds that handler twice and the
        // raise records a1 twice.
        scoped += event.Connect<&Listener::OnValue>(&a);
        scoped += event.Connect(&FreeHandler);
        event.Raise(1);
    }
    // The scoped pair is gone; the first handler of the same object and method stays.
    event.Raise(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a1", "a1", "free1", "a2"}));

    // Moving hands the handler over: `first` no longer counts as connected and only `moved` can
    // end it. The repeated Disconnect below must have no effect.
    Connection moved = std::move(first);
    EXPECT_FALSE(first.Connected());
    EXPECT_TRUE(moved.Connected());
    moved.Disconnect();
    moved.Disconnect();
    EXPECT_TRUE(event.Empty());
}

TEST_F(EventTest, AConnectionThatOutlivesItsEventDoesNothing) {
    Connection survivor;
    {
        // The event dies at the end of this block while the connection lives on, so the connection
        // has to notice that instead of reaching into a destroyed event.
        Event<int> shortLived;
        survivor = shortLived.Connect([](int) {});
        EXPECT_TRUE(survivor.Connected());
    }
    EXPECT_FALSE(survivor.Connected());
    survivor.Disconnect();
}

TEST_F(EventTest, AHandlerMayDropItsOwnConnectionDuringARaise) {
    // Declared before the handler because the lambda captures it by reference. It is assigned
    // before the first raise, so the handler finds its own connection there and ends it while it
    // is still running.
    Connection self;
    int calls = 0;
    self = event.Connect([&](int) {
        ++calls;
        self.Disconnect();
    });
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(event.Empty());
}

} // namespace
