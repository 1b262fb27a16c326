// Every module without a server. Each test is its own process (the client
// looks the service up once), and none starts a server.
#include <gtest/gtest.h>

#include <string>

#include "linux_vyrtv_audio.h"
#include "linux_vyrtv_picture.h"
#include "linux_vyrtv_sourcemanager.h"
#include "linux_vyrtv_systemsetting.h"
#include "linux_vyrtv_video.h"
#include "vyrtest/capture.h"

namespace {
// A status routine, a value routine and a bool getter of one module.
void expectDown(int status, int value, bool flag, const std::string& err) {
    EXPECT_EQ(status, -1);
    EXPECT_EQ(value, -1);
    EXPECT_FALSE(flag);
    // Only the status routine logs.
    const std::string line = "E/TVBaseService@Client: invoke failure\n";
    EXPECT_NE(err.find(line), std::string::npos) << err;
    EXPECT_EQ(err.find(line), err.rfind(line)) << err;
}
}  // namespace

TEST(TvBaseDown, Audio) {
    vyrtest::CaptureOutput cap;
    int status = linux_tv_Audio_setVolume(VYR_TV_AUDIO_CHANNEL_SPEAKER, 30);
    int value = linux_tv_Audio_getVolume(VYR_TV_AUDIO_CHANNEL_SPEAKER);
    bool flag = linux_tv_Audio_getMute(VYR_TV_AUDIO_CHANNEL_SPEAKER);
    expectDown(status, value, flag, cap.err());
}

TEST(TvBaseDown, Picture) {
    vyrtest::CaptureOutput cap;
    int status = linux_tv_Picture_setBrightness(50);
    int value = linux_tv_Picture_getBrightness();
    bool flag = linux_tv_Picture_isBacklightEnable();
    expectDown(status, value, flag, cap.err());
}

TEST(TvBaseDown, Video) {
    vyrtest::CaptureOutput cap;
    int status = linux_tv_Video_muteWindow(true, nullptr, false);
    int value = linux_tv_Video_get3dMode();
    bool flag = linux_tv_Video_is3dEnable();
    expectDown(status, value, flag, cap.err());
}

TEST(TvBaseDown, SourceManager) {
    vyrtest::CaptureOutput cap;
    int status = linux_tv_SourceManager_setWindowRect({0, 0, 1920, 1080}, 0, 0);
    int value = linux_tv_SourceManager_getSignalStatus();
    bool flag = linux_tv_SourceManager_isDVIMode();
    expectDown(status, value, flag, cap.err());
}

TEST(TvBaseDown, SystemSetting) {
    vyrtest::CaptureOutput cap;
    int status = linux_tv_SystemSetting_restoreDefault();
    int value = linux_tv_SystemSetting_getOutput4k2k();
    bool flag = linux_tv_SystemSetting_isScreenBlueEnable();
    EXPECT_EQ(linux_tv_SystemSetting_getLanguage(), 0);
    EXPECT_EQ(cap.out(), "linux_tv_SystemSetting_getSystemItemValue fail\n");
    expectDown(status, value, flag, cap.err());
}
