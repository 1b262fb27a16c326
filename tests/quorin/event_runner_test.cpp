// The event runner: order, priorities, delays, named removal, inner events
// with shared objects, stop, and a runner released from its own task.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "EventHandler.h"
#include "vyrtest/wait.h"

using namespace OHOS::AppExecFwk;

namespace {

// Holds the runner inside one task so that later posts queue up behind it.
// The task shares the gates: it may outlive a test that failed early.
class RunnerHold {
public:
    void post(EventHandler& h, const std::string& name = "gate") {
        std::shared_ptr<Gates> gates = m_gates;
        h.PostTask(
            [gates] {
                gates->entered.open();
                gates->released.wait();
            },
            name);
        ASSERT_TRUE(m_gates->entered.wait());
    }
    void open() { m_gates->released.open(); }

private:
    struct Gates {
        vyrtest::Gate entered;
        vyrtest::Gate released;
    };
    std::shared_ptr<Gates> m_gates = std::make_shared<Gates>();
};

class Journal {
public:
    std::function<void()> note(const std::string& what) {
        return [this, what] { m_items.add(what); };
    }
    // A last task that tells when everything before it ran.
    void waitDrained(EventHandler& h) {
        auto done = std::make_shared<vyrtest::Gate>();
        ASSERT_TRUE(h.PostTask([done] { done->open(); }, "", 0, EventQueue::Priority::IDLE));
        ASSERT_TRUE(done->wait());
    }
    std::vector<std::string> items() { return m_items.values(); }

private:
    vyrtest::Recorder<std::string> m_items;
};

using V = std::vector<std::string>;

}  // namespace

TEST(EventRunner, PriorityFirstThenPostingOrder) {
    auto runner = EventRunner::Create(true);
    auto h = std::make_shared<EventHandler>(runner);
    EXPECT_EQ(runner->Run(), 0);
    RunnerHold gate;
    Journal j;
    gate.post(*h);
    ASSERT_TRUE(h->PostTask(j.note("low1")));
    ASSERT_TRUE(h->PostTask(j.note("idle"), "", 0, EventQueue::Priority::IDLE));
    ASSERT_TRUE(h->PostHighPriorityTask(j.note("high1")));
    ASSERT_TRUE(h->PostTask(j.note("low2"), "", 0, 2));
    ASSERT_TRUE(h->PostImmediateTask(j.note("now")));
    ASSERT_TRUE(h->PostTask(j.note("high2"), "", 0, 1));
    gate.open();
    j.waitDrained(*h);
    EXPECT_EQ(j.items(), (V{"now", "high1", "high2", "low1", "low2", "idle"}));
}

TEST(EventRunner, NamedTasksAreRemovedOnlyBeforeTheyStart) {
    auto runner = EventRunner::Create(true);
    auto h = std::make_shared<EventHandler>(runner);
    RunnerHold gate;
    Journal j;
    gate.post(*h, "recognize");  // running: removal does not touch it
    h->PostHighPriorityTask(j.note("recognize-1"), "recognize");
    h->PostTask(j.note("other"), "other");
    h->PostTask(j.note("recognize-2"), "recognize", 50);
    h->RemoveTask("recognize");
    h->PostHighPriorityTask(j.note("recognize-3"), "recognize");
    gate.open();
    j.waitDrained(*h);
    EXPECT_EQ(j.items(), (V{"recognize-3", "other"}));
}

TEST(EventRunner, DelayedTasksWaitTheirTime) {
    auto runner = EventRunner::Create(true);
    auto h = std::make_shared<EventHandler>(runner);
    Journal j;
    vyrtest::Recorder<std::chrono::steady_clock::time_point> ran;
    auto posted = std::chrono::steady_clock::now();
    ASSERT_TRUE(h->PostTask([&] { ran.add(std::chrono::steady_clock::now()); }, "late", 120));
    h->PostTask(j.note("first"));
    ASSERT_TRUE(ran.waitCount(1));
    EXPECT_GE(ran.values()[0] - posted, std::chrono::milliseconds(120));
    EXPECT_EQ(j.items(), (V{"first"}));

    // A delayed urgent task that has come due goes ahead of older normal ones.
    RunnerHold gate;
    gate.post(*h);
    h->PostTask(j.note("normal"));
    h->PostHighPriorityTask(j.note("urgent"), "", 30);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));  // let it come due while the runner is held
    gate.open();
    j.waitDrained(*h);
    EXPECT_EQ(j.items(), (V{"first", "urgent", "normal"}));
}

namespace {

struct Extras {
    int ext1;
    int ext2;
};

class RecordingHandler : public EventHandler {
public:
    using EventHandler::EventHandler;
    void ProcessEvent(const InnerEvent::Pointer& event) override {
        auto extras = event->GetSharedObject<Extras>();
        seen.add(std::to_string(event->GetInnerEventId()) + ":" + std::to_string(event->GetParam()) + ":" +
                 (extras ? std::to_string(extras->ext1) + "/" + std::to_string(extras->ext2) : "none"));
    }
    vyrtest::Recorder<std::string> seen;
};

}  // namespace

