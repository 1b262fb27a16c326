// Information queries and the type values hosts rely on.
#include <cstring>

#include "frontend_fixture.h"
#include "vyrtest/temp_root.h"

namespace fetest {
namespace {

using FrontendInfo = FrontendTest;

TEST_F(FrontendInfo, ScanInfoCarriesTheDemodulatorsModulation) {
    openAs(FRONTEND_FE_CABLE1);
    ASSERT_EQ(tune(cableRequest(474000, 6875000, FRONTEND_MOD_AUTO)), 0);
    vyrsoc::sim::fend().edit([](vyrsoc::sim::FendState& s) {
        s.reportSet = true;
        s.reported.frequency = 474000000;
        s.reported.u.qam.symbol_rate = 6875000;
        s.reported.u.qam.modulation = QAM_256;
    });
    FRONTEND_SCAN_INFO_S info;
    std::memset(&info, 0xAB, sizeof info);
    ASSERT_EQ(dev->frontend_get_scan_info(dev, 0, &info), 0);
    EXPECT_EQ(info.u16TsIndex, 0);
    EXPECT_EQ(info.enFrontendType, FRONTEND_FE_CABLE1);
    EXPECT_EQ(info.unScanInfo.stCabInfo.u32Freq, 474000u);
    EXPECT_EQ(info.unScanInfo.stCabInfo.enModulation, FRONTEND_MOD_QAM256);

    FRONTEND_CABLE_TUNE_INFO_S tuneInfo{};
    ASSERT_EQ(dev->frontend_get_dvbc_tune_info(dev, 0, &tuneInfo), 0);
    EXPECT_EQ(tuneInfo.u32Frequency, 474000u);
    EXPECT_EQ(tuneInfo.u32SymboRate, 6875000u);
    EXPECT_EQ(tuneInfo.enModulation, FRONTEND_MOD_QAM256);
    EXPECT_EQ(dev->frontend_set_dvbc_auto_symbol_limit(dev, 0, 1000, 7000), 0);
}

TEST_F(FrontendInfo, ScanInfoFollowsTheWorkMode) {
    openAs(FRONTEND_FE_SATELLITE1);
    FRONTEND_SAT_CONFIG_S c = lnbConfig(FRONTEND_LNB_DUAL_FREQUENCY, 9750, 10600, FRONTEND_LNB_22K_AUTO);
    ASSERT_EQ(dev->frontend_sat_config_lnb(dev, 0, &c), 0);
    ASSERT_EQ(tune(satRequest(11778000, 27500, FRONTEND_PLR_VERTICAL)), 0);
    ASSERT_EQ(dev->frontend_switch_work_mode(dev, 0, FRONTEND_FE_CABLE1, FRONTEND_SAT_SWITCH_NONE), 0);
    FRONTEND_CABLE_TUNE_INFO_S tuneInfo{};
    EXPECT_EQ(dev->frontend_get_dvbc_tune_info(dev, 0, &tuneInfo), 0);
    ASSERT_EQ(dev->frontend_switch_work_mode(dev, 0, FRONTEND_FE_SATELLITE2, FRONTEND_SAT_SWITCH_NONE), 0);
    FRONTEND_SCAN_INFO_S info{};
    ASSERT_EQ(dev->frontend_get_scan_info(dev, 0, &info), 0);
    EXPECT_EQ(info.enFrontendType, FRONTEND_FE_SATELLITE2);
    EXPECT_EQ(info.unScanInfo.stSatInfo.u32Freq, 11778000u);
    EXPECT_EQ(info.unScanInfo.stSatInfo.u32Sym, 27500u);
    EXPECT_EQ(dev->frontend_get_dvbc_tune_info(dev, 0, &tuneInfo), static_cast<S32>(0xFF000101));
    EXPECT_EQ(dev->frontend_set_dvbc_auto_symbol_limit(dev, 0, 1000, 7000), static_cast<S32>(0xFF000101));
}

TEST_F(FrontendInfo, PlpCountIsZeroOutsideDvbT2AndClampedFromTheDriver) {
    openAs(FRONTEND_FE_TERRESTRIAL1);
    ASSERT_EQ(tune(terRequest(FRONTEND_FE_TERRESTRIAL1, 650000, FRONTEND_MOD_QAM64, 0)), 0);
    U8 count = 9;
    ASSERT_EQ(dev->frontend_config_tsout(dev, 0, FRONTEND_TSOUT_TER2_GET_PLPNUM, &count), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(calls("AM_FEND_GetProp"), 0u);

    ASSERT_EQ(tune(terRequest(FRONTEND_FE_TERRESTRIAL2, 650000, FRONTEND_MOD_QAM64, 0)), 0);
    vyrsoc::sim::fend().edit([](vyrsoc::sim::FendState& s) {
        s.plpIds = {3, 7};
        s.plpCount = 2;
    });
    ASSERT_EQ(dev->frontend_config_tsout(dev, 0, FRONTEND_TSOUT_TER2_GET_PLPNUM, &count), 0);
    EXPECT_EQ(count, 2);
    // A driver claiming more than the count can carry.
    vyrsoc::sim::fend().edit([](vyrsoc::sim::FendState& s) { s.plpCount = 300; });
    ASSERT_EQ(dev->frontend_config_tsout(dev, 0, FRONTEND_TSOUT_TER2_GET_PLPNUM, &count), 0);
    EXPECT_EQ(count, 255);
    EXPECT_EQ(dev->frontend_config_tsout(dev, 0, FRONTEND_TSOUT_TER2_GET_PLPNUM, nullptr),
              static_cast<S32>(0xFF000100));
}

TEST_F(FrontendInfo, TmccOnRequestForIsdbt) {
    openAs(FRONTEND_FE_ISDBT1);
    ASSERT_EQ(tune(terRequest(FRONTEND_FE_ISDBT1, 473143, FRONTEND_MOD_AUTO, 0)), 0);
    vyrsoc::sim::fend().edit([](vyrsoc::sim::FendState& s) {
        s.tmcc[0] = 1;
        s.tmcc[2] = 1;
    });
    FRONTEND_ISDBT_TMCC_INFO_S tmcc{9, 9, 9, 9};
    ASSERT_EQ(dev->frontend_config_tsout(dev, 0, FRONTEND_TSOUT_ISDBT_GET_TMCC_INFO, &tmcc), 0);
    EXPECT_EQ(tmcc.u8IsdbtSystemId, 1);
    EXPECT_EQ(tmcc.u8EmergencyFlag, 0);
    EXPECT_EQ(tmcc.u8PartialFlag, 1);
}

TEST_F(FrontendInfo, InfoAndCapability) {
    vyrtest::TempRoot root;
    EXPECT_EQ(dev->frontend_get_info(dev, 0, nullptr), -1);
    FRONTEND_INFO_S info;
    std::memset(&info, 0, sizeof info);
    info.u32Generation = 77;
    ASSERT_EQ(dev->frontend_get_info(dev, 0, &info), 0);
    EXPECT_STREQ(info.aszDevName, "/dev/dvb0.frontend0");
    EXPECT_EQ(info.u32CallbackNum, 1u);
    EXPECT_EQ(info.u32SourceId, 2u);
    EXPECT_EQ(info.u32Generation, 77u);
    root.mkdir("/sys/class/cxd2856");
    ASSERT_EQ(dev->frontend_get_info(dev, 0, &info), 0);
    EXPECT_EQ(info.u32SourceId, 0u);

    FRONTEND_CAPABILITY_S cap;
    std::memset(&cap, 0, sizeof cap);
    ASSERT_EQ(dev->frontend_get_capability(dev, &cap), 0);
    EXPECT_EQ(cap.u32TunerNum, 2u);
    EXPECT_EQ(cap.au32FeCurType[0], 4u);
    EXPECT_EQ(cap.au32FeType[0], 311u);
    EXPECT_EQ(cap.tuner_lock_checking_support, 1);
    EXPECT_EQ(cap.cab_search_frequency_step, 500u);
    EXPECT_EQ(dev->frontend_get_capability(dev, nullptr), static_cast<S32>(0xFF000100));
}

TEST(FrontendTypes, ValuesHostsBindTo) {
    EXPECT_EQ(FRONTEND_SPECTRUM_INVERSION_OFF, 1);
    EXPECT_EQ(FRONTEND_SPECTRUM_INVERSION, 2);
    EXPECT_EQ(FRONTEND_SPECTRUM_INVERSION_AUTO, 4);
    EXPECT_EQ(FRONTEND_SPECTRUM_INVERSION_UNK, 8);
    EXPECT_EQ(FRONTEND_SPECTRUM_INVERSION_BUTT, 9);
    EXPECT_EQ(FRONTEND_SAT_SWITCH_NONE, 0);
    EXPECT_EQ(FRONTEND_SAT_SWITCH_2_STATE, 2);
    EXPECT_EQ(FRONTEND_SAT_SWITCH_, 3);
    EXPECT_EQ(FRONTEND_G2_STREAM_TYPE_GCS, 4);
    EXPECT_EQ(FRONTEND_G2_STREAM_TYPE_GFPS, 8);
    EXPECT_EQ(FRONTEND_FE_AV, 4096);
    EXPECT_EQ(FRONTEND_ANTENNA_CMD_BUTT, 19);
    EXPECT_EQ(DMX_ID_BUTT, 24);
    EXPECT_EQ(sizeof(FRONTEND_DEVICE_NAME), 33u);
}

}  // namespace
}  // namespace fetest
