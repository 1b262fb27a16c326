// The amplifier controller's subwoofer on a fixture root: EEPROM image,
// /factory/sys.ini and a PWM sysfs tree. Waits are recorded, not slept; at
// each wait the PWM files are read, which shows every level written.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "VyrCommonAmplifierBase.h"
#include "VyrCommonHal.h"
#include "VyrHalAmplifier.h"
#include "vyrflasheep.h"
#include "vyrhost/sleep_seam.h"
#include "vyrtest/capture.h"
#include "vyrtest/flash_image.h"

using flasheeptest::FlashImage;

namespace {

const char kPwm[] = "/sys/class/pwm/pwmchip4";

std::string chomp(std::string s) {
    while (!s.empty() && s.back() == '\n') {
        s.pop_back();
    }
    return s;
}

class Subwoofer : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* file : {"/export", "/pwm1/period", "/pwm1/duty_cycle", "/pwm1/enable"}) {
            image.root().write(std::string(kPwm) + file, "");
        }
        vyrhost::setSleepHook([this](uint64_t us) {
            waits.push_back(std::to_string(us / 1000) + "ms duty=" + pwm("duty_cycle") +
                            " enable=" + pwm("enable"));
        });
    }
    void TearDown() override {
        vyrhost::setSleepHook(nullptr);
        VyrFlashEepClose();
    }
    // The board: manufacturer code in byte 645 and the factory file (none when null).
    void board(uint8_t manufacturer, const char* sysIni) {
        image.writeCopy(1, true, FlashImage::makeBlock(0x00, {{645 - 512, manufacturer}}));
        image.writeCopy(1, false, FlashImage::makeBlock(0x00, {{645 - 512, manufacturer}}));
        if (sysIni != nullptr) {
            image.root().write("/factory/sys.ini", sysIni);
        }
        ASSERT_EQ(VyrFlashEepOpen(), 0);
    }
    std::string pwm(const std::string& file) {
        return chomp(image.root().read(std::string(kPwm) + "/pwm1/" + file));
    }
    // A fitted subwoofer at `volume`, with the waits of the set-up forgotten.
    void fitted(U32 volume) {
        board(12, "[PT_Subwoofer]\nSubwoofer_Module_Support = Y\n");
        ASSERT_EQ(amp->AmpRegInit(VYR_TRUE, 0, 0), 0);
        ASSERT_EQ(amp->setSubWooferVol(volume), 0);
        waits.clear();
    }
    std::vector<std::string> fade(int firstDuty, const std::vector<int>& levels) {
        std::vector<std::string> want{"20ms duty=" + std::to_string(firstDuty) + " enable=1"};
        for (int level : levels) {
            want.push_back("20ms duty=" + std::to_string(level) + " enable=1");
        }
        return want;
    }

    FlashImage image{0x00};
    VyrHalAmplifier* amp = VyrHalAmplifier::instance();
    std::vector<std::string> waits;
};

struct DetectCase {
    const char* name;
    uint8_t manufacturer;
    const char* sysIni;
    bool fitted;
};

const DetectCase kDetectCases[] = {
    {"Code12Yes", 12, "[PT_Subwoofer]\nSubwoofer_Module_Support = YES\n", true},
    {"Code11", 11, "[PT_Subwoofer]\nSubwoofer_Module_Support=Y\n", false},
    {"LowerCaseY", 12, "[PT_Subwoofer]\nSubwoofer_Module_Support=y\n", false},
    {"KeyBeforeHeader", 12, "Subwoofer_Module_Support=Y\n[PT_Subwoofer]\nOther=1\n", false},
    {"KeyInLaterSection", 12, "[PT_Subwoofer]\nOther=1\n[Audio]\nSubwoofer_Module_Support=Y\n", true},
    {"CommentedOut", 12, "[PT_Subwoofer]\n//Subwoofer_Module_Support=Y\n#Subwoofer_Module_Support=Y\n",
     false},
    {"LastLineWithoutNewline", 12, "[PT_Subwoofer]\nSubwoofer_Module_Support=Y", true},
    {"NoFile", 12, nullptr, false},
};

void PrintTo(const DetectCase& c, std::ostream* os) {
    *os << c.name;
}

class SubwooferDetection : public Subwoofer, public ::testing::WithParamInterface<DetectCase> {};

}  // namespace

