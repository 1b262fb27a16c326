// The position timer on its own.
#include <gtest/gtest.h>

#include <atomic>

#include "player_timer.h"
#include "vyrtest/wait.h"

namespace {

vyrtest::Recorder<int>& calls() {
    static vyrtest::Recorder<int> recorder;
    return recorder;
}

void first() {
    calls().add(1);
}

void second() {
    calls().add(2);
}

}  // namespace

TEST(PlayerTimer, SecondStartKeepsTheRunningTimerAndStopIsIdempotent) {
    playerTimer::Timer* timer = playerTimer::Timer::instance();
    EXPECT_TRUE(timer->stop()) << "nothing running";
    ASSERT_TRUE(timer->start(first, 1));
    EXPECT_TRUE(timer->start(second, 1));
    ASSERT_TRUE(calls().waitCount(2));
    EXPECT_TRUE(timer->stop());
    EXPECT_FALSE(timer->isRunning());
    EXPECT_TRUE(timer->stop());
    for (int v : calls().values()) {
        EXPECT_EQ(1, v);
    }

    // Stopped, it starts anew with the new callback.
    calls().clear();
    ASSERT_TRUE(timer->start(second, 1));
    ASSERT_TRUE(calls().waitCount(1));
    EXPECT_TRUE(timer->stop());
    EXPECT_EQ(2, calls().values().front());
}