TEST(EventRunner, InnerEventsCarryTheirObjectToProcessEvent) {
    auto runner = EventRunner::Create(true);
    auto h = std::make_shared<RecordingHandler>(runner);
    auto extras = std::make_shared<Extras>(Extras{10003, 7});
    auto ev = InnerEvent::Get(11000, 0);
    ev->SetSharedObject(extras);
    ASSERT_TRUE(h->SendEvent(ev, 0, 2));
    EXPECT_FALSE(ev);  // handed over
    ASSERT_TRUE(h->SendEvent(InnerEvent::Get(11001, std::make_shared<Extras>(Extras{1, 1}), 5)));
    std::weak_ptr<Extras> weakAlive = extras;
    ASSERT_TRUE(h->SendEvent(InnerEvent::Get(11002, weakAlive)));
    std::weak_ptr<Extras> weakGone;
    {
        auto tmp = std::make_shared<Extras>(Extras{9, 9});
        weakGone = tmp;
    }
    ASSERT_TRUE(h->SendEvent(InnerEvent::Get(11003, weakGone)));
    ASSERT_TRUE(h->SendEvent(InnerEvent::Get(11004, std::make_shared<int>(3))));  // another type
    ASSERT_TRUE(h->SendEvent(11005, 42, 0));
    std::unique_ptr<InnerEvent> empty;
    EXPECT_FALSE(h->SendEvent(empty));
    Journal j;
    j.waitDrained(*h);
    EXPECT_EQ(h->seen.values(), (V{"11000:0:10003/7", "11001:5:1/1", "11002:0:10003/7", "11003:0:none",
                                   "11004:0:none", "11005:42:none"}));
}

TEST(EventRunner, StopDropsWhatHasNotStarted) {
    auto runner = EventRunner::Create(true);
    auto h = std::make_shared<EventHandler>(runner);
    RunnerHold gate;
    Journal j;
    gate.post(*h);
    vyrtest::Gate stopped;
    h->PostTask([&] {
        runner->Stop();  // from the runner's own thread: returns at once
        stopped.open();
    });
    h->PostTask(j.note("queued"));
    h->PostTask(j.note("later"), "", 20);
    gate.open();
    ASSERT_TRUE(stopped.wait());
    EXPECT_EQ(runner->Stop(), 0);  // joins the thread
    EXPECT_FALSE(runner->IsRunning());
    EXPECT_FALSE(h->PostTask(j.note("late")));
    EXPECT_TRUE(j.items().empty());
    EventHandler orphan(nullptr);
    EXPECT_FALSE(orphan.PostTask(j.note("nowhere")));
}

TEST(EventRunner, RunWithoutOwnThreadServesTheCaller) {
    auto runner = EventRunner::Create(false);
    auto h = std::make_shared<EventHandler>(runner);
    std::thread::id ranOn;
    h->PostTask([&] {
        ranOn = std::this_thread::get_id();
        runner->Stop();
    });
    EXPECT_EQ(runner->Run(), 0);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

namespace {
vyrtest::Gate g_handlerGone;
class NoticingHandler : public EventHandler {
public:
    using EventHandler::EventHandler;
    ~NoticingHandler() override { g_handlerGone.open(); }
};
}  // namespace

TEST(EventRunner, HandlerGoneDropsItsWorkAndATaskMayReleaseTheRunner) {
    auto runner = EventRunner::Create(true);
    Journal j;
    {
        auto other = std::make_shared<EventHandler>(runner);
        RunnerHold gate;
        gate.post(*other);
        auto doomed = std::make_unique<EventHandler>(runner);
        doomed->PostTask(j.note("doomed"));
        doomed.reset();
        other->PostTask(j.note("kept"));
        gate.open();
        j.waitDrained(*other);
    }
    EXPECT_EQ(j.items(), (V{"kept"}));

    // The only references to the handler and the runner live in a task.
    auto h = std::make_shared<NoticingHandler>(runner);
    runner.reset();
    NoticingHandler* raw = h.get();
    raw->PostTask([h]() mutable {});
    h.reset();
    EXPECT_TRUE(g_handlerGone.wait());
}

TEST(EventRunner, HeldRunnerStartsNothingUntilStepped) {
    auto runner = EventRunner::Create(true);
    auto h = std::make_shared<EventHandler>(runner);
    runner->HoldForTest(true);
    Journal j;
    // Far-off delays: only the step lets them run, in due order, priorities among equals.
    ASSERT_TRUE(h->PostTask(j.note("late"), "", 3600 * 1000));
    ASSERT_TRUE(h->PostTask(j.note("now-low"), "", 0));
    ASSERT_TRUE(h->PostTask(j.note("soon"), "", 60 * 1000, 1));
    ASSERT_TRUE(h->PostHighPriorityTask(j.note("now-high")));
    EXPECT_TRUE(j.items().empty());
    EXPECT_EQ(runner->StepForTest(), 4u);
    EXPECT_EQ(j.items(), (V{"now-high", "now-low", "soon", "late"}));
    // Still held: a new post waits for the next step; an empty step runs nothing.
    ASSERT_TRUE(h->PostTask(j.note("next")));
    EXPECT_EQ(j.items().size(), 4u);
    EXPECT_EQ(runner->StepForTest(), 1u);
    EXPECT_EQ(runner->StepForTest(), 0u);
    // Released, the runner works on its own again.
    runner->HoldForTest(false);
    j.waitDrained(*h);
    EXPECT_EQ(j.items().back(), "next");
}
