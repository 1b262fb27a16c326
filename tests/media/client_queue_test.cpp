// One client's event queue and its delivery thread: a client that connects
// again while the thread still hangs in a call to its earlier callback is
// served by that same thread once the call returns.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "ClientQueue.h"
#include "vyrtest/process.h"
#include "vyrtest/wait.h"

namespace {

using media::ipc::ClientQueue;

// This process's threads, once a first thread has come and gone (a sanitizer
// starts a helper of its own with the first one).
long threadsNow() {
    std::thread([] {}).join();
    return vyrtest::procStatus(getpid(), "Threads");
}

class GatedSink : public media::ipc::BnCallback {
public:
    explicit GatedSink(int holdOn = -1) : m_holdOn(holdOn) {}
    void eventCallback(media::CallbackEvtType, int id, std::string&) override {
        seen.add(id);
        if (id == m_holdOn) {
            release.wait(60000);
        }
    }
    vyrtest::Recorder<int> seen;
    vyrtest::Gate release;

private:
    const int m_holdOn;
};

TEST(ClientQueueTest, AReattachWhileACallHangsWaitsForItOnTheSameThread) {
    const long before = threadsNow();
    ClientQueue queue(1, 2);
    android::sp<GatedSink> first = new GatedSink(1);
    ASSERT_TRUE(queue.attach(first));
    ASSERT_TRUE(queue.push(media::CALLBACK_EVT_MEDIA, 1, ""));
    ASSERT_TRUE(first->seen.waitCount(1));
    EXPECT_TRUE(queue.push(media::CALLBACK_EVT_MEDIA, 2, ""));
    EXPECT_TRUE(queue.push(media::CALLBACK_EVT_MEDIA, 3, ""));
    EXPECT_FALSE(queue.push(media::CALLBACK_EVT_MEDIA, 4, ""));  // full
    EXPECT_TRUE(queue.detach());                                 // still in the call
    EXPECT_FALSE(queue.attached());
    EXPECT_FALSE(queue.push(media::CALLBACK_EVT_MEDIA, 5, ""));  // nobody to take it

    android::sp<GatedSink> second = new GatedSink();
    ASSERT_TRUE(queue.attach(second));
    EXPECT_TRUE(queue.push(media::CALLBACK_EVT_MEDIA, 6, ""));
    EXPECT_TRUE(queue.busy());
    EXPECT_EQ(vyrtest::procStatus(getpid(), "Threads"), before + 1);
    EXPECT_TRUE(second->seen.values().empty());

    first->release.open();
    ASSERT_TRUE(second->seen.waitCount(1));
    EXPECT_EQ(second->seen.values(), std::vector<int>{6});
    EXPECT_EQ(first->seen.values(), std::vector<int>{1});  // what waited for it went with it
}

TEST(ClientQueueTest, AnIdleQueueDetachedAndAttachedAgainKeepsOneThread) {
    const long before = threadsNow();
    ClientQueue queue(1, 4);
    android::sp<GatedSink> sink = new GatedSink();
    ASSERT_TRUE(queue.attach(sink));
    ASSERT_TRUE(queue.push(media::CALLBACK_EVT_MEDIA, 1, ""));
    ASSERT_TRUE(sink->seen.waitCount(1));
    queue.detach();  // the call may be returning still, or over
    // Attached again: the same thread, or a new one once the old has ended; never two.
    ASSERT_TRUE(queue.attach(sink));
    ASSERT_TRUE(queue.push(media::CALLBACK_EVT_MEDIA, 2, ""));
    ASSERT_TRUE(sink->seen.waitCount(2));
    EXPECT_EQ(vyrtest::procStatus(getpid(), "Threads"), before + 1);
}

}  // namespace
