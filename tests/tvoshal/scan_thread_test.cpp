// The unicable scan thread and the event thread against host calls.
#include <atomic>
#include <thread>

#include "frontend_fixture.h"
#include "vyrhost/sleep_seam.h"

namespace fetest {
namespace {

constexpr uint64_t kPollUs = 10000;
constexpr uint32_t kUserBandKHz = 1210000;

class FrontendUnicableScan : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        openAs(FRONTEND_FE_SATELLITE1);
        FRONTEND_SAT_CONFIG_S c = lnbConfig(FRONTEND_LNB_UNICABLE, 9750, 10600, FRONTEND_LNB_22K_OFF);
        c.stSatLnbCfg.u32UNIC_NO = 1;
        c.stSatLnbCfg.u32UNIC_UB = kUserBandKHz / 1000;
        ASSERT_EQ(dev->frontend_sat_config_lnb(dev, 0, &c), 0);
        vyrsoc::sim::clearCalls();
    }
    void TearDown() override {
        m_release.open();
        FrontendTest::TearDown();
    }
    S32 startScan() {
        m_blind = FRONTEND_SAT_BLINDSCAN_PARA_S{};
        m_blind.pfnEVTNotify = blindNotify;
        FRONTEND_SCAN_INFO_S req = satRequest(0, 0, FRONTEND_PLR_VERTICAL);
        req.unScanInfo.stSatInfo.enSearchMod = FRONTEND_SEARCH_MOD_SAT_BLIND_MANUAL;
        req.unScanInfo.stSatInfo.pstBindScanParam = &m_blind;
        return tune(req);
    }
    size_t steps() const { return calls("AM_FEND_Diseqccmd_SetODUChannel"); }
    // Polls of the scan wait until the test lets them go on.
    void holdPolls() {
        vyrhost::setSleepHook([this](uint64_t us) {
            if (us == kPollUs) {
                m_polling.open();
                m_release.wait();
            }
        });
    }

    FRONTEND_SAT_BLINDSCAN_PARA_S m_blind{};
    vyrtest::Gate m_polling;
    vyrtest::Gate m_release;
};

TEST_F(FrontendUnicableScan, LockedTransponderIsReportedWithItsFrequency) {
    // Steps 0 and 1 find nothing; step 2 locks; the test stops the scan at step 3.
    vyrhost::setSleepHook([this](uint64_t us) {
        if (us != kPollUs) {
            return;
        }
        size_t step = steps();
        if (step == 4) {
            dev->frontend_abort(dev, 0);
        } else if (step == 3 && !m_polling.isOpen()) {
            m_polling.open();
            dvb_frontend_event evt{};
            evt.status = FE_HAS_LOCK;
            evt.parameters.frequency = kUserBandKHz;
            for (int i = 0; i < 2; ++i) {  // the scan takes every second event
                vyrsoc::sim::fendEmit(0, AM_FEND_EVT_STATUS_CHANGED, evt);
            }
            vyrsoc::sim::fendFlush();
        }
    });
    ASSERT_EQ(startScan(), 0);
    ASSERT_TRUE(blindCalls().waitFor(
        [](const BlindCall& c) { return c.event == FRONTEND_SAT_BLINDSCAN_EVT_NEWRESULT; }));
    ASSERT_EQ(dev->frontend_close(dev, 0), 0);
    std::vector<BlindCall> got = blindCalls().values();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].event, FRONTEND_SAT_BLINDSCAN_EVT_STATUS);
    EXPECT_EQ(got[1].event, FRONTEND_SAT_BLINDSCAN_EVT_PROGRESS);
    EXPECT_EQ(got[2].event, FRONTEND_SAT_BLINDSCAN_EVT_PROGRESS);
    EXPECT_EQ(got[3].event, FRONTEND_SAT_BLINDSCAN_EVT_NEWRESULT);
    EXPECT_EQ(got[3].data.stResult.u32Freq, 10702000u);
    EXPECT_EQ(got[3].data.stResult.u32Sym, 27500u);
}

TEST_F(FrontendUnicableScan, CloseJoinsARunningScan) {
    holdPolls();
    ASSERT_EQ(startScan(), 0);
    ASSERT_TRUE(m_polling.wait());
    vyrtest::Gate closed;
    std::thread closer([&] {
        dev->frontend_close(dev, 0);
        closed.open();
    });
    m_release.open();
    EXPECT_TRUE(closed.wait());
    closer.join();
    EXPECT_LT(steps(), 220u);
}

// Events of the SoC library's thread against host calls on two threads.
TEST_F(FrontendTest, EventsAgainstHostCallsEndWithoutDeadlock) {
    openAs(FRONTEND_FE_CABLE1);
    std::atomic<bool> done{false};
    std::thread events([&] {
        for (int i = 0; i < 300; ++i) {
            dvb_frontend_event evt{};
            evt.status = static_cast<fe_status_t>(i % 2 ? FE_HAS_LOCK : FE_TIMEDOUT);
            evt.parameters.frequency = 474000000 + (i % 3) * 8000000;
            vyrsoc::sim::fendEmit(0, AM_FEND_EVT_STATUS_CHANGED, evt);
        }
        done = true;
    });
    std::thread host([&] {
        for (int i = 0; i < 100; ++i) {
            FRONTEND_REG_CALLBACK_PARAMS_S p{FRONTEND_REG_LOCKSTATUS_CALLBACK,
                                             reinterpret_cast<void*>(&lockCallback), static_cast<U32>(i), 0};
            dev->frontend_register_callback(dev, 0, &p);
            dev->frontend_config_callback(dev, 0, reinterpret_cast<void*>(&lockCallback),
                                          FRONTEND_CALLBACK_REMOVE);
            FRONTEND_FE_STATUS_E s;
            dev->frontend_get_connect_status(dev, 0, &s);
        }
    });
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(tune(cableRequest(474000 + (i % 3) * 8000, 6875000, FRONTEND_MOD_QAM64)), 0);
        U32 q;
        ASSERT_EQ(dev->frontend_get_signal_quality(dev, 0, &q), 0);
    }
    events.join();
    host.join();
    EXPECT_TRUE(done);
    EXPECT_TRUE(vyrsoc::sim::fendFlush());
    ASSERT_EQ(dev->frontend_close(dev, 0), 0);
    EXPECT_EQ(vyrsoc::sim::fendSubscribers(0, AM_FEND_EVT_STATUS_CHANGED), 0u);
}

}  // namespace
}  // namespace fetest
