// Life cycle and the tuning operation: change detection, re-tunes and the
// library calls each delivery system makes.
#include <cstring>

#include "frontend_fixture.h"
#include "vyrtest/capture.h"

namespace fetest {
namespace {

const S32 kNotInited = static_cast<S32>(0xFF000104);
const S32 kNotOpen = static_cast<S32>(0xFF000906);

using FrontendTuning = FrontendTest;

TEST_F(FrontendTuning, RequestsNeedInitThenAnOpenFrontend) {
    FRONTEND_SCAN_INFO_S req = cableRequest(474000, 6875000, FRONTEND_MOD_QAM64);
    vyrtest::CaptureFd err(2);
    EXPECT_EQ(tune(req), kNotInited);
    FRONTEND_INIT_PARAMS_S init{0};
    ASSERT_EQ(dev->frontend_init(dev, &init), 0);
    EXPECT_EQ(tune(req), kNotOpen);
    EXPECT_NE(err.finish().find("E/vyr_frontend: aml_frontend_start_scan,not open device."),
              std::string::npos);
    EXPECT_EQ(calls("AM_FEND_SetPara"), 0u);
}

TEST_F(FrontendTuning, OpenSubscribesAndCloseUndoesIt) {
    openAs(FRONTEND_FE_CABLE1);
    EXPECT_EQ(vyrsoc::sim::fendSubscribers(0, AM_FEND_EVT_STATUS_CHANGED), 1u);
    EXPECT_EQ(args("AM_FEND_Open"), std::vector<std::string>{"0, -1"});
    EXPECT_TRUE(vyrsoc::sim::fend().get().fendOpen);
    ASSERT_EQ(dev->frontend_close(dev, 0), 0);
    EXPECT_EQ(vyrsoc::sim::fendSubscribers(0, AM_FEND_EVT_STATUS_CHANGED), 0u);
    EXPECT_EQ(args("AM_FEND_SetMode").back(), "0, 4");  // back to analogue before closing
    EXPECT_EQ(calls("AM_FEND_Close"), 1u);
    // A failed library open still counts: requests go on to the library.
    vyrsoc::sim::setResult("AM_FEND_Open", -1);
    FRONTEND_OPEN_PARAMS_S open{0, FRONTEND_FE_CABLE1, FRONTEND_FEC_AUTO};
    ASSERT_EQ(dev->frontend_open(dev, nullptr, &open), 0);
    EXPECT_EQ(tune(cableRequest(474000, 6875000, FRONTEND_MOD_QAM64)), 0);
    EXPECT_EQ(calls("AM_FEND_SetPara"), 1u);
}

TEST_F(FrontendTuning, GetHandleAnswersOnlyForTheOpenedIndex) {
    openAs(FRONTEND_FE_CABLE1);
    HANDLE h = 55;
    EXPECT_EQ(dev->frontend_get_handle(dev, 1, &h), 0);
    EXPECT_EQ(h, 55u);
    EXPECT_EQ(dev->frontend_get_handle(dev, 0, &h), 0);
    EXPECT_EQ(h, 0u);
}

TEST_F(FrontendTuning, SameCableRequestTwiceTouchesNoHardware) {
    openAs(FRONTEND_FE_CABLE1);
    FRONTEND_SCAN_INFO_S req = cableRequest(474000, 6875000, FRONTEND_MOD_QAM64);
    ASSERT_EQ(tune(req), 0);
    dvb_frontend_parameters p = vyrsoc::sim::fend().get().fendPara;
    EXPECT_EQ(p.frequency, 474000000u);
    EXPECT_EQ(p.u.qam.symbol_rate, 6875000u);
    EXPECT_EQ(p.u.qam.modulation, QAM_64);
    EXPECT_EQ(args("AM_FEND_SetMode").back(), "0, 1");
    vyrsoc::sim::clearCalls();
    vyrtest::CaptureFd out(1);
    ASSERT_EQ(tune(req), 0);
    EXPECT_NE(out.finish().find("exit: aml_frontend_start_scan ,needSetFE 0"), std::string::npos);
    EXPECT_TRUE(vyrsoc::sim::calls().empty());
}

TEST_F(FrontendTuning, ModulationChangeAndWorkModeSwitchForceRetune) {
    openAs(FRONTEND_FE_CABLE1);
    FRONTEND_SCAN_INFO_S req = cableRequest(474000, 6875000, FRONTEND_MOD_QAM64);
    ASSERT_EQ(tune(req), 0);
    req.unScanInfo.stCabInfo.enModulation = FRONTEND_MOD_QAM256;
    ASSERT_EQ(tune(req), 0);
    EXPECT_EQ(calls("AM_FEND_SetPara"), 2u);
    ASSERT_EQ(dev->frontend_switch_work_mode(dev, 0, FRONTEND_FE_CABLE1, FRONTEND_SAT_SWITCH_NONE), 0);
    ASSERT_EQ(tune(req), 0);
    EXPECT_EQ(calls("AM_FEND_SetPara"), 3u);
}

TEST_F(FrontendTuning, SynchronousRequestWaitsForLock) {
    openAs(FRONTEND_FE_CABLE1);
    ASSERT_EQ(tune(cableRequest(474000, 6875000, FRONTEND_MOD_QAM64), 1), 0);
    EXPECT_EQ(calls("AM_FEND_Lock"), 1u);
    EXPECT_EQ(calls("AM_FEND_SetPara"), 0u);
}

TEST_F(FrontendTuning, DvbT2SelectsItsSystemAndPlp) {
    openAs(FRONTEND_FE_TERRESTRIAL2);
    ASSERT_EQ(tune(terRequest(FRONTEND_FE_TERRESTRIAL2, 650000, FRONTEND_MOD_QAM64, 1)), 0);
    EXPECT_EQ(args("AM_FEND_SetProp"), (std::vector<std::string>{"0, 17=16", "0, 43=1"}));
    EXPECT_EQ(args("AM_FEND_SetSubSystem"), std::vector<std::string>{"0, 1"});
    // Only the PLP differs: still a re-tune, with the new PLP.
    vyrsoc::sim::clearCalls();
    ASSERT_EQ(tune(terRequest(FRONTEND_FE_TERRESTRIAL2, 650000, FRONTEND_MOD_QAM64, 4)), 0);
    EXPECT_EQ(args("AM_FEND_SetProp"), (std::vector<std::string>{"0, 17=16", "0, 43=4"}));
    EXPECT_EQ(calls("AM_FEND_SetPara"), 1u);
    // Each terrestrial re-tune settles for 200 ms.
    EXPECT_EQ(sleepsMs(), (std::vector<uint64_t>{200, 200}));
}

TEST_F(FrontendTuning, DvbTSetsModeAndSubsystem) {
    openAs(FRONTEND_FE_TERRESTRIAL1);
    ASSERT_EQ(tune(terRequest(FRONTEND_FE_TERRESTRIAL1, 650000, FRONTEND_MOD_QAM16, 0)), 0);
    EXPECT_EQ(args("AM_FEND_SetMode").back(), "0, 2");
    EXPECT_EQ(args("AM_FEND_SetSubSystem"), std::vector<std::string>{"0, 0"});
    EXPECT_EQ(calls("AM_FEND_SetProp"), 0u);
}

TEST_F(FrontendTuning, DtmbAloneIsRefusedButWithTerrestrialTunesAsDtmb) {
    openAs(FRONTEND_FE_DTMB1);
    FRONTEND_SCAN_INFO_S req;
    std::memset(&req, 0, sizeof req);
    req.enFrontendType = FRONTEND_FE_DTMB1;
    req.unScanInfo.stDtmbInfo.u32Freq = 706000;
    {
        vyrtest::CaptureFd out(1);
        EXPECT_EQ(tune(req), -1);
        EXPECT_NE(out.finish().find("not support : aml_frontend_start_scan frontendType = 128"),
                  std::string::npos);
    }
    req.enFrontendType = static_cast<FRONTEND_FE_TYPE_E>(FRONTEND_FE_DTMB1 | FRONTEND_FE_TERRESTRIAL1);
    EXPECT_EQ(tune(req), 0);
    EXPECT_EQ(args("AM_FEND_SetMode").back(), "0, 5");
    EXPECT_EQ(vyrsoc::sim::fend().get().fendPara.frequency, 706000000u);
    req.enFrontendType = FRONTEND_FE_AV;
    EXPECT_EQ(tune(req), -1);
    EXPECT_EQ(dev->frontend_start_scan(dev, 0, nullptr, 0, 0), static_cast<S32>(0xFF000100));
}

TEST_F(FrontendTuning, IsdbtTunesWithAutomaticParameters) {
    openAs(FRONTEND_FE_ISDBT1);
    FRONTEND_SCAN_INFO_S req = terRequest(FRONTEND_FE_ISDBT1, 473143, FRONTEND_MOD_AUTO, 0);
    req.unScanInfo.stTerInfo.enBandWidth = FRONTEND_BANDWIDTH_6_MHZ;
    ASSERT_EQ(tune(req), 0);
    dvb_frontend_parameters p = vyrsoc::sim::fend().get().fendPara;
    EXPECT_EQ(p.frequency, 473143000u);
    EXPECT_EQ(p.u.ofdm.bandwidth, BANDWIDTH_6_MHZ);
    EXPECT_EQ(p.u.ofdm.code_rate_HP, FEC_AUTO);
    EXPECT_EQ(p.u.ofdm.constellation, QAM_AUTO);
    EXPECT_EQ(p.u.ofdm.transmission_mode, TRANSMISSION_MODE_AUTO);
    EXPECT_EQ(p.u.ofdm.guard_interval, GUARD_INTERVAL_AUTO);
    EXPECT_EQ(p.u.ofdm.hierarchy_information, HIERARCHY_AUTO);
}

TEST_F(FrontendTuning, SwitchWorkModeMovesBetweenFrontends) {
    openAs(FRONTEND_FE_CABLE1);
    ASSERT_EQ(dev->frontend_switch_work_mode(dev, 0, FRONTEND_FE_ATV1, FRONTEND_SAT_SWITCH_NONE), 0);
    EXPECT_FALSE(vyrsoc::sim::fend().get().fendOpen);
    EXPECT_TRUE(vyrsoc::sim::fend().get().vlfendOpen);
    ASSERT_EQ(dev->frontend_switch_work_mode(dev, 0, FRONTEND_FE_SATELLITE1, FRONTEND_SAT_SWITCH_NONE), 0);
    EXPECT_TRUE(vyrsoc::sim::fend().get().fendOpen);
    EXPECT_FALSE(vyrsoc::sim::fend().get().vlfendOpen);
    ASSERT_EQ(dev->frontend_switch_work_mode(dev, 0, FRONTEND_FE_AV, FRONTEND_SAT_SWITCH_NONE), 0);
    EXPECT_FALSE(vyrsoc::sim::fend().get().fendOpen);
    // With neither frontend open, requests are refused.
    EXPECT_EQ(tune(cableRequest(474000, 6875000, FRONTEND_MOD_QAM64)), kNotOpen);
}

}  // namespace
}  // namespace fetest
