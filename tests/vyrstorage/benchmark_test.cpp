// The disk benchmark with the stand-in tool on a tmpfs under the mount root,
// its ticks driven through the framework's timer hooks. The stand-in is held
// at each stage (VYR_IOZONE_STEP), so each tick sees a known report.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "Benchmark.h"
#include "FeedUeventSource.h"
#include "SignalNo.h"
#include "StorageConfig.h"
#include "StorageEventRecorder.h"
#include "StorageManagerService.h"
#include "StorageRequest.h"
#include "StorageSystemInit.h"
#include "StorageTestHooks.h"
#include "TimeOutTimer.h"
#include "TmpfsMount.h"
#include "vyrhost/atomic_file.h"
#include "vyrhost/unique_fd.h"
#include "vyrtest/process.h"
#include "vyrtest/temp_root.h"

namespace {
std::string record(uint8_t status, uint8_t percent, uint32_t speed, uint32_t threads) {
    storage::BenchmarkRecord r = storage::MakeBenchmarkRecord(status, percent, speed, threads);
    return std::string(reinterpret_cast<const char*>(r.data()), r.size());
}

const std::string kGoodReport =
    "\tRun began: now\n\tChildren see throughput for  2 initial writers \t=  24690.00 kB/sec\n"
    "\tAvg throughput per process \t= 11111.00 kB/sec\n"
    "\tChildren see throughput for  2 mixed workload \t=  24691.34 kB/sec\n"
    "\tAvg throughput per process \t\t\t=  12345.67 kB/sec\n\niozone test complete.\n";

// Holds the stand-in at its stages: Step() lets one stage run and waits until its lines are out.
class Stepper {
public:
    Stepper() : m_go(m_dir.dir() + "/go"), m_done(m_dir.dir() + "/done") {
        ok = mkfifo(m_go.c_str(), 0600) == 0 && mkfifo(m_done.c_str(), 0600) == 0;
    }
    std::string env() const { return m_dir.dir(); }
    bool Go() {
        vyrhost::UniqueFd fd(open(m_go.c_str(), O_WRONLY | O_CLOEXEC));
        char c = 1;
        return fd && write(fd.get(), &c, 1) == 1;
    }
    bool Step() {
        if (!Go()) {
            return false;
        }
        vyrhost::UniqueFd fd(open(m_done.c_str(), O_RDONLY | O_CLOEXEC));
        char c;
        return fd && read(fd.get(), &c, 1) == 1;
    }
    bool ok = false;

private:
    vyrtest::TempDir m_dir;
    std::string m_go;
    std::string m_done;
};

class BenchmarkTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0) {
            GTEST_SKIP() << "needs root for tmpfs mounts (CI runs as root)";
        }
        ASSERT_TRUE(m_events.ok);
        ASSERT_TRUE(m_step.ok);
        std::string bin = vyrtest::builtProgram("iozone");
        m_oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
        setenv("PATH", (bin.substr(0, bin.rfind('/')) + ":" + m_oldPath).c_str(), 1);
        setenv("VYR_IOZONE_STEP", m_step.env().c_str(), 1);
        m_disk = std::make_unique<TmpfsMount>(storage::MountRoot() + "/usbbench", "128m");
        ASSERT_TRUE(m_disk->ok()) << m_disk->error();
        ASSERT_EQ(0, vyrhost::makeDirs(m_root.path("/tmp")));
        m_feed = InstallUeventFeed();
        StorageSystemInit();
        ASSERT_TRUE(m_feed->WaitOpened());
    }
    void TearDown() override {
        if (theStorageManagerService.BenchmarkState().Running()) {
            PostRequest(SIG_ID_STORAGE_CANCEL_BENCHMARK);
            Marker();
        }
        setenv("PATH", m_oldPath.c_str(), 1);
        unsetenv("VYR_IOZONE_STEP");
    }
    const TimeOutTimer* Timer() { return &theStorageManagerService.BenchmarkState().Timer(); }
    // Waits until the worker has handled everything posted before.
    void Marker() {
        ++m_markers;
        CKadroMsg marker(SIG_ID_STORAGE_GET_VOLUMES);
        ASSERT_EQ(DONE, theStorageManagerService.SendCmd(&marker));
        ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_GET_STORAGE_VOLUMES, m_markers));
    }
    // One tick, handled.
    void Tick() {
        ASSERT_TRUE(TimeOutServer::instance().FireNow(Timer()));
        Marker();
    }
    std::vector<std::string> Records() {
        std::vector<std::string> out;
        for (const StorageEvent& e : m_events.Of(VYR_TV_EVT_STORAGE_DEV_BENCHMARK)) {
            out.push_back(e.data);
        }
        return out;
    }
    void Start(const std::string& path) {
        ASSERT_TRUE(PostRequest(SIG_ID_STORAGE_BENCHMARK, path));
        Marker();
    }

    vyrtest::TempRoot m_root;
    StorageEventRecorder m_events;
    Stepper m_step;
    HeldSleep m_sleep;
    std::shared_ptr<UeventFeed> m_feed;
    std::unique_ptr<TmpfsMount> m_disk;
    std::string m_oldPath;
    size_t m_markers = 0;
};
}  // namespace

