// One call of every client module against the test server in its own process.
#include <gtest/gtest.h>

#include "Config.h"
#include "HotelSetting.h"
#include "VyrEEP.h"
#include "VyrVbiManager.h"
#include "linux_vyrtv_audio.h"
#include "linux_vyrtv_factory.h"
#include "linux_vyrtv_hdmicec.h"
#include "linux_vyrtv_pcmplayer.h"
#include "linux_vyrtv_pcsetting.h"
#include "linux_vyrtv_picture.h"
#include "linux_vyrtv_sourcemanager.h"
#include "linux_vyrtv_systemsetting.h"
#include "linux_vyrtv_video.h"
#include "vyr_tv_instruct.h"
#include "tvbase_cases.h"

using tvcase::W;

TEST(TvBaseSweep, EveryModuleAcrossProcesses) {
    vyrtest::TvBaseServer server;
    CVyrEEP eep;
    tvcase::run(
        server,
        {
            {"audio", CMD_AUDIO_SETSOUNDMODE, "0",
             [] { return linux_tv_Audio_setSoundMode(static_cast<VYR_TV_SNDMODE_E>(2)); }, 0,
             W{CMD_AUDIO_SETSOUNDMODE, 2}},
            {"picture", CMD_PICTURE_GETBRIGHTNESS, "0 61", [] { return linux_tv_Picture_getBrightness(); },
             61, W{CMD_PICTURE_GETBRIGHTNESS}},
            {"system", CMD_SYSTEM_RESTOREDEFAULT, "0", [] { return linux_tv_SystemSetting_restoreDefault(); },
             0, W{CMD_SYSTEM_RESTOREDEFAULT}},
            {"video", CMD_VIDEO_SET3DMODE, "0",
             [] { return linux_tv_Video_set3dMode(static_cast<VYR_TV_3DMODE_E>(1)); }, 0,
             W{CMD_VIDEO_SET3DMODE, 1}},
            {"source", CMD_SOURCE_SETWINDOWRECT, "0",
             [] {
                 return linux_tv_SourceManager_setWindowRect({0, 0, 1920, 1080}, 1, 0);
             },
             0, W{CMD_SOURCE_SETWINDOWRECT, 0, 0, 1920, 1080, 1, 0}},
            {"cec", CMD_CEC_ACTIVATE_CEC_DEVICE, "0 7", [] { return linux_tv_HdmiCEC_selectDevice(4); }, 7,
             W{CMD_CEC_ACTIVATE_CEC_DEVICE, 4}},
            {"cec config", CMD_CONFIG_SET_CECSWITCHMODE, "0",
             [] { return android::CConfig().SetCECSwitchMode(true); }, 0, W{CMD_CONFIG_SET_CECSWITCHMODE, 1}},
            {"pcm player", CMD_PCMPLAYER_SET_GAIN, "0", [] { return linux_tv_PCMPlayer_setGain(9); }, 0,
             W{CMD_PCMPLAYER_SET_GAIN, 9}},
            {"pc setting", CMD_PCSETTING_SETHPOSITION, "0",
             [] { return linux_tv_PCSetting_setHPosition(33); }, 0, W{CMD_PCSETTING_SETHPOSITION, 33}},
            {"factory", CMD_FACTORY_AUTOCALIBRATION, "0", [] { return linux_tv_Factory_autoCalibration(); },
             0, W{CMD_FACTORY_AUTOCALIBRATION}},
            {"vbi", CMD_TV_TTX_INIT, "0", [] { return android::VyrVbiManager::instance()->Init(); }, 0,
             W{CMD_TV_TTX_INIT}},
            {"hotel", CMD_FACOTRY_COMMON_SET_ITEM_VALUE, "0", [] { return SetHotelBootSrc(3); }, 0,
             W{CMD_FACOTRY_COMMON_SET_ITEM_VALUE, 0x906A, 3, 0, 0, 0}},
            {"eeprom", CMD_SYSTEM_GETFLASHEEPBYTE, "0 17", [&] { return eep.GetBTFlashEepByte(0x9100); }, 17,
             W{CMD_SYSTEM_GETFLASHEEPBYTE, 0x9100}},
        });
}
