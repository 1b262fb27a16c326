// Picture function layer over the simulated picture core: levels into the
// core's numbers, the game mode's noise reduction, gamma limits, the folded
// histogram, HDR types, test patterns and the database path.
#include <gtest/gtest.h>

#include <string>

#include "amlapi_pq.h"
#include "vyrsoc/pq.h"
#include "vyrsoc/sim.h"
#include "vyrsoc/tvin.h"

namespace sim = vyrsoc::sim;

namespace {

class Pq : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
    void TearDown() override { sim::reset(); }
};

std::string lastArgs(const char* function) {
    auto calls = sim::callsTo(function);
    return calls.empty() ? "(none)" : calls.back().args;
}

}  // namespace

// Each test runs in its own process (ctest), so the level here is the one at load.
TEST_F(Pq, GameModeOffRestoresTheLastNoiseReduction) {
    EXPECT_EQ(PQSetGameMode(VYR_FALSE), 0);
    EXPECT_EQ(sim::callCount("Aml_hal_core_PQ_SetNR"), 0u) << "no level yet: noise reduction untouched";
    EXPECT_EQ(PQSetNR(VYR_MW_LEVEL_MID), 0);
    EXPECT_EQ(PQSetGameMode(VYR_TRUE), 0);
    EXPECT_EQ(sim::callCount("Aml_hal_core_PQ_SetNR"), 1u) << "switching on leaves it";
    sim::setResult("Aml_hal_core_PQ_SetNR", -9);
    EXPECT_EQ(PQSetGameMode(VYR_FALSE), -9) << "the noise reduction's answer";
    EXPECT_EQ(sim::callCount("Aml_hal_core_PQ_SetNR"), 2u);
    EXPECT_EQ(lastArgs("Aml_hal_core_PQ_SetNR"), "2");
    EXPECT_EQ(lastArgs("Aml_hal_core_PQ_SetGameMode"), "0");
}

TEST_F(Pq, LevelsBecomeTheCoresNumbers) {
    struct Case {
        int level;
        const char* nr;
        const char* deblock;
        const char* dering;
    } cases[] = {
        {4, "4", "2", "1"}, {0, "0", "0", "0"}, {7, "0", "0", "0"}, {3, "3", "2", "1"}, {1, "1", "2", "1"}};
    for (const Case& c : cases) {
        auto level = static_cast<VYR_MW_LEVEL_E>(c.level);
        PQSetNR(level);
        PQSetDeblockMode(level);
        PQSetDeRinging(level);
        EXPECT_EQ(lastArgs("Aml_hal_core_PQ_SetNR"), c.nr) << c.level;
        EXPECT_EQ(lastArgs("Aml_hal_core_PQ_SetDeBlock"), c.deblock) << c.level;
        EXPECT_EQ(lastArgs("Aml_hal_core_PQ_SetDeRing"), c.dering) << c.level;
    }
    // The raw level 7 is what leaving the game mode gives back (as mode 0).
    sim::clearCalls();
    PQSetGameMode(VYR_FALSE);
    EXPECT_EQ(lastArgs("Aml_hal_core_PQ_SetNR"), "1");
    PQSetNR(static_cast<VYR_MW_LEVEL_E>(7));
    sim::clearCalls();
    PQSetGameMode(VYR_FALSE);
    EXPECT_EQ(lastArgs("Aml_hal_core_PQ_SetNR"), "0");
}

TEST_F(Pq, GammaLimits) {
    EXPECT_EQ(PQSetGammaValue(12), -1);
    EXPECT_EQ(PQSetGammaValue(-1), -1);
    EXPECT_EQ(sim::callCount("Aml_hal_core_PQ_SetGammaValue"), 0u);
    EXPECT_EQ(PQSetGammaValue(11), 0);
    EXPECT_EQ(lastArgs("Aml_hal_core_PQ_SetGammaValue"), "11");
    EXPECT_EQ(PQLoadGamma(12), 0);
    EXPECT_EQ(lastArgs("Aml_hal_core_PQ_Cpq_LoadGamma"), "12");
    EXPECT_EQ(PQLoadGamma(13), 0);
    EXPECT_EQ(lastArgs("Aml_hal_core_PQ_Cpq_LoadGamma"), "0") << "an invalid value loads gamma 0";
}

TEST_F(Pq, HistogramFoldsIntoThirtyTwoBins) {
    sim::pq().edit([](sim::PqState& s) {
        for (auto& bin : s.histogram.vpp_histgram) {
            bin = 10;
        }
        s.histogram.vpp_histgram[62] = 1;
        s.averageBrightness = 117;
    });
    for (int range : {0, 1}) {
        sim::pq().edit([range](sim::PqState& s) { s.inputColorRange = range; });
        VYR_MW_PQ_DCI_HISTGRAM_S hist{};
        unsigned int avg = 0;
        ASSERT_EQ(PQGetHistogramValue(&hist, &avg), 0);
        for (int i = 0; i < 31; ++i) {
            EXPECT_EQ(hist.histogram[i], 20) << i;
        }
        EXPECT_EQ(hist.histogram[31], 11);
        EXPECT_EQ(avg, 117u);
        if (range == 0) {
            EXPECT_EQ(hist.imageRGBType, VYR_MW_IMAGE_RGB_TYPE_LIMIT);
            EXPECT_EQ(hist.BlacKColumnEnd, 3);
            EXPECT_EQ(hist.WhiteColumnStart, 28);
        } else {
            EXPECT_EQ(hist.imageRGBType, VYR_MW_IMAGE_RGB_TYPE_FULL);
            EXPECT_EQ(hist.BlacKColumnEnd, 1);
            EXPECT_EQ(hist.WhiteColumnStart, 30);
        }
        EXPECT_EQ(hist.BlacKColumnStart, 0);
        EXPECT_EQ(hist.WhiteColumnEnd, 31);
    }
    VYR_MW_PQ_DCI_HISTGRAM_S hist{};
    hist.histogram[0] = -5;
    unsigned int avg = 42;
    sim::queueResult("Aml_hal_core_PQ_GetInputColorRange", -1);
    EXPECT_EQ(PQGetHistogramValue(&hist, &avg), -1);
    sim::queueResult("Aml_hal_core_PQ_GetHistgram", -1);
    EXPECT_EQ(PQGetHistogramValue(&hist, &avg), -1);
    EXPECT_EQ(PQGetHistogramValue(nullptr, &avg), -1);
    EXPECT_EQ(hist.histogram[0], -5) << "nothing written on failure";
    EXPECT_EQ(avg, 42u);
}

