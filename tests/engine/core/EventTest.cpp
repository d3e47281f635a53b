/*
 * Checks that references and event handlers notice when the object they depend on has died, and
 * that a raise keeps to its own list while handlers change the event. Listener serves as both the
 * reference target and the owner of handlers, and its record of values shows which raises reached
 * it.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace clackrun {
namespace {

struct Listener : Object {
    std::vector<int> seen;
    void OnValue(int v) { seen.push_back(v); }
};

TEST(Ref, ReadsAsNoneOnceTargetDies) {
    auto target = std::make_unique<Listener>();
    Ref<Listener> ref(*target);
    Ref<Listener> copy = ref;
    EXPECT_TRUE(ref);
    target.reset();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(copy);
    EXPECT_EQ(copy.Get(), nullptr);
    EXPECT_THROW(ref->OnValue(1), NullReferenceError);
}

TEST(Ref, TakenAfterDeathReadsAsNone) {
    Listener target;
    // The object is still in scope; ending its lifeline is enough for later references to read as
    // none.
    target.ReleaseLifeline();
    Ref<Listener> late(target);
    EXPECT_FALSE(late);
}

TEST(Event, RunsInOrderOverASnapshot) {
    Event<int> event;
    std::vector<std::string> calls;
    // Declared before the first handler, which captures it by reference and reads the id assigned
    // further down.
    Event<int>::Id second = 0;
    event.Add([&](int) {
        calls.push_back("first");
        event.Remove(second);                               // removal takes effect next raise
        event.Add([&](int) { calls.push_back("added"); });  // so does addition
    });
    second = event.Add([&](int) { calls.push_back("second"); });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, OwnersAreWeakAndRemovable) {
    Event<int> event;
    auto a = std::make_unique<Listener>();
    Listener b;
    event.Add(*a, &Listener::OnValue);
    event.AddOnce(b, &Listener::OnValue);
    // The repeated AddOnce has no effect, so the first raise reaches b a single time.
    event.AddOnce(b, &Listener::OnValue);
    event.Raise(1);
    EXPECT_EQ(b.seen, std::vector<int>{1});
    a.reset();
    event.Raise(2);  // the dead owner's handler is skipped
    EXPECT_EQ(event.Count(), 1u);
    event.Remove(b, &Listener::OnValue);
    event.Raise(3);
    EXPECT_EQ(b.seen, (std::vector<int>{1, 2}));
}

TEST(Event, HandlerErrorIsLoggedAndOthersRun) {
    LogCapture log;
    Event<> event;
    int ran = 0;
    event.Add([] { throw std::runtime_error("boom"); });
    event.Add([&] { ++ran; });
    event.Add([&] {
        if (ran == 1) event.Raise();  // re-entrant
    });
    // The nested raise brings ran to 2, which stops the third handler from raising again.
    event.Raise();
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(log.Contains("boom", LogLevel::Error));
}

}  // namespace
}  // namespace clackrun
