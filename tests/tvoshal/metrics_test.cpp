// Signal metrics: the raw readings of the simulated demodulator through the
// module's calibration tables.
#include "frontend_fixture.h"
#include "vyrtest/temp_root.h"

namespace fetest {
namespace {

class FrontendMetrics : public FrontendTest {
protected:
    void tunedAs(const FRONTEND_SCAN_INFO_S& req) {
        openAs(static_cast<FRONTEND_FE_TYPE_E>(req.enFrontendType));
        ASSERT_EQ(tune(req), 0);
    }
    void locked(uint32_t frequency) { lockEvent(frequency, FE_HAS_LOCK); }
    U32 quality(int snr) {
        vyrsoc::sim::fend().edit([snr](vyrsoc::sim::FendState& s) { s.snr = snr; });
        U32 q = 12345;
        EXPECT_EQ(dev->frontend_get_signal_quality(dev, 0, &q), 0);
        return q;
    }
    U32 strength(int raw) {
        vyrsoc::sim::fend().edit([raw](vyrsoc::sim::FendState& s) { s.strength = raw; });
        U32 v = 12345;
        EXPECT_EQ(dev->frontend_get_signal_strength(dev, 0, &v), 0);
        return v;
    }
};

TEST_F(FrontendMetrics, TerrestrialQualityTables) {
    tunedAs(terRequest(FRONTEND_FE_TERRESTRIAL1, 650000, FRONTEND_MOD_QAM64, 0));
    EXPECT_EQ(quality(215), 96u);
    EXPECT_EQ(quality(90), 1u);
    EXPECT_EQ(quality(105), 0u);  // the table falls below 0 here
    EXPECT_EQ(quality(221), 100u);
    EXPECT_EQ(strength(-70), 42u);
    EXPECT_EQ(strength(-96), 1u);
    EXPECT_EQ(strength(0xFFBA), 42u);  // a 16-bit reading of -70
}

TEST_F(FrontendMetrics, DvbT2QualityTable) {
    tunedAs(terRequest(FRONTEND_FE_TERRESTRIAL2, 650000, FRONTEND_MOD_QAM64, 0));
    EXPECT_EQ(quality(215), 87u);
    EXPECT_EQ(quality(104), 0u);
    EXPECT_EQ(quality(231), 100u);
}

TEST_F(FrontendMetrics, CableQualityDependsOnLock) {
    tunedAs(cableRequest(474000, 6875000, FRONTEND_MOD_QAM64));
    EXPECT_EQ(quality(250), 1u);
    locked(474000000);
    EXPECT_EQ(quality(250), 30u);
    EXPECT_EQ(quality(400), 100u);
    EXPECT_EQ(strength(-55), 35u);
}

TEST_F(FrontendMetrics, SatelliteQualityAndStrength) {
    openAs(FRONTEND_FE_SATELLITE1);
    FRONTEND_SAT_CONFIG_S c = lnbConfig(FRONTEND_LNB_DUAL_FREQUENCY, 9750, 10600, FRONTEND_LNB_22K_AUTO);
    ASSERT_EQ(dev->frontend_sat_config_lnb(dev, 0, &c), 0);
    ASSERT_EQ(tune(satRequest(11778000, 27500, FRONTEND_PLR_VERTICAL)), 0);
    EXPECT_EQ(strength(-75), 70u);
    EXPECT_EQ(strength(-91), 0u);
    EXPECT_EQ(quality(95), 65u);
    EXPECT_EQ(quality(33), 0u);  // below 0 in the table
    EXPECT_EQ(quality(121), 100u);
}

TEST_F(FrontendMetrics, IsdbtUsesTheDemodulatorNodeWhenPresent) {
    vyrtest::TempRoot root;
    tunedAs(terRequest(FRONTEND_FE_ISDBT1, 473143, FRONTEND_MOD_AUTO, 0));
    EXPECT_EQ(quality(225), 43u);  // 1 + 25 * 85 / 50
    EXPECT_EQ(strength(-70), 42u);
    root.mkdir("/sys/class/cxd2856");
    EXPECT_EQ(quality(60), 79u);  // 62 * 13 / 3 - 189
    EXPECT_EQ(quality(66), 100u);
    EXPECT_EQ(quality(30), 0u);
    EXPECT_EQ(quality(-1000000000), 0u) << "a reading far below the table";
    EXPECT_EQ(quality(INT32_MIN), 0u);
    EXPECT_EQ(strength(20), 21u);  // 20 * 2.8 - 34.6
    EXPECT_EQ(strength(5), 0u);
}

TEST_F(FrontendMetrics, BitErrorRateWhenLocked) {
    tunedAs(cableRequest(474000, 6875000, FRONTEND_MOD_QAM64));
    vyrsoc::sim::fend().edit([](vyrsoc::sim::FendState& s) { s.ber = 500; });
    float ber = -1;
    ASSERT_EQ(dev->frontend_get_bert(dev, 0, &ber), 0);
    EXPECT_EQ(ber, 0.0f);
    locked(474000000);
    ASSERT_EQ(dev->frontend_get_bert(dev, 0, &ber), 0);
    EXPECT_FLOAT_EQ(ber, 13.0f);
    vyrsoc::sim::fend().edit([](vyrsoc::sim::FendState& s) { s.ber = 0; });
    ASSERT_EQ(dev->frontend_get_bert(dev, 0, &ber), 0);
    EXPECT_LT(ber, 0.026f);
    EXPECT_FLOAT_EQ(ber, 0.026f);
    vyrsoc::sim::fend().edit([](vyrsoc::sim::FendState& s) { s.ber = 10000; });
    ASSERT_EQ(dev->frontend_get_bert(dev, 0, &ber), 0);
    EXPECT_EQ(ber, 1.0f);
    EXPECT_EQ(dev->frontend_get_bert(dev, 0, nullptr), static_cast<S32>(0xFF000100));
}

TEST_F(FrontendMetrics, OtherModesReportTheReadings) {
    tunedAs(atvRequest(175250, FRONTEND_ATV_CLRSYS_PAL, FRONTEND_ATV_AUDSYS_BG));
    EXPECT_EQ(quality(37), 37u);
    EXPECT_EQ(strength(0x1F4), 0xF4u);  // low 8 bits
}

}  // namespace
}  // namespace fetest