TEST(BenchmarkReport, ResultCodesAndRecords) {
    struct Case {
        const char* what;
        std::string report;
        int code;
        uint32_t speed;
    } cases[] = {
        {"measured", kGoodReport, 0, 12345},
        {"empty", "", 17, 0},
        {"no mixed workload", "Avg throughput per process = 1.0\n", 18, 0},
        {"no average after it", "Avg throughput per process = 1.0\nmixed workload = 2.0\n", 19, 0},
        {"no equals sign", "mixed workload\nAvg throughput per process\n", 20, 0},
        {"no dot", "mixed workload\nAvg throughput per process = 12345 kB\n", 21, 0},
        {"dot right after", "mixed workload\nAvg throughput per process =.5\n", 21, 0},
        {"eleven characters", "mixed workload\nAvg throughput per process =12345678901.5\n", 21, 0},
        {"ten characters", "mixed workload\nAvg throughput per process = 123456789.5\n", 0, 123456789},
        {"past 1999 bytes", std::string(1990, ' ') + "mixed workload Avg throughput per process = 1.0", 18,
         0},
    };
    for (const Case& c : cases) {
        uint32_t w = 0, r = 0;
        EXPECT_EQ(c.code, storage::ParseBenchmarkResult(c.report, &w, &r)) << c.what;
        EXPECT_EQ(c.speed, w) << c.what;
        EXPECT_EQ(c.speed, r) << c.what;
    }
    EXPECT_EQ(std::string("\x00\x64\x00\x00\x30\x39\x00\x00\x00\x02", 10), record(0, 100, 12345, 2));

    uint32_t threads = 0;
    auto pvr = storage::BenchmarkCommand("/r/mnt/pvr/shared/sdb1", &threads);
    EXPECT_EQ(2u, threads);
    EXPECT_EQ((std::vector<std::string>{"iozone", "-t", "2", "-s", "30m", "-r", "16m", "-i", "0", "-i", "8",
                                        "-+p", "50", "-+n", "-F", "/r/mnt/pvr/shared/sdb1/iozone1.tmp",
                                        "/r/mnt/pvr/shared/sdb1/iozone2.tmp"}),
              pvr);
    auto other = storage::BenchmarkCommand("/media/disk", &threads);
    EXPECT_EQ(3u, threads);
    EXPECT_EQ("3", other[2]);
    EXPECT_EQ("33", other[12]);
    EXPECT_EQ("/media/disk/iozone3.tmp", other.back());
}

TEST_F(BenchmarkTest, ProgressMovesOneStagePerTickAndTheResultFollows) {
    Start(m_disk->dir());
    EXPECT_EQ(2000u, TimeOutServer::instance().PendingMs(Timer()));
    std::vector<std::string> expected;
    for (uint8_t percent : {1, 50, 75, 100}) {
        ASSERT_TRUE(m_step.Step());
        Tick();
        expected.push_back(record(8, percent, 0, 0));
        EXPECT_EQ(expected, Records()) << int(percent);
        // Re-armed with 4 s until the run is complete.
        EXPECT_EQ(percent < 100 ? 4000u : 0u, TimeOutServer::instance().PendingMs(Timer())) << int(percent);
    }
    // The measurement the report shows is what the final record carries.
    ASSERT_EQ(0, vyrhost::writeFileAtomic(storage::BenchmarkReportPath(), kGoodReport, 0644));
    ASSERT_TRUE(m_step.Go());
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_DEV_BENCHMARK, 6));
    expected.push_back(record(8, 100, 0, 0));
    expected.push_back(record(0, 100, 12345, 2));
    EXPECT_EQ(expected, Records());
}

TEST_F(BenchmarkTest, TheTickAfterTheLastCancels) {
    Start(m_disk->dir());
    ASSERT_TRUE(m_step.Step());  // "Run began:": every tick re-arms
    for (uint32_t i = 0; i < storage::kBenchMaxTicks; ++i) {
        Tick();
    }
    EXPECT_EQ(std::vector<std::string>{record(8, 1, 0, 0)}, Records());
    EXPECT_TRUE(theStorageManagerService.BenchmarkState().Running());
    Tick();
    EXPECT_EQ((std::vector<std::string>{record(8, 1, 0, 0), record(1, 100, 0, 3)}), Records());
    EXPECT_FALSE(theStorageManagerService.BenchmarkState().Running());
}

