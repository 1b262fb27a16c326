// The life of the module's threads on every path: a process that ends with a
// unicable scan running, racing scan requests, abort (also from the scan's own
// notify) and a monitor started before init.
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "frontend_fixture.h"
#include "vyrhost/atomic_file.h"
#include "vyrhost/sleep_seam.h"

namespace fetest {
namespace {

constexpr uint64_t kPollUs = 10000;
constexpr uint64_t kTerrestrialSettleUs = 200000;

pid_t threadId() {
    return static_cast<pid_t>(syscall(SYS_gettid));
}

// Waits until thread `tid` of this process sleeps in a wait (or has ended).
bool sleepsOrEnded(pid_t tid) {
    const std::string stat = "/proc/self/task/" + std::to_string(tid) + "/stat";
    for (long long end = vyrtest::nowMs() + vyrtest::kWaitMs; vyrtest::nowMs() < end;) {
        std::string text;
        if (!vyrhost::readFile(stat, &text)) {
            return true;
        }
        size_t paren = text.rfind(") ");
        char state = paren != std::string::npos && paren + 2 < text.size() ? text[paren + 2] : '?';
        if (state == 'S' || state == 'Z' || state == 'X') {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

class UnicableThread : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        openAs(FRONTEND_FE_SATELLITE1);
        FRONTEND_SAT_CONFIG_S c = lnbConfig(FRONTEND_LNB_UNICABLE, 9750, 10600, FRONTEND_LNB_22K_OFF);
        c.stSatLnbCfg.u32UNIC_NO = 1;
        c.stSatLnbCfg.u32UNIC_UB = 1210;
        ASSERT_EQ(dev->frontend_sat_config_lnb(dev, 0, &c), 0);
        vyrsoc::sim::clearCalls();
        m_blind.pfnEVTNotify = blindNotify;
        m_request = satRequest(0, 0, FRONTEND_PLR_VERTICAL);
        m_request.unScanInfo.stSatInfo.enSearchMod = FRONTEND_SEARCH_MOD_SAT_BLIND_MANUAL;
        m_request.unScanInfo.stSatInfo.pstBindScanParam = &m_blind;
    }
    void TearDown() override {
        m_release.open();
        FrontendTest::TearDown();
    }
    S32 startScan() { return tune(m_request); }
    static bool finished(const BlindCall& c) {
        return c.event == FRONTEND_SAT_BLINDSCAN_EVT_PROGRESS && c.data.u16ProgressPercent == 100;
    }

    FRONTEND_SAT_BLINDSCAN_PARA_S m_blind{};
    FRONTEND_SCAN_INFO_S m_request{};
    vyrtest::Gate m_polling;
    vyrtest::Gate m_release;
};

// The module's unload at exit stops and joins the scan: no std::terminate.
TEST_F(UnicableThread, ProcessEndingWithoutTermWhileAScanRunsExitsZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            vyrhost::setSleepHook([this](uint64_t us) {
                if (us == kPollUs) {
                    m_polling.open();
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            });
            if (startScan() == 0 && m_polling.wait()) {
                std::exit(0);
            }
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

// Both requests wait behind a tune that holds the state lock; the second
// replaces the first's scan instead of assigning over a running thread.
TEST_F(UnicableThread, TwoRacingRequestsReplaceTheScanWithoutTerminating) {
    vyrtest::Gate holding;
    vyrhost::setSleepHook([&](uint64_t us) {
        if (us == kTerrestrialSettleUs) {
            holding.open();
            m_release.wait();
        } else if (us == kPollUs) {
            m_polling.open();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // a scan outlives the requests
        }
    });
    std::thread holder([this] { tune(terRequest(FRONTEND_FE_TERRESTRIAL1, 474000, FRONTEND_MOD_QAM64, 0)); });
    ASSERT_TRUE(holding.wait());
    std::atomic<pid_t> tids[2] = {{0}, {0}};
    std::atomic<S32> results[2] = {{-1}, {-1}};
    std::thread requests[2];
    for (int i = 0; i < 2; ++i) {
        requests[i] = std::thread([&, i] {
            tids[i] = threadId();
            results[i] = startScan();
        });
    }
    for (auto& tid : tids) {
        while (tid == 0) {
            std::this_thread::yield();
        }
        EXPECT_TRUE(sleepsOrEnded(tid));
    }
    m_release.open();
    holder.join();
    for (std::thread& t : requests) {
        t.join();
    }
    EXPECT_EQ(results[0], 0);
    EXPECT_EQ(results[1], 0);
    ASSERT_TRUE(m_polling.wait()) << "a scan runs";
    ASSERT_EQ(dev->frontend_close(dev, 0), 0);  // joins it
    size_t starts = 0;
    for (const BlindCall& c : blindCalls().values()) {
        starts += c.event == FRONTEND_SAT_BLINDSCAN_EVT_STATUS ? 1 : 0;
        EXPECT_FALSE(finished(c)) << "stopped by the second request or the close";
    }
    EXPECT_GE(starts, 1u);
    EXPECT_LE(starts, 2u);
}

// Abort stops the scan at its next poll and returns once the scan is over:
// it never runs on behind the caller, and sends nothing after the stop.
TEST_F(UnicableThread, AbortStopsTheScanAtItsNextPollAndJoinsIt) {
    std::atomic<bool> abortReturned{false};
    std::atomic<bool> ranOnAfterAbort{false};
    vyrhost::setSleepHook([&](uint64_t us) {
        if (us == kPollUs) {
            m_polling.open();
            m_release.wait();
            if (abortReturned) {
                ranOnAfterAbort = true;
            }
        }
    });
    ASSERT_EQ(startScan(), 0);
    ASSERT_TRUE(m_polling.wait());
    std::atomic<bool> aborting{false};
    std::atomic<pid_t> tid{0};
    std::thread aborter([&] {
        tid = threadId();
        aborting = true;
        dev->frontend_abort(dev, 0);
        abortReturned = true;
    });
    while (!aborting) {
        std::this_thread::yield();
    }
    EXPECT_TRUE(sleepsOrEnded(tid));
    m_release.open();
    aborter.join();
    EXPECT_FALSE(ranOnAfterAbort) << "abort returned while the scan still ran";
    EXPECT_EQ(calls("AM_FEND_BlindExit"), 0u) << "the SoC library's scan is not the one running";
    ASSERT_EQ(calls("AM_FEND_Diseqccmd_SetODUChannel"), 1u);
    EXPECT_EQ(args("AM_FEND_Diseqccmd_SetODUChannel")[0], "0, 1, 0, 10700000, 9750000, 1210000");
    std::vector<BlindCall> got = blindCalls().values();
    ASSERT_EQ(got.size(), 1u) << "the start, nothing after the stop";
    EXPECT_EQ(got[0].event, FRONTEND_SAT_BLINDSCAN_EVT_STATUS);
}

// A host that aborts from the scan's own notify ends the scan; the thread
// does not join itself.
TEST_F(UnicableThread, AbortFromTheScansNotifyEndsIt) {
    static FRONTEND_DEVICE_S* s_dev;
    s_dev = dev;
    m_blind.pfnEVTNotify = [](HANDLE h, FRONTEND_SAT_BLINDSCAN_EVT_E evt,
                              FRONTEND_SAT_BLINDSCAN_NOTIFY_U* data) {
        blindNotify(h, evt, data);
        s_dev->frontend_abort(s_dev, 0);
    };
    ASSERT_EQ(startScan(), 0);
    ASSERT_TRUE(blindCalls().waitCount(1));
    ASSERT_EQ(dev->frontend_close(dev, 0), 0);
    EXPECT_EQ(calls("AM_FEND_Diseqccmd_SetODUChannel"), 1u);
    EXPECT_EQ(blindCalls().size(), 1u);
}

// Open before init starts the monitor; its timed wait is a wait (no spinning),
// and a later init leaves the condition it waits on alone.
TEST_F(FrontendTest, MonitorStartedBeforeInitWaitsAndStopsAfterALaterInit) {
    FRONTEND_OPEN_PARAMS_S open{};
    open.enFeType = FRONTEND_FE_CABLE1;
    HANDLE handle = 0;
    const size_t before = vyrsoc::sim::fendTimeoutQueries();
    ASSERT_EQ(dev->frontend_open(dev, &handle, &open), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // One round per 100 ms waited; a spinning monitor makes thousands.
    EXPECT_LT(vyrsoc::sim::fendTimeoutQueries() - before, 30u);
    FRONTEND_INIT_PARAMS_S init{0};
    ASSERT_EQ(dev->frontend_init(dev, &init), 0);
    ASSERT_EQ(dev->frontend_open(dev, &handle, &open), 0);
    ASSERT_EQ(dev->frontend_close(dev, 0), 0);  // joins the monitor
}

}  // namespace
}  // namespace fetest
