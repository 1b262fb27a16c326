// Every module without a server. Each test is its own process (the client
// looks the service up once), and none starts a server.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Config.h"
#include "Factory.h"
#include "linux_vyrtv_audio.h"
#include "linux_vyrtv_factory.h"
#include "linux_vyrtv_hdmicec.h"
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

TEST(TvBaseDown, Factory) {
    android::Factory* f = android::Factory::instance();
    EXPECT_FALSE(f->isAgingModeEnable());
    char buf[VYR_TV_STR_MAX];
    EXPECT_EQ(f->getPlatform(buf), 0);
    EXPECT_STREQ(buf, "default");
    EXPECT_EQ(f->getBarCode(buf), 0);
    EXPECT_STREQ(buf, "error barcode");
    std::strcpy(buf, "kept");
    EXPECT_EQ(f->getAutoColorTempDebugInfo(buf, 1), -1);
    EXPECT_STREQ(buf, "kept");
    EXPECT_EQ(f->getPQBinVersion(buf), -1);
    EXPECT_STREQ(buf, "kept");
    // Kept as callers know it: true when the command failed.
    EXPECT_TRUE(f->setLineODIndex(2));
    ColorTempData ct = f->getColorTemp(1);
    EXPECT_EQ(ct.redGain | ct.greenGain | ct.blueGain | ct.redOffset | ct.greenOffset | ct.blueOffset, 0);
}

TEST(TvBaseDown, FlatFactory) {
    bool hotkey = true;
    EXPECT_EQ(linux_tv_Factory_getHotkeyMode(&hotkey), -1);
    EXPECT_FALSE(hotkey);
    SoundPeqData peq;
    std::memset(&peq, 0x55, sizeof peq);
    EXPECT_EQ(linux_tv_Factory_getSoundPEQ(&peq), -1);
    EXPECT_EQ(peq.FO1_COARSE | peq.GAIN2 | peq.Q3, 0);
    char buf[VYR_TV_STR_MAX];
    EXPECT_EQ(linux_tv_Factory_getEepromDate(buf), 0);
    EXPECT_STREQ(buf, "date error");
    EXPECT_FALSE(linux_tv_Factory_isAgingModeEnable());
    ECountry list[4];
    int size = 9;
    EXPECT_EQ(linux_tv_Factory_getCountryList(list, &size), -1);
    EXPECT_EQ(size, 0);
    VYR_TV_EDID_TYPE_E edid{};
    EXPECT_EQ(linux_tv_factory_getEDIDType(&edid), -1);
}

TEST(TvBaseDown, CecConfig) {
    android::CConfig config;
    bool on = false;
    // Kept as callers know them: true on failure.
    EXPECT_TRUE(config.GetCECDeviceAutoPowerOff(&on));
    EXPECT_TRUE(config.GetCECTVAutoPowerOn(&on));
    EXPECT_EQ(config.GetARCEnable(&on), -1);
    VYR_MW_SND_ARC_MODE_E mode = VYR_MW_SND_ARC_AUDIO_MODE_RAW;
    EXPECT_EQ(config.GetARCMode(&mode), -1);
    EXPECT_EQ(mode, VYR_MW_SND_ARC_AUDIO_MODE_RAW);
    std::vector<VYR_TV_CEC_DEVICE_INFO_SORTED_S> list;
    EXPECT_EQ(linux_tv_HdmiCEC_getDeviceListInfo(&list), -1);
    EXPECT_TRUE(list.empty());
}