TEST_F(BenchmarkTest, CancelEndsOnlyTheServicesOwnChild) {
    // Another program of the same name, held at its first stage too.
    Stepper otherStep;
    ASSERT_TRUE(otherStep.ok);
    vyrtest::ChildProcess other;
    ASSERT_TRUE(other.start({"iozone", "-t", "1", "-s", "1m", "-r", "1m", "-i", "0", "-i", "8", "-+p", "50",
                             "-+n", "-F", m_disk->dir() + "/other.tmp"},
                            {"VYR_IOZONE_STEP=" + otherStep.env()}));
    ASSERT_EQ(0, vyrhost::writeFileAtomic(m_disk->dir() + "/iozone1.tmp", "x", 0644));
    ASSERT_EQ(0, vyrhost::writeFileAtomic(m_disk->dir() + "/keep.tmp", "x", 0644));

    PostRequest(SIG_ID_STORAGE_CANCEL_BENCHMARK);  // no run: the record all the same
    Start(m_disk->dir());
    Start(m_disk->dir());  // a second start while it runs: refused, the run goes on
    EXPECT_TRUE(theStorageManagerService.BenchmarkState().Running());
    PostRequest(SIG_ID_STORAGE_CANCEL_BENCHMARK);
    Marker();
    EXPECT_EQ((std::vector<std::string>{record(1, 100, 0, 3), std::string("\x01", 1) + std::string(11, '\0'),
                                        record(1, 100, 0, 3)}),
              Records());
    EXPECT_FALSE(theStorageManagerService.BenchmarkState().Running());
    EXPECT_TRUE(other.running());
    struct stat st;
    EXPECT_NE(0, stat((m_disk->dir() + "/iozone1.tmp").c_str(), &st));
    EXPECT_EQ(0, stat((m_disk->dir() + "/keep.tmp").c_str(), &st));
    EXPECT_EQ(0u, TimeOutServer::instance().PendingMs(Timer()));
}

TEST_F(BenchmarkTest, CancelRemovesToolFilesOnlyBeneathTheRoots) {
    std::string sub = m_disk->dir() + "/sub";
    ASSERT_EQ(0, vyrhost::makeDirs(sub));
    std::string outside = m_root.mkdir("/outside");
    ASSERT_EQ(0, vyrhost::writeFileAtomic(outside + "/iozone1.tmp", "keep", 0644));
    Start(sub);
    EXPECT_TRUE(theStorageManagerService.BenchmarkState().Running());
    // The folder swapped for a link out of the roots while the run goes on.
    ASSERT_EQ(0, rename(sub.c_str(), (sub + ".old").c_str()));
    ASSERT_EQ(0, symlink(outside.c_str(), sub.c_str()));
    PostRequest(SIG_ID_STORAGE_CANCEL_BENCHMARK);
    Marker();
    EXPECT_FALSE(theStorageManagerService.BenchmarkState().Running());
    EXPECT_EQ("keep", m_root.read("/outside/iozone1.tmp"));
}

// The tool opens its files by name: the folder swapped for a link out of the roots once the run
// has begun must not take its writes outside.
TEST_F(BenchmarkTest, TheToolWritesOnlyInTheFolderResolvedAtTheStart) {
    std::string sub = m_disk->dir() + "/sub";
    ASSERT_EQ(0, vyrhost::makeDirs(sub));
    std::string outside = m_root.mkdir("/outside");
    Start(sub);
    ASSERT_TRUE(m_step.Step());  // begun
    ASSERT_EQ(0, rename(sub.c_str(), (sub + ".old").c_str()));
    ASSERT_EQ(0, symlink(outside.c_str(), sub.c_str()));
    ASSERT_TRUE(m_step.Step());  // the writers
    struct stat st;
    for (const char* f : {"/iozone1.tmp", "/iozone2.tmp"}) {  // two files under ".../pvr/..."
        EXPECT_NE(0, lstat((outside + f).c_str(), &st)) << f;
        EXPECT_EQ(0, lstat((sub + ".old" + f).c_str(), &st)) << f;
    }
}

TEST_F(BenchmarkTest, PathsOutsideTheRootsGetTheNoPathRecord) {
    Start(m_root.mkdir("/elsewhere"));
    Start("");
    EXPECT_EQ((std::vector<std::string>{record(2, 0, 0, 0), record(2, 0, 0, 0)}), Records());
    EXPECT_FALSE(theStorageManagerService.BenchmarkState().Running());
}