TEST_F(Pq, HdrTypes) {
    struct Case {
        int soc;
        VYR_MW_HDR_TYPE_E type;
        int result;
    } cases[] = {{1, VYR_MW_HDR_TYPE_HDR10, 0},     {2, VYR_MW_HDR_TYPE_HDR10_PLUS, 0},
                 {3, VYR_MW_HDR_TYPE_DOLBY_HDR, 0}, {5, VYR_MW_HDR_TYPE_HLG, 0},
                 {6, VYR_MW_HDR_TYPE_SDR, 0},       {4, VYR_MW_HDR_TYPE_BUTT, -1},
                 {0, VYR_MW_HDR_TYPE_BUTT, -1}};
    for (const Case& c : cases) {
        sim::pq().edit([&](sim::PqState& s) { s.hdrType = c.soc; });
        VYR_MW_HDR_TYPE_E type = VYR_MW_HDR_TYPE_SDR_TO_HDR;
        EXPECT_EQ(PQGetHdrType(&type), c.result) << c.soc;
        EXPECT_EQ(type, c.type) << c.soc;
    }
    EXPECT_EQ(static_cast<int>(VYR_MW_HDR_TYPE_BUTT), 7);
}

TEST_F(Pq, TestPatterns) {
    const char* expected[] = {"0, 0, 0, 0",   "1, 255, 0, 0",     "1, 0, 255, 0",
                              "1, 0, 0, 255", "1, 255, 255, 255", "1, 0, 0, 0"};
    for (int value = 0; value <= 5; ++value) {
        EXPECT_EQ(PQSetTestPattern(value), 0);
        EXPECT_EQ(lastArgs("AML_HAL_Video_SetTestPattern"), expected[value]) << value;
    }
    sim::clearCalls();
    EXPECT_EQ(PQSetTestPattern(6), -1);
    EXPECT_EQ(PQSetTestPattern(-1), -1);
    EXPECT_EQ(sim::callCount("AML_HAL_Video_SetTestPattern"), 0u);
}

TEST_F(Pq, ModulesDatabaseAndSignal) {
    EXPECT_EQ(PQInit("/atv/db/"), 0);
    EXPECT_EQ(sim::pq().get().dbPath, "/atv/db/pq.db");

    EXPECT_EQ(PQSetPQModule(VYR_MW_PQ_MODULE_DCI, 1), 0);
    EXPECT_EQ(lastArgs("Aml_hal_core_PQ_SetPQModule"), "6, 1");
    EXPECT_EQ(PQSetPQModule(VYR_MW_PQ_MODULE_ALL, 0), 0);
    EXPECT_EQ(lastArgs("Aml_hal_core_PQ_SetPQModule"), "19, 0");
    EXPECT_EQ(PQSetPQModule(VYR_MW_PQ_MODULE_GAMMA, 1), 0);
    EXPECT_EQ(lastArgs("Aml_hal_core_PQ_SetPQModule"), "18, 1");
    EXPECT_EQ(PQSetPQModule(static_cast<VYR_MW_PQ_MODULE_E>(0), 1), -1);
    EXPECT_EQ(sim::callCount("Aml_hal_core_PQ_SetPQModule"), 3u);

    tvin_info_t info{};
    info.fmt = TVIN_SIG_FMT_HDMI_1920X1080P_60HZ;
    info.trans_fmt = TVIN_TFMT_3D_TB;
    EXPECT_EQ(PQParametersLoad(SOURCE_HDMI1, &info, INDEX_2D), 0);
    EXPECT_EQ(lastArgs("Aml_hal_core_PQ_setSigInfo"), "5, 0x40a, 2");
    EXPECT_EQ(lastArgs("Aml_hal_core_PQ_LoadPQSettings"), "5, 0x40a, 2");

    VYR_MW_COLOR_TEMP_DATA_S temp{100, 110, 120, -1, -2, -3};
    EXPECT_EQ(PQSetColorTemp(&temp), 0);
    EXPECT_EQ(lastArgs("Aml_hal_core_PQ_SetColorTemp"), "1, 0, 0, 0, 100, 110, 120, -1, -2, -3");

    char version[200] = {0};
    EXPECT_EQ(PQGetVersion(version), 0);
    EXPECT_EQ(std::string(version), sim::pq().get().version);
    EXPECT_EQ(PQSetSRLevel(1), -1);
}
