// The message framework stand-in: ordered delivery by one worker, the
// queue bound, payloads freed exactly once (the sanitizer build checks the
// frees), observer copies and time-out runs, and its file helpers.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <memory>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "KadroFile.h"
#include "MsgQueue.h"
#include "ObservableCallbackQueue.h"
#include "ShmMsg.h"
#include "ThreadObject.h"
#include "TimeOutTimer.h"
#include "vyrhost/atomic_file.h"
#include "vyrhost/unique_fd.h"
#include "vyrtest/process.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/wait.h"

namespace {
// A worker that records what it gets; after Hold() it waits inside
// ProcessKadroMsg until Release() (once).
class RecordingWorker : public CThreadObjectWithQueue {
public:
    ~RecordingWorker() override {
        Release();
        StopThreadAndWait();
    }
    void ProcessKadroMsg(CKadroMsg* msg) override {
        m_entered.open();
        if (m_hold) {
            m_release.wait(kHoldMs);
        }
        int payload = msg->GetSignalPtr() != nullptr ? *static_cast<int*>(msg->GetSignalPtr()) : -1;
        const TimeOutTimer* timer = m_timer;
        bool timerValid = timer != nullptr && timer->TimerIsValid(msg);
        msg->FreeSignal();
        m_got.add({msg->GetSignalName(), payload, timerValid});
    }
    void Hold() { m_hold = true; }
    void Release() { m_release.open(); }
    bool WaitEntered() { return m_entered.wait(); }
    bool WaitCount(size_t n) { return m_got.waitCount(n); }
    std::vector<std::pair<int, int>> Got() {
        std::vector<std::pair<int, int>> got;
        for (const Delivery& d : m_got.values()) {
            got.push_back({d.signal, d.payload});
        }
        return got;
    }
    std::vector<bool> TimerValid() {
        std::vector<bool> valid;
        for (const Delivery& d : m_got.values()) {
            valid.push_back(d.timerValid);
        }
        return valid;
    }
    void WatchTimer(const TimeOutTimer* t) { m_timer = t; }

private:
    struct Delivery {
        int signal;
        int payload;
        bool timerValid;
    };
    // A held message is let go by Release(); this bound is only the failure path.
    static constexpr int kHoldMs = 120000;

    std::atomic<bool> m_hold{false};
    vyrtest::Gate m_release;
    vyrtest::Gate m_entered;
    std::atomic<const TimeOutTimer*> m_timer{nullptr};
    vyrtest::Recorder<Delivery> m_got;
};

CKadroMsg withPayload(int signal, int value) {
    CKadroMsg msg(signal);
    int* p = static_cast<int*>(std::malloc(sizeof(int)));
    *p = value;
    msg.SetSignalPtr(p, sizeof(int));
    return msg;
}
}  // namespace

TEST(KadroMsgTest, WorkerTakesMessagesInOrderAndTheQueueIsBounded) {
    RecordingWorker worker;
    ASSERT_EQ(0, worker.Init("/MQ_TEST_ORDER", 3, 0, false));
    ASSERT_EQ(0, worker.StartThread("worker", 0, 0));
    worker.Hold();
    CKadroMsg first = withPayload(10, 0);
    ASSERT_EQ(DONE, worker.SendCmd(&first));
    EXPECT_EQ(nullptr, first.GetSignalPtr());  // handed over
    ASSERT_TRUE(worker.WaitEntered());
    for (int i = 1; i <= 3; ++i) {
        CKadroMsg m = withPayload(10 + i, i);
        EXPECT_EQ(DONE, worker.SendCmd(&m));
    }
    CKadroMsg refused = withPayload(99, 99);
    EXPECT_EQ(KADRO_ERR_QUEUE_FULL, worker.SendCmd(&refused));  // freed by the refusal
    EXPECT_EQ(nullptr, refused.GetSignalPtr());
    EXPECT_EQ(3, worker.GetNrOfMsgsInQueue());
    worker.Release();
    ASSERT_TRUE(worker.WaitCount(4));
    std::vector<std::pair<int, int>> want = {{10, 0}, {11, 1}, {12, 2}, {13, 3}};
    EXPECT_EQ(want, worker.Got());
}

