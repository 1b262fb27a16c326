#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ConfigManager.h"
#include "vyrtest/capture.h"
#include "volume_curve.h"

namespace {

struct Curve {
    std::vector<float> x;
    std::vector<float> y;
};

// Loads a configuration whose curves are given, and sets the hot parameters.
void setUp(const Curve& mic, const Curve& sys, int size, int follow, int sysSwitch, int micVolume,
           int sysVolume, int sysMax) {
    ConfigManager* mgr = getConfigManager();
    KaraokeConfig& cfg = mgr->mKaraokeConfig;
    memset(&cfg, 0, sizeof cfg);
    cfg.init = 1;
    cfg.micLevelFollowSysVol = follow;
    cfg.sysVolCurveSwitch = sysSwitch;
    AefParamSystemVolume& c = cfg.aefParamVolumeCurve;
    c.size = size;
    std::copy(mic.x.begin(), mic.x.end(), c.micVolcurveX);
    std::copy(mic.y.begin(), mic.y.end(), c.micVolcurveY);
    std::copy(sys.x.begin(), sys.x.end(), c.sysVolcurveX);
    std::copy(sys.y.begin(), sys.y.end(), c.sysVolcurveY);
    mgr->mHotParams = HotParams{1, 0, micVolume, sysVolume, 0, sysMax, 1};
}

const Curve kLine = {{0, 1}, {0, 1}};

}  // namespace

TEST(KaraokeVolumeCurve, GainTable) {
    struct Case {
        const char* what;
        Curve mic;
        Curve sys;
        int size, follow, sysSwitch, micVolume, sysVolume, sysMax;
        int gain;
    } cases[] = {
        {"line, switches off", kLine, kLine, 2, 0, 0, 50, 100, 100, 128},
        {"follow TV 30 of 100", kLine, kLine, 2, 1, 0, 80, 30, 100, 61},
        {"sysMax 0 counts as 100", kLine, kLine, 2, 1, 0, 80, 30, 0, 61},
        {"flat 100", kLine, kLine, 2, 0, 0, 100, 50, 100, 256},
        {"mute", kLine, kLine, 2, 0, 0, 0, 50, 100, 0},
        {"above 100 is the curve end", kLine, kLine, 2, 0, 0, 250, 50, 100, 256},
        {"curve capped at 100", {{0, 1}, {0, 2}}, kLine, 2, 0, 0, 80, 50, 100, 256},
        {"three points", {{0, 0.5f, 1}, {0, 0.8f, 1}}, kLine, 3, 0, 0, 25, 0, 100, 102},
        {"system curve", kLine, {{0, 1}, {0, 0.5f}}, 2, 0, 1, 100, 100, 100, 128},
        {"system curve boosts", kLine, {{0, 1}, {0, 1.5f}}, 2, 0, 1, 100, 100, 100, 384},
        {"follow and system curve", kLine, {{0, 1}, {1, 1}}, 2, 1, 1, 100, 50, 100, 128},
        // 60 of 30 is TV volume 200: the microphone follows it up, 40 -> 80.
        {"TV volume above its range", kLine, kLine, 2, 1, 0, 40, 60, 30, 204},
        {"and the system curve takes its end", kLine, {{0, 1}, {0, 0.5f}}, 2, 1, 1, 40, 60, 30, 102},
    };
    for (const Case& c : cases) {
        setUp(c.mic, c.sys, c.size, c.follow, c.sysSwitch, c.micVolume, c.sysVolume, c.sysMax);
        EXPECT_EQ(getConfigManager()->calculateMicVolume(), c.gain) << c.what;
    }
}

