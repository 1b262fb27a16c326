#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

#include "vyr_mw_mutex.h"
#include "vyr_tool.h"
#include "vyrtest/wait.h"

TEST(VyrMutex, TryLockFailsWhileHeldAndAutolockReleases) {
    VyrMutex mutex("test");
    {
        Autolock lock(mutex);
        // Non-recursive: even the holder cannot take it again.
        EXPECT_NE(0, mutex.tryLock());
        std::async(std::launch::async, [&] { EXPECT_NE(0, mutex.tryLock()); }).get();
    }
    ASSERT_EQ(0, mutex.tryLock());
    mutex.unlock();
    {
        Autolock lock(&mutex);
        EXPECT_NE(0, mutex.tryLock());
    }
    EXPECT_EQ(0, mutex.lock());
    mutex.unlock();
}

namespace {
vyrtest::Recorder<const void*>* g_ran = nullptr;
void body(const void* arg) {
    g_ran->add(arg);
}
void neverRuns(const void*) {
    ADD_FAILURE() << "body ran after the thread object was destroyed";
}
}  // namespace

TEST(VyrThread, RunsTheBodyOnceWithItsArgument) {
    vyrtest::Recorder<const void*> ran;
    g_ran = &ran;
    int value = 7;
    VyrThread thread(body, &value, 0);
    ASSERT_EQ(0, thread.run());
    EXPECT_EQ(-1, thread.run());
    ASSERT_TRUE(ran.waitCount(1));
    EXPECT_EQ(std::vector<const void*>{&value}, ran.values());
}

TEST(VyrThread, DestructionCancelsAPendingDelay) {
    // A delay of an hour: the destructor must wake the thread and join it
    // without running the body (ctest's timeout catches a hang).
    VyrThread thread(neverRuns, nullptr, 3600 * 1000);
    ASSERT_EQ(0, thread.run());
}
