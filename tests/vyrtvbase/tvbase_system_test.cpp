// SystemSetting proxy and flat system functions against the test server.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "SystemSetting.h"
#include "linux_vyrtv_systemsetting.h"
#include "linux_vyrtv_video.h"
#include "tvbase_cases.h"

using android::SystemSetting;
using tvcase::W;
using vyrtest::TvBaseServer;

namespace {
std::string hexOf(const void* p, size_t n) {
    vyrtest::TvRequest r;
    r.bytes.assign(static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
    return r.hex();
}
}  // namespace

TEST(TvBaseSystem, RawChannels) {
    TvBaseServer server;
    ASSERT_TRUE(server.ready());
    SystemSetting* s = SystemSetting::instance();
    uint8_t buf[8] = {1, 2, 3, 4, 5, 6, 7, 8};

    // No block unless there is data and a positive size.
    EXPECT_EQ(s->dtvControl(5, buf, 0), 0);
    EXPECT_EQ(server.next().hex(), vyrtest::tvHexWords({5, 0}));
    EXPECT_EQ(s->dtvControl(5, nullptr, 8), 0);
    EXPECT_EQ(server.next().words(), (W{CMD_SYSTEM_DTV_CHANGE_CHANNEL, 5, 8}));
    ASSERT_TRUE(server.reply(CMD_SYSTEM_DTV_CHANGE_CHANNEL, "4"));
    EXPECT_EQ(linux_tv_Video_DvbPlayCtrl(6, buf, 3), -1);
    EXPECT_EQ(server.next().hex(), vyrtest::tvHexWords({6, 3}) + "01020300");

    uint8_t in[3] = {0xa1, 0xa2, 0xa3};
    uint8_t out[64];
    std::memset(out, 0xee, sizeof out);
    int n = 16;
    ASSERT_TRUE(server.reply(CMD_SYSTEM_DTV_CMD_TO_TV, "0 4 0x44332211"));
    EXPECT_EQ(s->sendCmdToTVServer(7, in, 3, out, &n), 0);
    EXPECT_EQ(server.next().hex(), vyrtest::tvHexWords({7, 3, 16}) + "a1a2a300");
    EXPECT_EQ(n, 4);
    EXPECT_EQ(hexOf(out, 5), "11223344ee");

    // A reply announcing more than the room copies the room, and says so.
    std::string forty = "0 40";
    for (int i = 0; i < 10; ++i) {
        forty += " 0x0" + std::to_string(i) + "0" + std::to_string(i) + "0" + std::to_string(i) + "0" +
                 std::to_string(i);
    }
    ASSERT_TRUE(server.reply(CMD_SYSTEM_DTV_CMD_TO_TV, forty));
    n = 16;
    EXPECT_EQ(s->sendCmdToTVServer(7, in, 3, out, &n), 0);
    server.next();
    EXPECT_EQ(n, 16);
    EXPECT_EQ(hexOf(out, 17), "00000000010101010202020203030303ee");

    // Announced but not sent: only what is there; a negative count is 0.
    ASSERT_TRUE(server.reply(CMD_SYSTEM_DTV_CMD_TO_TV, "0 12 0x55555555"));
    n = 16;
    EXPECT_EQ(s->sendCmdToTVServer(7, nullptr, 0, out, &n), 0);
    EXPECT_EQ(server.next().hex(), vyrtest::tvHexWords({7, 0, 16}));
    EXPECT_EQ(n, 4);
    ASSERT_TRUE(server.reply(CMD_SYSTEM_DTV_CMD_TO_TV, "0 -8 0x66666666"));
    EXPECT_EQ(s->sendCmdToTVServer(7, nullptr, 0, out, &n), 0);
    server.next();
    EXPECT_EQ(n, 0);
    EXPECT_EQ(out[0], 0x55);

    // No room given: capacity 0 goes out and nothing is read back.
    ASSERT_TRUE(server.reply(CMD_SYSTEM_DTV_CMD_TO_TV, "0 4 0x77777777"));
    EXPECT_EQ(s->sendCmdToTVServer(7, in, 1, out, nullptr), 0);
    EXPECT_EQ(server.next().hex(), vyrtest::tvHexWords({7, 1, 0}) + "a1000000");
    EXPECT_EQ(out[0], 0x55);

    // A refusal leaves the output and its size.
    ASSERT_TRUE(server.reply(CMD_SYSTEM_DTV_CMD_TO_TV, "2 4 0x77777777"));
    n = 16;
    EXPECT_EQ(s->sendCmdToTVServer(7, in, 1, out, &n), -1);
    server.next();
    EXPECT_EQ(n, 16);
    EXPECT_EQ(out[0], 0x55);
}

TEST(TvBaseSystem, BlocksItemsAndLists) {
    TvBaseServer server;
    SystemSetting* s = SystemSetting::instance();
    int words[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    int modes[VYR_TV_LIST_MAX];
    int size = 77;
    EVyrLangType langs[VYR_TV_ITEM_LIST_MAX + 1];
    char str[VYR_TV_STR_MAX];
    const std::string longStr(1500, 'v');
    std::string many = "0 300";
    for (int i = 1; i <= 254; ++i) {
        many += " " + std::to_string(i);
    }
    const int get = CMD_SYSTEM_COMMON_GET_ITEM_VALUE;
    tvcase::run(
        server,
        {
            {"flash block read", CMD_SYSTEM_GETFLASHEEPMULTI, "0 11 12 13 14 15",
             [&] {
                 int rc = s->getFlashEepMulti(0x8A00, words, 4);
                 EXPECT_EQ((std::vector<int>(words, words + 5)), (std::vector<int>{11, 12, 13, 14, 9}));
                 return rc;
             },
             0, W{CMD_SYSTEM_GETFLASHEEPMULTI, 0x8A00, 4}},
            {"block write", CMD_SYSTEM_SETEEPMULTI, "0", [&] { return s->setEepMulti(0x10, words, 2); }, 0,
             W{CMD_SYSTEM_SETEEPMULTI, 0x10, 2, 11, 12}},
            {"negative read length", CMD_SYSTEM_GETEEPMULTI, "0",
             [&] { return s->getEepMulti(0, words, -1); }, -1, W{}},
            {"negative write length", CMD_SYSTEM_SETEEPMULTI, "0",
             [&] { return s->setEepMulti(0, words, -1); }, -1, W{}},
            {"negative flash read length", CMD_SYSTEM_GETFLASHEEPMULTI, "0",
             [&] { return s->getFlashEepMulti(0, words, -2); }, -1, W{}},
            {"negative flash write length", CMD_SYSTEM_SETFLASHEEPMULTI, "0",
             [&] { return s->setFlashEepMulti(0, words, -3); }, -1, W{}},
            {"null write block", CMD_SYSTEM_SETFLASHEEPMULTI, "0",
             [&] { return s->setFlashEepMulti(0, nullptr, 2); }, -1, W{}},
            {"null read block", CMD_SYSTEM_GETEEPMULTI, "0", [&] { return s->getEepMulti(0, nullptr, 2); },
             -1, W{}},
            {"empty resolution list stores 0", CMD_SYSTEM_GETSUPPORTEDTVRESOLUTION, "0",
             [&] {
                 int rc = linux_tv_SystemSetting_getSupportedTvResolution(modes, &size);
                 EXPECT_EQ(size, 0);
                 return rc;
             },
             -1, W{CMD_SYSTEM_GETSUPPORTEDTVRESOLUTION}},
            {"resolution list", CMD_SYSTEM_GETSUPPORTEDTVRESOLUTION, "0 4 5",
             [&] {
                 int rc = linux_tv_SystemSetting_getSupportedTvResolution(modes, &size);
                 EXPECT_EQ(size, 2);
                 EXPECT_EQ(modes[1], 5);
                 return rc;
             },
             0, W{CMD_SYSTEM_GETSUPPORTEDTVRESOLUTION}},
            {"null resolution list", CMD_SYSTEM_GETSUPPORTEDTVRESOLUTION, "0",
             [&] { return linux_tv_SystemSetting_getSupportedTvResolution(nullptr, &size); }, -1, W{}},
            {"language list bounded", get, many,
             [&] {
                 langs[VYR_TV_ITEM_LIST_MAX] = VYR_LANG_BUTT;
                 int rc = linux_tv_SystemSetting_getLanguageList(langs, &size);
                 EXPECT_EQ(size, VYR_TV_ITEM_LIST_MAX);
                 EXPECT_EQ(langs[253], 254);
                 EXPECT_EQ(langs[VYR_TV_ITEM_LIST_MAX], VYR_LANG_BUTT);
                 return rc;
             },
             0, W{get, CMDID_SYSTEM_GET_LANGUAGE_LIST, 0, 0}},
            {"subtitle list passes the country", get, "0 2 7 8",
             [&] {
                 int rc = linux_tv_SystemSetting_getSubtitleLanList(ECountry(3), langs, &size);
                 EXPECT_EQ(size, 2);
                 EXPECT_EQ(langs[1], 8);
                 return rc;
             },
             0, W{get, CMDID_SYSTEM_GET_SUBTITLE_AND_AUDIO_LANGUAGE, 3, 0}},
            {"null language list", get, "0",
             [&] { return linux_tv_SystemSetting_getLanguageList(nullptr, &size); }, -1, W{}},
            {"language word", get, "0 17", [] { return int(linux_tv_SystemSetting_getLanguage()); }, 17,
             W{get, CMDID_SYSTEM_GET_MENU_LANGUAGE, 0, 0}},
            {"item string cut to the bound", CMD_SYSTEM_COMMON_GET_ITEM_STRVALUE, "0 s:" + longStr,
             [&] {
                 int rc = linux_tv_SystemSetting_getMiddlewareVersion(str);
                 EXPECT_EQ(std::string(str), longStr.substr(0, VYR_TV_STR_MAX - 1));
                 return rc;
             },
             0, W{CMD_SYSTEM_COMMON_GET_ITEM_STRVALUE, CMDID_SYSTEM_GET_MODULAR_VERSION, 0, 0}},
            {"missing string", CMD_SYSTEM_GETBOOTVERSION, "0",
             [&] { return linux_tv_SystemSetting_getBootVersion(str); }, -1, W{CMD_SYSTEM_GETBOOTVERSION}},
            {"boot version", CMD_SYSTEM_GETBOOTVERSION, "0 s:v1.2",
             [&] {
                 int rc = linux_tv_SystemSetting_getBootVersion(str);
                 EXPECT_STREQ(str, "v1.2");
                 return rc;
             },
             0, W{CMD_SYSTEM_GETBOOTVERSION}},
            {"null boot version", CMD_SYSTEM_GETBOOTVERSION, "0",
             [] { return linux_tv_SystemSetting_getBootVersion(nullptr); }, -1, W{}},
            {"AI close-screen mode refused reads false", CMD_SYSTEM_GET_AICLOSESCREENMODE, "1 1",
             [] { return int(linux_tv_SystemSetting_getAICloseScreenMode()); }, 0,
             W{CMD_SYSTEM_GET_AICLOSESCREENMODE}},
            // Kept as the service's callers know it: true means the command failed.
            {"AI standby failure reads true", CMD_SYSTEM_SET_AICLOSESCREENSTANDBY, "3",
             [] { return int(linux_tv_SystemSetting_setAIScreenStandby(2)); }, 1,
             W{CMD_SYSTEM_SET_AICLOSESCREENSTANDBY, 2}},
            {"key event", CMD_SYSTEM_SET_REPOKEYEVENT, "0",
             [] {
                 return linux_tv_SystemSetting_reportKeyEvent(VYR_TV_LINUX_KEYCODE_VYR_KEY_POWER,
                                                              VYR_TV_KPC_EV_KEY_PRESS);
             },
             0, W{CMD_SYSTEM_SET_REPOKEYEVENT, 116, 1}},
            {"timer wake-up is a value request", CMD_SYSTEM_SET_TIMER_WAKEUP_PARAM, "0 8",
             [s] { return s->setTimerWakeupParam(1, 2, 3); }, 8,
             W{CMD_SYSTEM_SET_TIMER_WAKEUP_PARAM, 1, 2, 3}},
            {"reboot item", CMD_SYSTEM_COMMON_SET_ITEM_VALUE, "0", [s] { return s->systemReboot(); }, 0,
             W{CMD_SYSTEM_COMMON_SET_ITEM_VALUE, CMDID_SYSTEM_REBOOT, 0, 0, 0, 0}},
            {"box display words", CMD_SYSTEM_GET_BOX_OUTPUT_DISP_PARA, "0 1 2 3 4 5 6 7 8 9 10 11 12 13",
             [&] {
                 int box[13] = {};
                 box[12] = -1;
                 int rc = linux_tv_SystemSetting_getBoxOutputDispPara(box);
                 EXPECT_EQ(box[11], 12);
                 EXPECT_EQ(box[12], -1);
                 return rc;
             },
             0, W{CMD_SYSTEM_GET_BOX_OUTPUT_DISP_PARA}},
        });
}