TEST(KadroMsgTest, QueueNamesAreUniqueAndPostsToAMissingQueueFreeThePayload) {
    RecordingWorker a;
    RecordingWorker b;
    ASSERT_EQ(0, a.Init("/MQ_TEST_NAME", 2, 0, false));
    EXPECT_NE(0, b.Init("/MQ_TEST_NAME", 2, 0, false));
    CKadroMsg m = withPayload(1, 1);
    EXPECT_EQ(KADRO_ERR_NO_QUEUE, b.SendCmd(&m));
    CKadroMsg n = withPayload(1, 1);
    EXPECT_EQ(KADRO_ERR_NO_QUEUE, KadroPostToQueue(12345, &n));
    // Left in the queue at destruction: freed by the queue.
    CKadroMsg waiting = withPayload(2, 2);
    EXPECT_EQ(DONE, a.SendCmd(&waiting));
}

TEST(KadroMsgTest, ObserversGetTheirOwnCopyOfThePayload) {
    RecordingWorker one;
    RecordingWorker two;
    ASSERT_EQ(0, one.Init("/MQ_TEST_OBS1", 4, 0, false));
    ASSERT_EQ(0, two.Init("/MQ_TEST_OBS2", 4, 0, false));
    one.StartThread("one", 0, 0);
    two.StartThread("two", 0, 0);
    CObservableCallbackQueue observable;
    EXPECT_EQ(0, observable.RegisterCallbackQueue(one.GetQueueHandle(), 0, 0, 0));
    EXPECT_EQ(-1, observable.RegisterCallbackQueue(one.GetQueueHandle(), 0, 0, 0));
    EXPECT_EQ(0, observable.RegisterCallbackQueue(two.GetQueueHandle(), 0, 0, 0));
    CKadroMsg msg = withPayload(580, 7);
    EXPECT_EQ(2, observable.NotifyObserversWithCallbackQueue(&msg));
    msg.FreeSignal();  // the notifier keeps its own
    ASSERT_TRUE(one.WaitCount(1));
    ASSERT_TRUE(two.WaitCount(1));
    EXPECT_EQ((std::pair<int, int>(580, 7)), one.Got()[0]);
    EXPECT_EQ((std::pair<int, int>(580, 7)), two.Got()[0]);
    EXPECT_EQ(0, observable.UnregisterCallbackQueue(two.GetQueueHandle(), 0));
    EXPECT_EQ(1, observable.CountObserversWithCallbackQueue(0));
}

TEST(KadroMsgTest, TimerPostsItsSignalAndAStoppedRunIsStale) {
    RecordingWorker worker;
    ASSERT_EQ(0, worker.Init("/MQ_TEST_TIMER", 4, 0, false));
    worker.StartThread("timer", 0, 0);
    TimeOutServer::instance().StartThread("timeout_server", 0, 0);
    TimeOutTimer timer;
    worker.WatchTimer(&timer);
    ASSERT_EQ(0, timer.StartTimer(1, 592, worker.GetQueueHandle(), 0));
    ASSERT_TRUE(worker.WaitCount(1));
    EXPECT_EQ(592, worker.Got()[0].first);
    EXPECT_TRUE(worker.TimerValid()[0]);

    // A message of an earlier run, arriving after a restart, is not valid.
    CKadroMsg late(592);
    late.SetTimerStamp(&timer, 1);
    timer.StartTimer(60000, 592, worker.GetQueueHandle(), 0);
    EXPECT_FALSE(timer.TimerIsValid(&late));
    timer.StopTimer();
    EXPECT_EQ(-1, timer.StartTimer(10, 592, 0, 0));
}

