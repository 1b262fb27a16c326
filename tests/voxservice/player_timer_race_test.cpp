// The synthesis timer stopped from several threads at once, and from its own
// callback while others stop it too: every call returns.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "PlayerTimer.h"
#include "vyrtest/wait.h"

namespace {

void noTick() {}

// Joins the round's threads once all of them reported; a call that never
// returns ends the program here instead of hanging the run.
void finishRound(int round, vyrtest::Recorder<int>& returned, size_t expected,
                 std::vector<std::thread>& threads) {
    if (!returned.waitCount(expected, 20000)) {
        std::fprintf(stderr, "round %d: only %zu of %zu timer calls returned\n", round, returned.size(),
                     expected);
        std::_Exit(1);
    }
    for (auto& t : threads) {
        t.join();
    }
}

TEST(PlayerTimerRace, TwoDeinitsAndAStartAtOnceAllReturn) {
    auto* timer = playerTimer::Timer::instance();
    for (int round = 0; round < 100; ++round) {
        ASSERT_TRUE(timer->init());
        ASSERT_TRUE(timer->start(&noTick, 1));
        vyrtest::Gate go;
        vyrtest::Recorder<int> returned;
        std::vector<std::thread> threads;
        for (int i = 0; i < 2; ++i) {
            threads.emplace_back([&] {
                go.wait();
                returned.add(timer->deinit() ? 1 : 0);
            });
        }
        threads.emplace_back([&] {
            go.wait();
            timer->start(&noTick, 1);  // false while a stop is under way: either answer is fine
            returned.add(1);
        });
        go.open();
        finishRound(round, returned, 3, threads);
        EXPECT_EQ(3u, returned.size());
        for (int v : returned.values()) {
            EXPECT_EQ(1, v) << "round " << round;
        }
        // Stopped: a start arms nothing until the next init.
        EXPECT_FALSE(timer->expireNow()) << "round " << round;
    }
    // And it starts again.
    ASSERT_TRUE(timer->init());
    vyrtest::Recorder<int> ticks;
    static vyrtest::Recorder<int>* s_ticks = nullptr;
    s_ticks = &ticks;
    ASSERT_TRUE(timer->start([] { s_ticks->add(1); }, 1));
    EXPECT_TRUE(ticks.waitCount(1));
    EXPECT_TRUE(timer->deinit());
    s_ticks = nullptr;
}

vyrtest::Gate* g_inCallback = nullptr;
vyrtest::Recorder<int>* g_returned = nullptr;
void deinitFromTheCallback() {
    g_inCallback->open();
    g_returned->add(playerTimer::Timer::instance()->deinit() ? 1 : 0);
}

TEST(PlayerTimerRace, DeinitFromTheCallbackBesideOutsideDeinitsReturns) {
    auto* timer = playerTimer::Timer::instance();
    for (int round = 0; round < 2; ++round) {
        vyrtest::Gate inCallback;
        vyrtest::Recorder<int> returned;
        g_inCallback = &inCallback;
        g_returned = &returned;
        ASSERT_TRUE(timer->init());
        ASSERT_TRUE(timer->start(&deinitFromTheCallback, 1));
        std::vector<std::thread> threads;
        for (int i = 0; i < 2; ++i) {
            threads.emplace_back([&] {
                inCallback.wait();
                returned.add(timer->deinit() ? 1 : 0);
            });
        }
        finishRound(round, returned, 3, threads);
        for (int v : returned.values()) {
            EXPECT_EQ(1, v);
        }
        EXPECT_FALSE(timer->expireNow());
    }
    g_inCallback = nullptr;
    g_returned = nullptr;
}

}  // namespace
