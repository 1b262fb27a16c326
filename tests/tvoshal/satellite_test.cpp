// Satellite reception: intermediate frequencies, tone and power, DiSEqC
// messages and the antenna commands.
#include "frontend_fixture.h"
#include "vyrtest/capture.h"

namespace fetest {
namespace {

const S32 kNotSupported = static_cast<S32>(0xFF000101);

class FrontendSatellite : public FrontendTest {
protected:
    void configure(const FRONTEND_SAT_CONFIG_S& c) {
        ASSERT_EQ(dev->frontend_sat_config_lnb(dev, 0, &c), 0);
        vyrsoc::sim::clearCalls();
        m_sleepsUs.clear();
    }
    S32 antenna(FRONTEND_ANTENNA_CMD_TYPE_E cmd, void* p) {
        return dev->frontend_sat_config_antenna(dev, 0, cmd, p);
    }
    std::vector<std::string> diseqc() const { return args("AM_FEND_DiseqcSendMasterCmd"); }
};

struct IfCase {
    const char* what;
    FRONTEND_LNB_TYPE_E type;
    U32 lowLO, highLO;
    U32 kHz;
    FRONTEND_POLARIZATION_E polar;
    S32 result;
    uint32_t tunedKHz;  // 0: nothing applied
    const char* tone;   // tone call the request makes, or "" for none
};

TEST_F(FrontendSatellite, IntermediateFrequencyAndTonePerLnb) {
    const IfCase cases[] = {
        {"dual, high band", FRONTEND_LNB_DUAL_FREQUENCY, 9750, 10600, 11778000, FRONTEND_PLR_HORIZONTAL, 0,
         1178000, "0, 0"},
        {"single, low band", FRONTEND_LNB_SINGLE_FREQUENCY, 9750, 9750, 11778000, FRONTEND_PLR_HORIZONTAL, 0,
         2028000, "0, 1"},
        {"single, above the window", FRONTEND_LNB_SINGLE_FREQUENCY, 9750, 9750, 12200000,
         FRONTEND_PLR_HORIZONTAL, kNotSupported, 0, ""},
        {"C band vertical", FRONTEND_LNB_DUAL_FREQUENCY, 5150, 5750, 3700000, FRONTEND_PLR_VERTICAL, 0,
         2050000, ""},
        {"C band, no polarisation", FRONTEND_LNB_DUAL_FREQUENCY, 5150, 5750, 3700000, FRONTEND_PLR_AUTO,
         kNotSupported, 0, ""},
        {"JESS", FRONTEND_LNB_JESS, 9750, 10600, 11778000, FRONTEND_PLR_HORIZONTAL, kNotSupported, 0, ""},
    };
    openAs(FRONTEND_FE_SATELLITE1);
    for (const IfCase& c : cases) {
        SCOPED_TRACE(c.what);
        configure(lnbConfig(c.type, c.lowLO, c.highLO, FRONTEND_LNB_22K_AUTO));
        vyrtest::CaptureFd err(2);
        EXPECT_EQ(tune(satRequest(c.kHz, 27500, c.polar)), c.result);
        std::string errors = err.finish();
        if (c.tunedKHz != 0) {
            ASSERT_EQ(calls("AM_FEND_SetPara"), 1u);
            dvb_frontend_parameters p = vyrsoc::sim::fend().get().fendPara;
            EXPECT_EQ(p.frequency, c.tunedKHz);
            EXPECT_EQ(p.u.qpsk.symbol_rate, 27500000u);
            EXPECT_EQ(p.u.qpsk.fec_inner, FEC_AUTO);
            EXPECT_EQ(p.inversion, INVERSION_AUTO);
        } else {
            EXPECT_EQ(calls("AM_FEND_SetPara"), 0u);
        }
        if (c.result == kNotSupported && c.type != FRONTEND_LNB_JESS) {
            EXPECT_NE(errors.find("aml_fe_sat_request sat error!"), std::string::npos);
        }
        std::vector<std::string> tones = args("AM_FEND_SetTone");
        EXPECT_EQ(tones, *c.tone ? std::vector<std::string>{c.tone} : std::vector<std::string>{});
    }
}

TEST_F(FrontendSatellite, ConfigurationSendsPowerToneAndSwitch) {
    openAs(FRONTEND_FE_SATELLITE1);
    FRONTEND_SAT_CONFIG_S c = lnbConfig(FRONTEND_LNB_DUAL_FREQUENCY, 9750, 10600, FRONTEND_LNB_22K_ON);
    c.stFacilityCfg.enPolar = FRONTEND_PLR_HORIZONTAL;
    c.stFacilityCfg.enDiSEqCLevel = FRONTEND_DISEQC_VER_1_0;
    c.stFacilityCfg.enPort4 = FRONTEND_DISEQC_SWITCH_PORT_3;
    vyrsoc::sim::clearCalls();
    ASSERT_EQ(dev->frontend_sat_config_lnb(dev, 0, &c), 0);
    EXPECT_EQ(args("AM_FEND_SetMode"), std::vector<std::string>{"0, 0"});
    EXPECT_EQ(args("AM_FEND_SetVoltage"), std::vector<std::string>{"0, 1"});  // 18 V for horizontal
    EXPECT_EQ(args("AM_FEND_SetTone"), std::vector<std::string>{"0, 0"});
    EXPECT_EQ(diseqc(), std::vector<std::string>{"0, e0 10 38 fb"});
    // Powering up from "off" would take 80 ms; from the initial state 40, then 40 per message.
    EXPECT_EQ(sleepsMs(), (std::vector<uint64_t>{40, 40}));

    c.stFacilityCfg.enDiSEqCLevel = FRONTEND_DISEQC_VER_1_1;
    c.stFacilityCfg.enPort4 = FRONTEND_DISEQC_SWITCH_PORT_12;
    vyrsoc::sim::clearCalls();
    ASSERT_EQ(dev->frontend_sat_config_lnb(dev, 0, &c), 0);
    EXPECT_EQ(diseqc(), std::vector<std::string>{"0, e0 10 39 fb"});

    c.stFacilityCfg.enDiSEqCLevel = FRONTEND_DISEQC_VER_NONE;
    c.stFacilityCfg.enToneBurst = FRONTEND_SWITCH_TONEBURST_1;
    vyrsoc::sim::clearCalls();
    ASSERT_EQ(dev->frontend_sat_config_lnb(dev, 0, &c), 0);
    EXPECT_TRUE(diseqc().empty());
    EXPECT_EQ(args("AM_FEND_DiseqcSendBurst"), std::vector<std::string>{"0, 1"});

    EXPECT_EQ(dev->frontend_sat_config_lnb(dev, 0, nullptr), static_cast<S32>(0xFF000100));
    EXPECT_EQ(dev->frontend_sat_init_lnb(dev, 0, nullptr), static_cast<S32>(0xFF000100));
}

TEST_F(FrontendSatellite, PowerUpFromOffSettlesLonger) {
    openAs(FRONTEND_FE_SATELLITE1);
    configure(lnbConfig(FRONTEND_LNB_SINGLE_FREQUENCY, 9750, 9750, FRONTEND_LNB_22K_OFF));
    FRONTEND_LNB_POWER_E off = FRONTEND_LNB_POWER_OFF;
    FRONTEND_LNB_POWER_E on = FRONTEND_LNB_POWER_ON;
    EXPECT_EQ(antenna(FRONTEND_SET_LNB_POWER, &off), 0);
    EXPECT_EQ(antenna(FRONTEND_SET_LNB_POWER, &on), 0);
    EXPECT_EQ(args("AM_FEND_SetVoltage"),
              (std::vector<std::string>{"0, 2", "0, 0"}));  // off, then 13 V (vertical)
    EXPECT_EQ(sleepsMs(), (std::vector<uint64_t>{40, 80}));
}

TEST_F(FrontendSatellite, MotorContinuousDriveIsSentOncePerCommandChange) {
    openAs(FRONTEND_FE_SATELLITE1);
    configure(lnbConfig(FRONTEND_LNB_SINGLE_FREQUENCY, 9750, 9750, FRONTEND_LNB_22K_OFF));
    FRONTEND_MOTOR_MOVE_S move{FRONTEND_DISEQC_VER_1_2, FRONTEND_MOTOR_MOVE_DIR_WEST, 0};
    FRONTEND_MOTOR_POSITION_S any{FRONTEND_DISEQC_VER_1_2, 0};
    EXPECT_EQ(antenna(FRONTEND_MOTOR_MOVE, &move), 0);
    EXPECT_EQ(antenna(FRONTEND_MOTOR_MOVE, &move), kNotSupported);  // nothing sent
    EXPECT_EQ(diseqc(), std::vector<std::string>{"0, e0 31 69 00"});
    EXPECT_EQ(antenna(FRONTEND_MOTOR_STOP, &any), 0);
    EXPECT_EQ(antenna(FRONTEND_MOTOR_MOVE, &move), 0);
    EXPECT_EQ(diseqc(), (std::vector<std::string>{"0, e0 31 69 00", "0, e0 31 69 00"}));
    EXPECT_EQ(calls("AM_FEND_Diseqccmd_SetPositionerHalt"), 1u);
    // Stepped moves always go out.
    move.enDir = FRONTEND_MOTOR_MOVE_DIR_EAST;
    move.u32RunningSteps = 0x105;
    EXPECT_EQ(antenna(FRONTEND_MOTOR_MOVE, &move), 0);
    EXPECT_EQ(diseqc().back(), "0, e0 31 68 05");
    EXPECT_EQ(antenna(FRONTEND_MOTOR_RECALCULATE, &any), 0);
    EXPECT_EQ(diseqc().back(), "0, e0 31 6b 00");
    // A failed send answers the library's DiSEqC error.
    vyrsoc::sim::queueResult("AM_FEND_DiseqcSendMasterCmd", -1);
    EXPECT_EQ(antenna(FRONTEND_MOTOR_MOVE, &move), 0x1A000000);
}

TEST_F(FrontendSatellite, AntennaCommandsReachTheLibrary) {
    openAs(FRONTEND_FE_SATELLITE1);
    configure(lnbConfig(FRONTEND_LNB_SINGLE_FREQUENCY, 9750, 9750, FRONTEND_LNB_22K_OFF));
    FRONTEND_COORDINATE_S where{12, 48};
    EXPECT_EQ(antenna(FRONTEND_MOTOR_SET_COORDINATE, &where), kNotSupported);  // stored all the same
    FRONTEND_MOTOR_USALS_ANGULAR_S angular{FRONTEND_DISEQC_VER_1_2, 19};
    EXPECT_EQ(antenna(FRONTEND_MOTOR_GOTO_ANGULAR, &angular), 0);
    EXPECT_EQ(args("AM_FEND_Diseqccmd_GotoxxAngularPositioner"), std::vector<std::string>{"0, 12, 48, 19"});
    FRONTEND_MOTOR_POSITION_S pos{FRONTEND_DISEQC_VER_1_2, 0x207};
    EXPECT_EQ(antenna(FRONTEND_MOTOR_STORE_POSITION, &pos), 0);
    EXPECT_EQ(antenna(FRONTEND_MOTOR_GOTO_POSITION, &pos), 0);
    EXPECT_EQ(args("AM_FEND_Diseqccmd_StorePosition"), std::vector<std::string>{"0, 7"});
    EXPECT_EQ(args("AM_FEND_Diseqccmd_GotoPositioner"), std::vector<std::string>{"0, 7"});
    FRONTEND_MOTOR_LIMIT_S limit{FRONTEND_DISEQC_VER_1_2, FRONTEND_MOTOR_LIMIT_WEST};
    EXPECT_EQ(antenna(FRONTEND_MOTOR_LIMIT, &limit), 0);
    EXPECT_EQ(calls("AM_FEND_Diseqccmd_SetPositionerWLimit"), 1u);
    FRONTEND_DISEQC_SWITCH4PORT_S port4{FRONTEND_DISEQC_VER_1_0, FRONTEND_DISEQC_SWITCH_PORT_2,
                                        FRONTEND_PLR_VERTICAL, FRONTEND_LNB_22K_OFF};
    EXPECT_EQ(antenna(FRONTEND_DISEQC_SWITCH_4PORT, &port4), 0);
    EXPECT_EQ(args("AM_FEND_Diseqccmd_SetLNBPort4"), std::vector<std::string>{"0, 1, 0, 0"});
    FRONTEND_SWITCH_22K_E on = FRONTEND_SWITCH_22K_ON;
    EXPECT_EQ(antenna(FRONTEND_SET_SWITCH_22K, &on), 0);
    EXPECT_EQ(args("AM_FEND_SetTone"), std::vector<std::string>{"0, 0"});
    FRONTEND_MOTOR_CALC_ANGULAR_S calc{1, 2};
    EXPECT_EQ(antenna(FRONTEND_MOTOR_CALC_ANGULAR, &calc), kNotSupported);
    EXPECT_EQ(antenna(FRONTEND_UNICABLE_SCAN_USERBANDS, &calc), kNotSupported);
    EXPECT_EQ(antenna(FRONTEND_MOTOR_STOP, nullptr), static_cast<S32>(0xFF000100));
}

TEST_F(FrontendSatellite, UnicableRequestSelectsTheUserBand) {
    openAs(FRONTEND_FE_SATELLITE1);
    FRONTEND_SAT_CONFIG_S c = lnbConfig(FRONTEND_LNB_UNICABLE, 9750, 10600, FRONTEND_LNB_22K_ON);
    c.stSatLnbCfg.u32UNIC_NO = 0x102;
    c.stSatLnbCfg.u32UNIC_UB = 1210;
    c.stSatLnbCfg.enUNIC_SatPos = FRONTEND_UNICABLE_SATPOSN_B;
    c.stFacilityCfg.enPolar = FRONTEND_PLR_HORIZONTAL;
    configure(c);
    ASSERT_EQ(tune(satRequest(11778000, 27500, FRONTEND_PLR_HORIZONTAL)), 0);
    // Bank 4 (position B) + 2 (horizontal) + 1 (high band).
    EXPECT_EQ(args("AM_FEND_Diseqccmd_SetODUChannel"),
              std::vector<std::string>{"0, 2, 7, 11778000, 10600000, 1210000"});
    EXPECT_EQ(vyrsoc::sim::fend().get().fendPara.frequency, 1210000u);
}

TEST_F(FrontendSatellite, BlindScanReportsThroughTheNotifier) {
    openAs(FRONTEND_FE_SATELLITE1);
    configure(lnbConfig(FRONTEND_LNB_DUAL_FREQUENCY, 9750, 10600, FRONTEND_LNB_22K_ON));
    FRONTEND_SCAN_INFO_S req = satRequest(0, 0, FRONTEND_PLR_VERTICAL);
    req.unScanInfo.stSatInfo.enSearchMod = FRONTEND_SEARCH_MOD_SAT_BLIND_MANUAL;
    EXPECT_EQ(tune(req), static_cast<S32>(0xFF000100));  // no parameter block
    FRONTEND_SAT_BLINDSCAN_PARA_S blind{};
    blind.u32StartFreq = 950;
    blind.u32StopFreq = 2150;
    blind.pfnEVTNotify = blindNotify;
    req.unScanInfo.stSatInfo.pstBindScanParam = &blind;
    ASSERT_EQ(tune(req), 0);
    EXPECT_EQ(args("AM_FEND_BlindScan"), std::vector<std::string>{"0, 950000000, 2150000000"});
    EXPECT_EQ(calls("AM_FEND_SetPara"), 0u);

    AM_FEND_BlindEvent_t evt{};
    evt.type = AM_FEND_BLIND_UPDATEPROCESS;
    evt.process = 40;
    ASSERT_TRUE(vyrsoc::sim::fendBlindReport(evt));
    evt.type = AM_FEND_BLIND_UPDATETP;
    evt.parameters.frequency = 1178000;
    evt.parameters.u.qpsk.symbol_rate = 27500000;
    ASSERT_TRUE(vyrsoc::sim::fendBlindReport(evt));
    evt.parameters.frequency = 2200000;  // outside the window: not reported
    ASSERT_TRUE(vyrsoc::sim::fendBlindReport(evt));
    std::vector<BlindCall> got = blindCalls().values();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].event, FRONTEND_SAT_BLINDSCAN_EVT_PROGRESS);
    EXPECT_EQ(got[0].data.u16ProgressPercent, 40);
    EXPECT_EQ(got[1].event, FRONTEND_SAT_BLINDSCAN_EVT_NEWRESULT);
    EXPECT_EQ(got[1].data.stResult.u32Freq, 11778000u);  // back on the high LO
    EXPECT_EQ(got[1].data.stResult.u32Sym, 27500u);
    ASSERT_EQ(dev->frontend_abort(dev, 0), 0);
    EXPECT_EQ(calls("AM_FEND_BlindExit"), 1u);
}

}  // namespace
}  // namespace fetest
