// A server at its thread cap: four times as many callers as threads, handlers
// that hold their thread, one-way bursts between two-way calls, and a server
// that ends a caller's connections or dies in the middle of a run. Every call
// must end (answered or failed) before the watchdog; a hang fails the test.
#include <binder/IServiceManager.h>
#include <binder/Parcel.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "echo_interface.h"
#include "peer_process.h"

using namespace android;

namespace {

constexpr auto kWatchdog = std::chrono::seconds(30);
constexpr int32_t kHoldMs = 2;

status_t hold(const sp<IBinder>& b, int32_t ms) {
    Parcel data, reply;
    data.writeInterfaceToken(vyrtest::IEcho::descriptor);
    data.writeInt32(ms);
    status_t s = b->transact(vyrtest::kHold, data, &reply);
    return s == NO_ERROR && reply.readInt32() != ms ? BAD_VALUE : s;
}

status_t tick(const sp<IBinder>& b) {
    Parcel data;
    data.writeInterfaceToken(vyrtest::IEcho::descriptor);
    return b->transact(vyrtest::kTick, data, nullptr, IBinder::FLAG_ONEWAY);
}

int32_t ticks(const sp<IBinder>& b) {
    Parcel data, reply;
    data.writeInterfaceToken(vyrtest::IEcho::descriptor);
    return b->transact(vyrtest::kTicks, data, &reply) == NO_ERROR ? reply.readInt32() : -1;
}

// Has the server shut down every connection it holds from `pid` (from outside,
// as its frame deadline or a stalled reply would); true once done.
bool dropConnectionsOf(pid_t server, pid_t pid) {
    vyrtest::ChildProcess drop;
    return drop.start(
               {vyrtest::builtProgram("binder_peer"), "drop", std::to_string(server), std::to_string(pid)}) &&
           drop.wait(20000) == 0 && drop.output().find("DROPPED ") != std::string::npos;
}

// Outcomes of the calls of one run, counted as they end.
class Tally {
public:
    void add(status_t s) {
        std::lock_guard<std::mutex> lock(m_lock);
        ++m_done;
        if (s == NO_ERROR) {
            ++m_ok;
        } else if (s == DEAD_OBJECT) {
            ++m_dead;
        } else {
            ++m_failed;
        }
        m_changed.notify_all();
    }
    // Until n calls ended; false when the watchdog fired first.
    bool waitDone(int n) {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, kWatchdog, [&] { return m_done >= n; });
    }
    int ok() {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_ok;
    }
    int dead() {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_dead;
    }
    int failed() {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_failed;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_done = 0, m_ok = 0, m_dead = 0, m_failed = 0;
};

// A capped server in its own process and callers in this one.
class CappedServer {
public:
    bool startWith(int threads) {
        if (!m_peer.proc().start({vyrtest::builtProgram("binder_peer"), "serve-capped", "stress.echo",
                                  std::to_string(threads)},
                                 {}, true) ||
            !m_peer.proc().waitForOutput("READY", 20000)) {
            return false;
        }
        m_binder = defaultServiceManager()->getService(String16("stress.echo"));
        return m_binder != nullptr;
    }
    const sp<IBinder>& binder() const { return m_binder; }
    vyrtest::PeerProcess& peer() { return m_peer; }

private:
    vyrtest::PeerProcess m_peer;
    sp<IBinder> m_binder;
};

// Runs `callers` threads, each making `calls` calls of `call(caller, k)`.
// `during` runs on this thread once half of the calls ended. When the
// watchdog fires the server is killed so that every caller returns, and the
// run fails (false).
bool runCallers(CappedServer& server, int callers, int calls, const std::function<status_t(int, int)>& call,
                Tally* tally, const std::function<void()>& during = nullptr) {
    std::vector<std::thread> threads;
    for (int i = 0; i < callers; ++i) {
        threads.emplace_back([&, i] {
            for (int k = 0; k < calls; ++k) {
                tally->add(call(i, k));
            }
        });
    }
    bool ended = true;
    if (during) {
        ended = tally->waitDone(callers * calls / 2);
        if (ended) {
            during();
        }
    }
    ended = ended && tally->waitDone(callers * calls);
    if (!ended) {
        server.peer().killNow();
    }
    for (auto& t : threads) {
        t.join();
    }
    EXPECT_TRUE(ended) << "calls still waiting after the watchdog: the server hung";
    return ended;
}

class AtTheCap : public ::testing::TestWithParam<int> {};

// Pools of 1, 2 and 4 threads serve from one lane, 8, 12 and 16 from two, three and four.
TEST_P(AtTheCap, FourTimesThePoolInCallersWithHoldingHandlersAndOnewayBursts) {
    const int threads = GetParam();
    CappedServer server;
    ASSERT_TRUE(server.startWith(threads));
    const sp<IBinder> b = server.binder();
    const int callers = 4 * threads;
    constexpr int kCalls = 30;
    constexpr int kBurst = 4;  // one-way ticks after every second call
    std::atomic<int> ticksSent{0};
    Tally tally;
    ASSERT_TRUE(runCallers(
        server, callers, kCalls,
        [&](int, int k) {
            if (k % 2 == 1) {
                for (int t = 0; t < kBurst; ++t) {
                    if (tick(b) == NO_ERROR) {
                        ticksSent.fetch_add(1);
                    }
                }
            }
            return hold(b, kHoldMs);
        },
        &tally));
    EXPECT_EQ(tally.ok(), callers * kCalls);
    EXPECT_EQ(ticksSent.load(), callers * (kCalls / 2) * kBurst);
    // One-way calls are served after their send returned: wait for the last of them.
    const auto until = std::chrono::steady_clock::now() + kWatchdog;
    int32_t served = ticks(b);
    while (served < ticksSent.load() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        served = ticks(b);
    }
    EXPECT_EQ(served, ticksSent.load());
    EXPECT_TRUE(server.peer().proc().running()) << server.peer().proc().output();
}

INSTANTIATE_TEST_SUITE_P(Pools, AtTheCap, ::testing::Values(1, 2, 4, 8, 12, 16));

// The server ends every connection of this process in the middle of the run
// (as its deadline or a stalled reply would): the calls on them fail, the
// others and every later call are answered, and the peer is never taken for dead.
TEST(StressTest, ServerEndingOurConnectionsMidRunFailsOnlyTheCallsOnThem) {
    CappedServer server;
    ASSERT_TRUE(server.startWith(8));
    const sp<IBinder> b = server.binder();
    sp<vyrtest::DeathCounter> deaths = new vyrtest::DeathCounter();
    ASSERT_EQ(b->linkToDeath(deaths), NO_ERROR);
    const int callers = 32;
    constexpr int kCalls = 10;
    Tally tally;
    ASSERT_TRUE(runCallers(
        server, callers, kCalls, [&](int, int) { return hold(b, kHoldMs); }, &tally,
        [&] { EXPECT_TRUE(dropConnectionsOf(server.peer().proc().pid(), getpid())); }));
    EXPECT_EQ(tally.dead(), 0) << server.peer().proc().output();
    EXPECT_LE(tally.failed(), callers) << "only a call in flight on a dropped connection may fail";
    EXPECT_EQ(hold(b, 0), NO_ERROR);
    EXPECT_TRUE(b->isBinderAlive());
    EXPECT_EQ(deaths->count(), 0);
    EXPECT_TRUE(server.peer().proc().running()) << server.peer().proc().output();
    // Its real end is still told, once.
    server.peer().killNow();
    ASSERT_TRUE(deaths->waitFor(1));
    EXPECT_EQ(hold(b, 0), DEAD_OBJECT);
    EXPECT_EQ(deaths->count(), 1);
}

// The server process is killed while callers wait on it: each call ends, and the death is told once.
TEST(StressTest, ServerKilledMidRunEndsEveryCallAndIsToldOnce) {
    CappedServer server;
    ASSERT_TRUE(server.startWith(4));
    const sp<IBinder> b = server.binder();
    sp<vyrtest::DeathCounter> deaths = new vyrtest::DeathCounter();
    ASSERT_EQ(b->linkToDeath(deaths), NO_ERROR);
    Tally tally;
    ASSERT_TRUE(runCallers(
        server, 16, 10, [&](int, int) { return hold(b, kHoldMs); }, &tally,
        [&] { server.peer().killNow(); }));
    EXPECT_GT(tally.dead(), 0);
    ASSERT_TRUE(deaths->waitFor(1));
    EXPECT_EQ(hold(b, 0), DEAD_OBJECT);
    EXPECT_EQ(deaths->count(), 1);
}

}  // namespace
