// The event runner: order, priorities, delays, named removal, inner events
// with shared objects, stop, and a runner released from its own task.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "EventHandler.h"

using namespace OHOS::AppExecFwk;

namespace {

// Holds the runner inside one task so that later posts queue up behind it.
class Gate {
public:
    void post(EventHandler& h, const std::string& name = "gate") {
        h.PostTask(
            [this] {
                m_entered.set_value();
                m_open.get_future().wait();
            },
            name);
        m_entered.get_future().wait();
    }
    void open() { m_open.set_value(); }

private:
    std::promise<void> m_entered;
    std::promise<void> m_open;
};

class Journal {
public:
    std::function<void()> note(const std::string& what) {
        return [this, what] {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_items.push_back(what);
        };
    }
    // A last task that tells when everything before it ran.
    void waitDrained(EventHandler& h) {
        std::promise<void> done;
        ASSERT_TRUE(h.PostTask([&] { done.set_value(); }, "", 0, EventQueue::Priority::IDLE));
        ASSERT_EQ(done.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    }
    std::vector<std::string> items() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_items;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_items;
};

using V = std::vector<std::string>;

}  // namespace

TEST(EventRunner, PriorityFirstThenPostingOrder) {
    auto runner = EventRunner::Create(true);
    auto h = std::make_shared<EventHandler>(runner);
    EXPECT_EQ(runner->Run(), 0);
    Gate gate;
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
    Gate gate;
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
    std::promise<std::chrono::steady_clock::time_point> ran;
    auto posted = std::chrono::steady_clock::now();
    ASSERT_TRUE(h->PostTask([&] { ran.set_value(std::chrono::steady_clock::now()); }, "late", 120));
    h->PostTask(j.note("first"));
    auto f = ran.get_future();
    ASSERT_EQ(f.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_GE(f.get() - posted, std::chrono::milliseconds(120));
    EXPECT_EQ(j.items(), (V{"first"}));

    // A delayed urgent task that has come due goes ahead of older normal ones.
    Gate gate;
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
        std::lock_guard<std::mutex> lock(mutex);
        seen.push_back(std::to_string(event->GetInnerEventId()) + ":" + std::to_string(event->GetParam()) +
                       ":" +
                       (extras ? std::to_string(extras->ext1) + "/" + std::to_string(extras->ext2) : "none"));
    }
    std::mutex mutex;
    std::vector<std::string> seen;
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
    std::lock_guard<std::mutex> lock(h->mutex);
    EXPECT_EQ(h->seen, (V{"11000:0:10003/7", "11001:5:1/1", "11002:0:10003/7", "11003:0:none", "11004:0:none",
                          "11005:42:none"}));
}

TEST(EventRunner, StopDropsWhatHasNotStarted) {
    auto runner = EventRunner::Create(true);
    auto h = std::make_shared<EventHandler>(runner);
    Gate gate;
    Journal j;
    gate.post(*h);
    std::promise<void> stopped;
    h->PostTask([&] {
        runner->Stop();  // from the runner's own thread: returns at once
        stopped.set_value();
    });
    h->PostTask(j.note("queued"));
    h->PostTask(j.note("later"), "", 20);
    gate.open();
    ASSERT_EQ(stopped.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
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
std::promise<void> g_handlerGone;
class NoticingHandler : public EventHandler {
public:
    using EventHandler::EventHandler;
    ~NoticingHandler() override { g_handlerGone.set_value(); }
};
}  // namespace

TEST(EventRunner, HandlerGoneDropsItsWorkAndATaskMayReleaseTheRunner) {
    auto runner = EventRunner::Create(true);
    Journal j;
    {
        auto other = std::make_shared<EventHandler>(runner);
        Gate gate;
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
    auto gone = g_handlerGone.get_future();
    NoticingHandler* raw = h.get();
    raw->PostTask([h]() mutable {});
    h.reset();
    EXPECT_EQ(gone.wait_for(std::chrono::seconds(30)), std::future_status::ready);
}
