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

namespace {

vyrtest::Gate& stoppedInside() {
    static vyrtest::Gate gate;
    return gate;
}

// Stops its own timer on the first tick.
void stopsItself() {
    calls().add(3);
    if (playerTimer::Timer::instance()->stop()) {
        stoppedInside().open();
    }
}

}  // namespace

TEST(PlayerTimer, StopFromItsOwnCallbackReturnsAndTheTimerEnds) {
    playerTimer::Timer* timer = playerTimer::Timer::instance();
    calls().clear();
    ASSERT_TRUE(timer->start(stopsItself, 1));
    // A stop that waited for its own thread would never open the gate.
    ASSERT_TRUE(stoppedInside().wait()) << "stop() from the callback did not return";
    // Another caller's stop waits until the thread has let itself go.
    EXPECT_TRUE(timer->stop());
    EXPECT_FALSE(timer->isRunning());
    EXPECT_EQ(1u, calls().size());

    // And it starts again as any stopped timer.
    calls().clear();
    ASSERT_TRUE(timer->start(second, 1));
    ASSERT_TRUE(calls().waitCount(1));
    EXPECT_TRUE(timer->stop());
}
