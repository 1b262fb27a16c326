// The storage host at its thread cap: many more concurrent callers than binder
// threads, half of their calls blocking in the host for a while, and a client
// process killed in the middle of its calls. Every call is answered; a
// watchdog ends a hang as a failure (the host is killed so stuck callers come
// back) instead of holding the run.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "VyrStorageManager.h"
#include "vyrhost/atomic_file.h"
#include "vyrtest/process.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/wait.h"

namespace {
constexpr int kRounds = 15;
constexpr int kWatchdogMs = 120000;

class StorageStressTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // A network tool that takes its time: the call holds a host thread meanwhile.
        ASSERT_EQ(
            0, vyrhost::writeFileAtomic(m_bin.dir() + "/wpa_cli", "#!/bin/sh\nsleep 0.05\nexit 3\n", 0755));
        m_dir = m_root.mkdir("/mnt/pvr/shared/usb1");
        ASSERT_EQ(0, vyrhost::writeFileAtomic(m_dir + "/f", "f", 0644));
        std::string path = m_bin.dir() + ":" + std::getenv("PATH");
        ASSERT_TRUE(
            m_host.start({vyrtest::builtProgram("vyrstoragehost"), "--threads", std::to_string(GetParam())},
                         {"PATH=" + path}));
        ASSERT_TRUE(m_host.waitForOutput("serving VyrStorageService")) << m_host.output();
    }
    void TearDown() override { m_host.stop(); }

    vyrtest::TempRoot m_root;
    vyrtest::TempDir m_bin;
    vyrtest::ChildProcess m_host;
    std::string m_dir;
};
}  // namespace

TEST_P(StorageStressTest, CallersFarPastThePoolAreAllAnsweredWhileAClientDiesMidRun) {
    const int kCallers = 4 * GetParam() + 4;
    VyrStorageManager* m = VyrStorageManager::instance();
    const std::string file = m_dir + "/f";
    std::mutex lock;
    std::condition_variable changed;
    int finished = 0;
    std::atomic<int> answered{0};
    std::atomic<int> wrong{0};
    std::vector<std::thread> callers;
    for (int c = 0; c < kCallers; ++c) {
        callers.emplace_back([&, c] {
            for (int r = 0; r < kRounds; ++r) {
                if ((c + r) % 2 == 0) {
                    wrong += m->systemCmd("wpa_cli scan", 12) != 3;
                } else {
                    int fd = m->vyrOpen(file.c_str(), O_RDONLY, 0);
                    wrong += fd < 0 || m->vyrClose(fd) != 0;
                }
                ++answered;
            }
            std::lock_guard<std::mutex> lk(lock);
            ++finished;
            changed.notify_all();
        });
    }
    // A client process whose connection goes in the middle of its calls.
    vyrtest::ChildProcess dying;
    ASSERT_TRUE(dying.start({vyrtest::builtProgram("storage_open_client"), file, "100000"}));
    bool done = false;
    {
        // Waited in slices: the host logs every call, and its pipe is read between them.
        std::unique_lock<std::mutex> lk(lock);
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWatchdogMs);
        bool killed = false;
        while (!done && std::chrono::steady_clock::now() < until) {
            done = changed.wait_for(lk, std::chrono::milliseconds(50), [&] { return finished == kCallers; });
            if (!killed) {
                dying.kill(SIGKILL);
                killed = true;
            }
            lk.unlock();
            m_host.output();
            lk.lock();
        }
    }
    dying.wait(10000);
    if (!done) {
        m_host.kill(SIGKILL);  // stuck callers come back with an error
    }
    for (std::thread& t : callers) {
        t.join();
    }
    ASSERT_TRUE(done) << answered.load() << " of " << kCallers * kRounds << " calls answered";
    EXPECT_EQ(kCallers * kRounds, answered.load());
    EXPECT_EQ(0, wrong.load());
}

INSTANTIATE_TEST_SUITE_P(Pools, StorageStressTest, ::testing::Values(1, 2, 4));
// The pool of 16 threads spreads its connections over several lanes of the binder stand-in.
INSTANTIATE_TEST_SUITE_P(ManyLanes, StorageStressTest, ::testing::Values(16));