TEST(KaraokeVolumeCurve, DegenerateCurvesStayDefined) {
    const float inf = INFINITY;
    struct Case {
        const char* what;
        Curve mic;
        Curve sys;
        int size, micVolume, sysVolume, sysMax;
        int gain;
    } cases[] = {
        {"equal X points", {{0.5f, 0.5f}, {0.3f, 0.9f}}, kLine, 2, 80, 100, 100, 76},
        {"all X zero", {{0, 0}, {0.2f, 1}}, kLine, 2, 50, 100, 100, 51},
        {"one point", {{0}, {0.5f}}, {{0}, {1}}, 1, 80, 100, 100, 128},
        {"no points", {{}, {}}, kLine, 0, 80, 100, 100, 0},
        {"4 Y, 3 X: padded X is 0", {{0, 0.5f, 1}, {0, 0.5f, 1, 1}}, kLine, 4, 100, 100, 100, 256},
        {"size beyond the arrays", kLine, kLine, 99, 50, 100, 100, 128},
        {"negative size", kLine, kLine, -3, 50, 100, 100, 0},
        {"huge Y",
         {{0, 1}, {0, FLT_MAX}},
         {{0, 1}, {0, FLT_MAX}},
         2,
         100,
         100,
         100,
         QV_MAX_GAIN_INPUT * 256 / 100},
        {"infinite Y", {{0, 1}, {-inf, inf}}, {{0, 1}, {inf, inf}}, 2, 50, 100, 100, 0},
        {"negative Y", {{0, 1}, {-1, -1}}, kLine, 2, 50, 100, 100, 0},
        // The TV volume is held at the largest gain input; single precision loses its last unit.
        {"TV volume far above its range", kLine, kLine, 2, 100, 0x7fffffff, 1,
         (QV_MAX_GAIN_INPUT - 1) * 256 / 100},
        {"negative TV range", kLine, kLine, 2, 100, -50, -7, 0},
    };
    for (const Case& c : cases) {
        setUp(c.mic, c.sys, c.size, 1, 1, c.micVolume, c.sysVolume, c.sysMax);
        int gain = getConfigManager()->calculateMicVolume();
        EXPECT_EQ(gain, c.gain) << c.what;
        EXPECT_GE(gain, 0) << c.what;
    }
}

TEST(KaraokeVolumeCurve, LookupAtTheEndsAndBetween) {
    const float x[10] = {0, 0.5f, 1};
    const float y[10] = {0.1f, 0.6f, 0.9f};
    EXPECT_FLOAT_EQ(qvCurveLookup(0, x, y, 3), 0.1f);
    EXPECT_FLOAT_EQ(qvCurveLookup(25, x, y, 3), 0.35f);
    EXPECT_FLOAT_EQ(qvCurveLookup(50, x, y, 3), 0.6f);
    EXPECT_FLOAT_EQ(qvCurveLookup(75, x, y, 3), 0.75f);
    EXPECT_FLOAT_EQ(qvCurveLookup(100, x, y, 3), 0.9f);
    EXPECT_FLOAT_EQ(qvCurveLookup(1000, x, y, 3), 0.9f);
    EXPECT_EQ(getSysVol(30, 60, 100), 50);
    EXPECT_EQ(getSysVol(30, 0, 100), 30);
    EXPECT_EQ(getSysVol(90, 60, 100), 150);
    EXPECT_EQ(getMicFollowSysVol(80, 30, 100), 24);
}

TEST(KaraokeVolumeCurve, MicrophoneCurveLogNamesTheSegmentUsed) {
    const float x[10] = {0, 0.5f, 1};
    const float y[10] = {0, 0.8f, 1};
    vyrtest::CaptureFd out(1);
    EXPECT_EQ(getMicVolCurveCalc(75, x, y, 3, 100), 90);
    EXPECT_EQ(getMicVolCurveCalc(20, x, y, 3, 100), 32);
    std::string log = out.finish();
    EXPECT_NE(log.find("vol = 90.000000, xmin:0.500000, xMax:1.000000, yMin:0.800000, yMax:1.000000"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("xmin:0.000000, xMax:0.500000, yMin:0.000000, yMax:0.800000"), std::string::npos)
        << log;
}
