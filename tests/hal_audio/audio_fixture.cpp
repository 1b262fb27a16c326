#include "audio_fixture.h"

#include "VyrHalAmplifier.h"
#include "VyrHalDRCAef.h"
#include "VyrHalPEQAef.h"
#include "audioctrl_state.h"
#include "vyrflasheep.h"
#include "vyrhost/program_runner.h"
#include "vyrhost/sleep_seam.h"
#include "vyrsoc/sim.h"

namespace audiotest {

namespace {

const char kPwm[] = "/sys/class/pwm/pwmchip4/pwm1/";

std::string chomp(std::string s) {
    while (!s.empty() && s.back() == '\n') {
        s.pop_back();
    }
    return s;
}

}  // namespace

std::vector<std::string> log() {
    std::vector<std::string> lines;
    for (const vyrsoc::sim::Call& call : vyrsoc::sim::calls()) {
        lines.push_back(call.function + "(" + call.args + ")");
    }
    return lines;
}

std::vector<std::string> socLog() {
    std::vector<std::string> lines;
    for (std::string& line : log()) {
        if (line.rfind("sleep(", 0) != 0) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

void AudioBoard::SetUp() {
    // The subwoofer's state outlives a test: bring it back to playing before
    // the PWM files exist, so this test's files start empty.
    vyrhost::setSleepHook([](uint64_t) {});
    VyrHalAmplifier::instance()->setSubwooferMute(VYR_FALSE);
    for (const char* file :
         {"/sys/class/pwm/pwmchip4/export", "/sys/class/pwm/pwmchip4/pwm1/period",
          "/sys/class/pwm/pwmchip4/pwm1/duty_cycle", "/sys/class/pwm/pwmchip4/pwm1/enable"}) {
        image.root().write(file, "");
    }
    vyrhost::setSleepHook([this](uint64_t us) {
        vyrsoc::sim::record("sleep", std::to_string(us / 1000) + "ms duty=" +
                                         chomp(image.root().read(std::string(kPwm) + "duty_cycle")) +
                                         " enable=" + chomp(image.root().read(std::string(kPwm) + "enable")));
    });
    vyrhost::setRunHook([this](const std::vector<std::string>& argv, const vyrhost::RunOptions&) {
        std::string text;
        for (const std::string& arg : argv) {
            text += (text.empty() ? "" : ", ") + arg;
        }
        vyrsoc::sim::record("run", text);
        runs.push_back(argv);
        return 0;
    });
    // The controller's state outlives a test too; start each from rest.
    bIsVyrMuteNewMode = 0;
    bIsUserMuteStatus = bIsTrackMuteStatus = bIsAppMuteStatus = bIsAmpMuteStatus = 0;
    isPCMOutPutStream = 0;
    tmp_volume = 0.0f;
    audio_CVBS1_path = audio_CVBS2_path = -1;
    ctrl->setAudioOutPortChannelMap(0, 0, 0, 0, 0, 0, 0);
    oLdHeadPhoneStatus = VYR_FALSE;
    VyrHalDRCAef::instance()->deInit();
    VyrHalPEQAef::instance()->deInit();
    vyrsoc::sim::reset();
}

void AudioBoard::TearDown() {
    vyrhost::setSleepHook(nullptr);
    vyrhost::setRunHook(nullptr);
    VyrFlashEepClose();
    vyrsoc::sim::reset();
}

void AudioBoard::board(uint8_t manufacturer, const char* sysIni) {
    image.writeCopy(1, true, flasheeptest::FlashImage::makeBlock(0x00, {{645 - 512, manufacturer}}));
    image.writeCopy(1, false, flasheeptest::FlashImage::makeBlock(0x00, {{645 - 512, manufacturer}}));
    if (sysIni != nullptr) {
        image.root().write("/factory/sys.ini", sysIni);
    }
    ASSERT_EQ(VyrFlashEepOpen(), 0);
}

void AudioBoard::subwooferBoard() {
    board(12, "[PT_Subwoofer]\nSubwoofer_Module_Support=Y\n");
    VyrHalAmplifier* amp = VyrHalAmplifier::instance();
    ASSERT_EQ(amp->AmpRegInit(VYR_TRUE, 0, 0), 0);
    ASSERT_EQ(amp->setSubWooferVol(500), 0);
    ASSERT_EQ(initController(), 0);
    ASSERT_EQ(bIsVyrMuteNewMode, 1);
    clearLog();
}

S32 AudioBoard::initController() {
    static VYR_MW_AUDIO_PARAM_S param;  // large: kept off the stack
    param = VYR_MW_AUDIO_PARAM_S{};
    param.stDrcAttr.s32Thrhd = -240.0;
    param.stDrcAttr.s32Limit = 10.0;
    param.stPeqAttr.u32BandNum = 3;
    for (int i = 0; i < 10; ++i) {
        param.stPeqAttr.stEqParam[i] = {VYR_MW_PEQ_FILTER_TYPE_PK, static_cast<U32>(100 * (i + 1)), 707,
                                        i - 5};
    }
    return ctrl->init(param);
}

void AudioBoard::clearLog() {
    vyrsoc::sim::clearCalls();
    runs.clear();
}

}  // namespace audiotest