TEST(KadroMsgTest, LongTimerFiredNowPostsItsCurrentRunOnce) {
    RecordingWorker worker;
    ASSERT_EQ(0, worker.Init("/MQ_TEST_FIRE", 4, 0, false));
    worker.StartThread("fire", 0, 0);
    TimeOutTimer timer;
    TimeOutTimer idle;
    worker.WatchTimer(&timer);
    EXPECT_EQ(0u, TimeOutServer::instance().PendingMs(&timer));
    EXPECT_FALSE(TimeOutServer::instance().FireNow(&timer));
    ASSERT_EQ(0, timer.StartTimer(60000, 592, worker.GetQueueHandle(), 0));
    EXPECT_EQ(60000u, TimeOutServer::instance().PendingMs(&timer));
    EXPECT_EQ(0u, TimeOutServer::instance().PendingMs(&idle));
    ASSERT_TRUE(TimeOutServer::instance().FireNow(&timer));
    ASSERT_TRUE(worker.WaitCount(1));
    EXPECT_EQ(592, worker.Got()[0].first);
    EXPECT_TRUE(worker.TimerValid()[0]);
    // Fired, it is no longer pending; a stopped timer has nothing to fire.
    EXPECT_EQ(0u, TimeOutServer::instance().PendingMs(&timer));
    EXPECT_FALSE(TimeOutServer::instance().FireNow(&timer));
    ASSERT_EQ(0, timer.StartTimer(15000, 592, worker.GetQueueHandle(), 0));
    timer.StopTimer();
    EXPECT_FALSE(TimeOutServer::instance().FireNow(&timer));
}

namespace {
struct Block {
    int type;
    unsigned pid;
    std::vector<unsigned char> bytes;
    bool otherThread;
};
vyrtest::Recorder<Block> g_blocks;
std::thread::id g_testThread;

void onBlock(SShmMsgDataHead head, unsigned char* data, unsigned int length, void* user) {
    EXPECT_EQ(user, &g_blocks);
    g_blocks.add({head.enType, head.filter.pid, std::vector<unsigned char>(data, data + length),
                  std::this_thread::get_id() != g_testThread});
}
}  // namespace

TEST(KadroMsgTest, SharedMemoryBlocksFromAnotherProcess) {
    g_testThread = std::this_thread::get_id();
    std::string segment = std::string(std::getenv("VYR_RUNTIME_DIR")) + "/shm/blocks_test";
    {
        CShmMsgDst dst;
        ASSERT_EQ(dst.Init("/blocks_test", 4096, 0), 0);
        dst.setDataArrivedCallback(onBlock, &g_blocks);
        EXPECT_EQ(::access(segment.c_str(), F_OK), 0);
        std::string out;
        ASSERT_EQ(vyrtest::runToEnd({vyrtest::builtProgram("shm_writer"), "/blocks_test", "1:0x100:0a0b0c",
                                     "3:7:", "0:8:ff"},
                                    &out),
                  0)
            << out;
        ASSERT_EQ(g_blocks.size(), 3u);
        std::vector<Block> b = g_blocks.values();
        EXPECT_EQ(b[0].type, 1);
        EXPECT_EQ(b[0].pid, 0x100u);
        EXPECT_EQ(b[0].bytes, (std::vector<unsigned char>{10, 11, 12}));
        EXPECT_EQ(b[1].type, 3);
        EXPECT_TRUE(b[1].bytes.empty());
        EXPECT_EQ(b[2].bytes, (std::vector<unsigned char>{0xff}));
        EXPECT_TRUE(b[0].otherThread);
        dst.DeInit();
        // Gone with its receiver: a writer finds nothing.
        EXPECT_NE(::access(segment.c_str(), F_OK), 0);
        EXPECT_NE(vyrtest::runToEnd({vyrtest::builtProgram("shm_writer"), "/blocks_test", "1:1:00"}), 0);
    }
    CShmMsgDst bad;
    EXPECT_EQ(bad.Init("/a/b", 4096, 0), -1);
    EXPECT_EQ(bad.Init("/..", 4096, 0), -1);
    EXPECT_EQ(bad.Init("/tiny", 8, 0), -1);
}