TEST_P(SubwooferDetection, FittedOnlyWithCode12AndY) {
    const DetectCase& c = GetParam();
    board(c.manufacturer, c.sysIni);
    vyrtest::CaptureFd err(2);
    EXPECT_EQ(amp->AmpRegInit(VYR_FALSE, 3, 7), 0);
    EXPECT_EQ(amp->setSubWooferVol(500), 0);
    std::string log = err.finish();
    U32 volume = 1;
    ASSERT_EQ(amp->getSubWooferVol(&volume), 0);
    EXPECT_EQ(volume, c.fitted ? 500u : 0u);
    EXPECT_EQ(chomp(image.root().read(std::string(kPwm) + "/export")), c.fitted ? "1" : "");
    EXPECT_EQ(pwm("period"), c.fitted ? "10000" : "");
    EXPECT_EQ(pwm("duty_cycle"), c.fitted ? "500" : "");
    EXPECT_NE(log.find(std::string("subWooferSupport=[") + (c.fitted ? "1" : "0") + "]"), std::string::npos)
        << log;
    if (c.sysIni == nullptr) {
        EXPECT_NE(log.find("fopen: "), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, SubwooferDetection, ::testing::ValuesIn(kDetectCases),
                         [](const ::testing::TestParamInfo<DetectCase>& info) { return info.param.name; });

TEST_F(Subwoofer, TheFactoryHandsOutThisController) {
    EXPECT_EQ(VyrCommonHal::getCommonAmplifierInterface(), static_cast<VyrCommonAmplifierInterface*>(amp));
    VYR_BOOL state = VYR_TRUE;
    EXPECT_EQ(amp->getMute(&state), 0);
    EXPECT_EQ(state, VYR_FALSE);
    state = VYR_TRUE;
    EXPECT_EQ(amp->getSubWooferEnable(&state), 0);
    EXPECT_EQ(state, VYR_FALSE);
    U8 reg[2] = {9, 9};
    EXPECT_EQ(amp->readReg(0x10, 2, reg), 0);
    EXPECT_EQ(reg[0], 0);
    EXPECT_EQ(amp->getMute(nullptr), -1);
    EXPECT_EQ(amp->setMute(VYR_TRUE), 0);
    EXPECT_EQ(amp->writeReg(0x10, 2, reg), 0);
}

TEST_F(Subwoofer, LevelIgnoredUntilDetectedAndUnchangedMuteRefused) {
    board(12, "[PT_Subwoofer]\nSubwoofer_Module_Support=Y\n");
    EXPECT_EQ(amp->setSubWooferVol(500), 0);
    U32 volume = 1;
    ASSERT_EQ(amp->getSubWooferVol(&volume), 0);
    EXPECT_EQ(volume, 0u);
    EXPECT_EQ(amp->setSubwooferMute(VYR_TRUE), -1) << "not fitted yet";
    ASSERT_EQ(amp->AmpRegInit(VYR_TRUE, 0, 0), 0);
    EXPECT_EQ(amp->setSubwooferMute(VYR_FALSE), -1) << "already unmuted";
    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(pwm("duty_cycle"), "");
    EXPECT_EQ(pwm("enable"), "");
}

TEST_F(Subwoofer, MuteRampsDownAndUnmuteFadesBackIn) {
    fitted(1000);
    ASSERT_EQ(amp->setSubwooferMute(VYR_TRUE), 0);
    EXPECT_EQ(waits, (std::vector<std::string>{"200ms duty=0 enable=", "250ms duty=0 enable=0"}));
    EXPECT_EQ(amp->setSubwooferMute(VYR_TRUE), -1);
    // The level still follows while muted and is the target of the fade.
    ASSERT_EQ(amp->setSubWooferVol(1000), 0);
    ASSERT_EQ(amp->setSubWooferVol(0), 0);
    ASSERT_EQ(amp->setSubWooferVol(1000), 0);
    waits.clear();
    ASSERT_EQ(amp->setSubwooferMute(VYR_FALSE), 0);
    std::vector<std::string> want{"200ms duty=1000 enable=0"};
    for (const std::string& w : fade(1000, {0, 100, 200, 300, 400, 500, 600, 700, 800, 900})) {
        want.push_back(w);
    }
    EXPECT_EQ(waits, want);
    EXPECT_EQ(amp->setSubwooferMute(VYR_FALSE), -1);
}

TEST_F(Subwoofer, FadeSteps) {
    fitted(0);
    image.root().write(std::string(kPwm) + "/pwm1/enable", "1\n");
    ASSERT_EQ(amp->setSubWooferFadeVol(5), 0);
    EXPECT_EQ(waits, fade(0, {0, 1, 2, 3, 4}));
    waits.clear();
    ASSERT_EQ(amp->setSubWooferFadeVol(19), 0);
    std::vector<int> levels;
    for (int i = 0; i < 19; ++i) {
        levels.push_back(i);
    }
    EXPECT_EQ(waits, fade(4, levels));
    waits.clear();
    ASSERT_EQ(amp->setSubWooferFadeVol(0), 0);
    EXPECT_TRUE(waits.empty());
}

TEST_F(Subwoofer, FadeToTheLargestLevelEnds) {
    fitted(0);
    image.root().write(std::string(kPwm) + "/pwm1/enable", "1\n");
    // A level that wraps past the top of 32 bits must not start the ramp again.
    vyrhost::setSleepHook([this](uint64_t) {
        waits.push_back(pwm("duty_cycle"));
        if (waits.size() > 100) {
            throw std::runtime_error("the fade does not end");
        }
    });
    const U32 top = 0xFFFFFFFFu;
    const U32 step = top / 10;
    ASSERT_NO_THROW(amp->setSubWooferFadeVol(top));
    ASSERT_EQ(waits.size(), 12u) << "eleven levels and the closing wait";
    EXPECT_EQ(waits[1], "0");
    EXPECT_EQ(waits[11], std::to_string(10ull * step)) << "levels are written as unsigned numbers";
}

TEST(AmplifierDefaults, NullOutputRefusedBeforeTheDefaultLine) {
    VyrCommonAmplifierBase base;
    vyrtest::CaptureFd out(1);
    EXPECT_EQ(base.getSubWooferVol(nullptr), -1);
    EXPECT_EQ(base.setMute(VYR_TRUE), -2);
    std::string text = out.finish();
    EXPECT_NE(text.find("Func:getSubWooferVol,Line:"), std::string::npos) << text;
    EXPECT_NE(text.find("null ptr!"), std::string::npos) << text;
    EXPECT_EQ(text.find("function: getSubWooferVol"), std::string::npos) << text;
    EXPECT_NE(text.find("[I:ATVMW@AmplifierBase]function: setMute ,line "), std::string::npos) << text;
}