// The identity file is made on a stick whose entries are the stick's: a link, a FIFO or a device
// node under that name is never followed nor opened, and the call never waits.
TEST(KadroFileTest, CreateFileMakesOrKeepsOnlyRegularFilesAndNeverWaits) {
    vyrtest::TempDir stick;
    vyrtest::TempDir outside;
    const std::string d = stick.dir() + "/";
    const std::string victim = outside.dir() + "/victim";
    ASSERT_EQ(0, vyrhost::writeFileAtomic(victim, "outside", 0644));
    ASSERT_EQ(0, vyrhost::writeFileAtomic(d + "kept.ide", "kept", 0600));
    ASSERT_EQ(0, symlink(victim.c_str(), (d + "link.ide").c_str()));
    ASSERT_EQ(0, symlink((outside.dir() + "/made").c_str(), (d + "dangling.ide").c_str()));
    ASSERT_EQ(0, mkfifo((d + "fifo.ide").c_str(), 0644));
    ASSERT_EQ(0, mkdir((d + "dir.ide").c_str(), 0755));
    bool haveDevice = geteuid() == 0 && mknod((d + "dev.ide").c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0;
    vyrhost::UniqueFd watch(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    ASSERT_GE(inotify_add_watch(watch.get(), stick.dir().c_str(), IN_OPEN), 0);
    ASSERT_GE(inotify_add_watch(watch.get(), outside.dir().c_str(), IN_OPEN | IN_CREATE | IN_MODIFY), 0);

    struct Case {
        const char* name;
        bool made;
    } cases[] = {{"new.ide", true},   {"kept.ide", true}, {"link.ide", false}, {"dangling.ide", false},
                 {"fifo.ide", false}, {"dir.ide", false}, {"dev.ide", false}};
    for (const Case& c : cases) {
        if (std::string(c.name) == "dev.ide" && !haveDevice) {
            continue;
        }
        SCOPED_TRACE(c.name);
        const std::string path = d + c.name;
        auto done = std::make_shared<vyrtest::Gate>();
        auto made = std::make_shared<bool>(false);
        std::thread t([=] {
            *made = utils::file::createFile(path);
            done->open();
        });
        bool answered = done->wait(30000);
        if (!answered) {
            // A writer waiting for a reader: one comes, so the thread ends and the test fails.
            vyrhost::UniqueFd reader(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
            done->wait();
        }
        t.join();
        EXPECT_TRUE(answered) << "createFile waited";
        EXPECT_EQ(c.made, *made);
        struct stat st;
        if (c.made) {
            ASSERT_EQ(0, lstat(path.c_str(), &st));
            EXPECT_TRUE(S_ISREG(st.st_mode));
        }
    }
    // Only the new file was opened (made) on the stick; nothing outside was touched.
    char buf[4096];
    ssize_t n = read(watch.get(), buf, sizeof(buf));
    std::vector<std::string> opened;
    for (ssize_t off = 0; n > 0 && off < n;) {
        auto* e = reinterpret_cast<const struct inotify_event*>(buf + off);
        opened.push_back(e->len > 0 ? e->name : "<folder>");
        off += static_cast<ssize_t>(sizeof(struct inotify_event) + e->len);
    }
    EXPECT_EQ((std::vector<std::string>{"new.ide"}), opened);
    std::string kept;
    EXPECT_TRUE(vyrhost::readFile(d + "kept.ide", &kept));
    EXPECT_EQ("kept", kept);
    std::string out;
    EXPECT_TRUE(vyrhost::readFile(victim, &out));
    EXPECT_EQ("outside", out);
    struct stat st;
    EXPECT_NE(0, lstat((outside.dir() + "/made").c_str(), &st));
}
