// Flat factory functions against the test server.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "linux_vyrtv_factory.h"
#include "vyr_tv_instruct.h"
#include "tvbase_cases.h"

using tvcase::cat;
using tvcase::strWords;
using tvcase::W;
using vyrtest::TvBaseServer;

namespace {
const int32_t kSetItem = CMD_FACOTRY_COMMON_SET_ITEM_VALUE;
const int32_t kGetItem = CMD_FACOTRY_COMMON_GET_ITEM_VALUE;

// A reply of status 0, the count, then n entries 1..n.
std::string countedReply(int count, int n) {
    std::string r = "0 " + std::to_string(count);
    for (int i = 1; i <= n; ++i) {
        r += " " + std::to_string(i);
    }
    return r;
}
}  // namespace

TEST(TvBaseFlatFactory, WhiteBalancePattern) {
    TvBaseServer server;
    const W black{CMD_FACTORY_SETWHITEBALANCECOLOR, 1, 0, 0, 0};
    tvcase::run(
        server,
        {
            {"nothing set yet", CMD_FACTORY_SETWHITEBALANCECOLOR, "0",
             [] { return linux_tv_Factory_getWBWhitePattern(); }, 0, W{}},
            {"an unknown type sends nothing", CMD_FACTORY_SETWHITEBALANCECOLOR, "0",
             [] { return linux_tv_Factory_setWBWhitePattern(VYR_TV_PATTERN_TYPE_BUTT); }, 0, W{}},
            {"and keeps the pattern", CMD_FACTORY_SETWHITEBALANCECOLOR, "0",
             [] { return linux_tv_Factory_getWBWhitePattern(); }, 0, W{}},
            {"black", CMD_FACTORY_SETWHITEBALANCECOLOR, "0",
             [] { return linux_tv_Factory_setWBWhitePattern(VYR_TV_PATTERN_TYPE_BLACK); }, 0, black},
            {"black is kept", CMD_FACTORY_SETWHITEBALANCECOLOR, "0",
             [] { return linux_tv_Factory_getWBWhitePattern(); }, 12, W{}},
            {"unknown after black", CMD_FACTORY_SETWHITEBALANCECOLOR, "0",
             [] { return linux_tv_Factory_setWBWhitePattern(static_cast<VYR_TV_PATTERN_TYPE_E>(-1)); }, 0,
             W{}},
            {"black still kept", CMD_FACTORY_SETWHITEBALANCECOLOR, "0",
             [] { return linux_tv_Factory_getWBWhitePattern(); }, 12, W{}},
            {"off switches the pattern off", CMD_FACTORY_SETWHITEBALANCECOLOR, "0",
             [] { return linux_tv_Factory_setWBWhitePattern(VYR_TV_PATTERN_TYPE_OFF); }, 0,
             W{CMD_FACTORY_SETWHITEBALANCECOLOR, 0, 0, 0, 0}},
            {"50 % grey", CMD_FACTORY_SETWHITEBALANCECOLOR, "0",
             [] { return linux_tv_Factory_setWBWhitePattern(VYR_TV_PATTERN_TYPE_50_GREY_SACALE_WHITE); }, 0,
             W{CMD_FACTORY_SETWHITEBALANCECOLOR, 1, 127, 127, 127}},
            {"a refused set still stores the type", CMD_FACTORY_SETWHITEBALANCECOLOR, "4",
             [] { return linux_tv_Factory_setWBWhitePattern(VYR_TV_PATTERN_TYPE_BLUE); }, 4,
             W{CMD_FACTORY_SETWHITEBALANCECOLOR, 1, 0, 0, 255}},
            {"blue", CMD_FACTORY_SETWHITEBALANCECOLOR, "0",
             [] { return linux_tv_Factory_getWBWhitePattern(); }, 11, W{}},
        });
}

TEST(TvBaseFlatFactory, ItemsListsAndGain) {
    TvBaseServer server;
    ECountry countries[VYR_TV_ITEM_LIST_MAX + 1];
    EDtvTunerType tuners[VYR_TV_ITEM_LIST_MAX + 1];
    int size = -1, swing = 77;
    bool flag = false;
    double gain = 0;
    const W countryReq{kGetItem, CMDID_FACTORY_GET_COUNTRY_LIST, 0, 0};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    tvcase::run(
        server,
        {
            {"country list", kGetItem, "0 3 5 9 82",
             [&] {
                 int rc = linux_tv_Factory_getCountryList(countries, &size);
                 EXPECT_EQ(size, 3);
                 EXPECT_EQ(W(countries, countries + 3), (W{5, 9, 82}));
                 return rc;
             },
             0, countryReq},
            {"a count above 254 is cut", kGetItem, countedReply(300, 254),
             [&] {
                 int rc = linux_tv_Factory_getCountryList(countries, &size);
                 EXPECT_EQ(size, 254);
                 EXPECT_EQ(countries[253], 254);
                 return rc;
             },
             0, countryReq},
            {"frontend list refused", kGetItem, "1 3 5 9 82",
             [&] {
                 int rc = linux_tv_Factory_getFrontendList(tuners, &size);
                 EXPECT_EQ(size, 0);
                 return rc;
             },
             -1, W{kGetItem, CMDID_FACTORY_GET_FRONTEND_LIST, 0, 0}},
            {"country list null size", kGetItem, "0 3 5 9 82",
             [&] { return linux_tv_Factory_getCountryList(countries, nullptr); }, -1, W{}},
            {"a word getter stores word 0", kGetItem, "0 9 1",
             [&] {
                 int rc = linux_tv_Factory_getPanelSwing(&swing);
                 EXPECT_EQ(swing, 9);
                 return rc;
             },
             0, W{kGetItem, CMDID_FACTORY_GET_PANEL_SWING, 0, 0}},
            {"and 0 when the read fails", kGetItem, "1 9 1",
             [&] {
                 swing = 77;
                 int rc = linux_tv_Factory_getPanelSwing(&swing);
                 EXPECT_EQ(swing, 0);
                 return rc;
             },
             -1, W{kGetItem, CMDID_FACTORY_GET_PANEL_SWING, 0, 0}},
            {"highest temperature reads param 2", kGetItem, "0 61",
             [&] {
                 int rc = linux_tv_Factory_getHistoryMaxTemperature(&swing);
                 EXPECT_EQ(swing, 61);
                 return rc;
             },
             0, W{kGetItem, CMDID_FACTORY_GET_SOC_TEMP, 2, 0}},
            {"key burn status sends the key type", kGetItem, "0 5",
             [&] {
                 int rc = linux_tv_Factory_getKeyBurnStatus(VYR_TV_MUL_KEY_HDCP22, &flag);
                 EXPECT_TRUE(flag);
                 return rc;
             },
             0, W{kGetItem, CMDID_FACTORY_GET_KEY_BURN_STATUS, VYR_TV_MUL_KEY_HDCP22, 0}},
            {"key support status", kGetItem, "0 0",
             [&] {
                 flag = true;
                 int rc = linux_tv_Factory_getKeySupportStatus(VYR_TV_MUL_KEY_MAC, &flag);
                 EXPECT_FALSE(flag);
                 return rc;
             },
             0, W{kGetItem, CMDID_FACTORY_GET_KEY_IS_SUPPORT, VYR_TV_MUL_KEY_MAC, 0}},
            {"hotkey mode", kSetItem, "0", [] { return linux_tv_Factory_setHotkeyMode(true); }, 0,
             W{kSetItem, CMDID_FACTORY_SET_HOTKEY, 1, 0, 0, 0}},
            {"panel sequence", kSetItem, "0",
             [] { return linux_tv_factory_setPanelSequence(static_cast<VYR_TV_PANEL_SEQUENCE_E>(1), 40); }, 0,
             W{kSetItem, CMDID_FACTORY_SET_PANEL_BOOT_SEQUENCE, 1, 40, 0, 0}},
            {"preset channel copy", CMD_FACOTRY_COMMON_SET_ITEM_STRVALUE, "0",
             [] { return linux_tv_factory_copyPresetChannelDB2USB("/u", static_cast<VYR_TV_DB_TYPE_E>(2)); },
             0,
             cat(cat(W{CMD_FACOTRY_COMMON_SET_ITEM_STRVALUE, CMDID_FACTORY_COPY_PRECHANNEL2USB, 2},
                     strWords("/u")),
                 W{0})},
            {"gain 2.0", kSetItem, "0", [] { return linux_tv_Factory_setAvcGain(2.0); }, 0,
             W{kSetItem, CMDID_FACTORY_SET_AVC_GAIN, 2, 0, 0, 0}},
            {"gain 1.2345", kSetItem, "0", [] { return linux_tv_Factory_setAvcGain(1.2345); }, 0,
             W{kSetItem, CMDID_FACTORY_SET_AVC_GAIN, 1, 234, 0, 0}},
            {"gain -0.5", kSetItem, "0", [] { return linux_tv_Factory_setAvcGain(-0.5); }, 0,
             W{kSetItem, CMDID_FACTORY_SET_AVC_GAIN, 0, -500, 0, 0}},
            {"gain NaN", kSetItem, "0", [&] { return linux_tv_Factory_setAvcGain(nan); }, -1, W{}},
            {"gain infinity", kSetItem, "0", [&] { return linux_tv_Factory_setAvcGain(-inf); }, -1, W{}},
            {"gain beyond int32", kSetItem, "0", [] { return linux_tv_Factory_setAvcGain(3e9); }, -1, W{}},
            {"read gain", kGetItem, "0 2 500",
             [&] {
                 int rc = linux_tv_Factory_getAvcGain(&gain);
                 EXPECT_DOUBLE_EQ(gain, 2.5);
                 return rc;
             },
             0, W{kGetItem, CMDID_FACTORY_GET_AVC_GAIN, 0, 0}},
        });
}

TEST(TvBaseFlatFactory, TablesRecordsAndStores) {
    TvBaseServer server;
    BOE_OD_TableInfo table;
    VYR_TV_MUL_KEY_E keys[VYR_TV_MUL_KEY_BUTT + 4];
    S32 length = -1;
    VyrRect rect = {9, 9, 9, 9};
    VYR_TV_IR_WB_RESULT_ENUM_TYPE wb{};
    VYR_TV_EDID_TYPE_E edid{};
    int buf[4] = {};
    std::string manyKeys = countedReply(1, 24).substr(4);  // 24 words 1..24
    tvcase::run(
        server,
        {
            {"LineOD packing", CMD_FACTORY_GETLINEODLIST, "0 s:ab s:abcdefghijkl",
             [&] {
                 std::memset(&table, 'x', sizeof table);
                 int rc = linux_tv_Factory_getLineODListTable(&table);
                 EXPECT_EQ(std::string(table.ODTableStr[0], 10), std::string("ab\0\0\0\0\0\0\0\0", 10));
                 EXPECT_EQ(std::string(table.ODTableStr[1], 10), "abcdefghij");
                 EXPECT_EQ(std::string(table.ODTableStr[8], 10), std::string(10, '\0'));
                 return rc;
             },
             0, W{CMD_FACTORY_GETLINEODLIST}},
            {"LineOD empty leaves the table", CMD_FACTORY_GETLINEODLIST, "0",
             [&] {
                 std::memset(&table, 'x', sizeof table);
                 int rc = linux_tv_Factory_getLineODListTable(&table);
                 EXPECT_EQ(table.ODTableStr[0][0], 'x');
                 return rc;
             },
             -1, W{CMD_FACTORY_GETLINEODLIST}},
            {"LineOD null", CMD_FACTORY_GETLINEODLIST, "0",
             [] { return linux_tv_Factory_getLineODListTable(nullptr); }, -1, W{}},
            {"burn key types are capped", CMD_FACTORY_GET_SUPPORT_BURN_KEY_TYPE, "0 " + manyKeys,
             [&] {
                 keys[VYR_TV_MUL_KEY_BUTT] = VYR_TV_MUL_KEY_BUTT;
                 int rc = linux_tv_Factory_getBurnKeyType("/p", keys, &length);
                 EXPECT_EQ(length, VYR_TV_MUL_KEY_BUTT);
                 EXPECT_EQ(keys[18], 19);
                 EXPECT_EQ(keys[VYR_TV_MUL_KEY_BUTT], VYR_TV_MUL_KEY_BUTT);
                 return rc;
             },
             0, cat(W{CMD_FACTORY_GET_SUPPORT_BURN_KEY_TYPE}, strWords("/p"))},
            {"no burn key types", CMD_FACTORY_GET_SUPPORT_BURN_KEY_TYPE, "0",
             [&] {
                 int rc = linux_tv_Factory_getBurnKeyType("/p", keys, &length);
                 EXPECT_EQ(length, 0);
                 return rc;
             },
             -1, cat(W{CMD_FACTORY_GET_SUPPORT_BURN_KEY_TYPE}, strWords("/p"))},
            {"overscan", CMD_FACTORY_GETOVERSCAN, "0 1 2 3 4",
             [&] {
                 int rc = linux_tv_Factory_getOverscan(&rect);
                 EXPECT_EQ((W{int(rect.x), int(rect.y), int(rect.width), int(rect.height)}), (W{1, 2, 3, 4}));
                 return rc;
             },
             0, W{CMD_FACTORY_GETOVERSCAN}},
            {"overscan refused is a zero record", CMD_FACTORY_GETOVERSCAN, "1 1 2 3 4",
             [&] {
                 int rc = linux_tv_Factory_getOverscan(&rect);
                 EXPECT_EQ((W{int(rect.x), int(rect.y), int(rect.width), int(rect.height)}), (W{0, 0, 0, 0}));
                 return rc;
             },
             -1, W{CMD_FACTORY_GETOVERSCAN}},
            {"NLA point sends item and source", CMD_FACTORY_GETNLAPOINT, "0 10 20 30 40 50",
             [&] {
                 NlaInfo nla;
                 int rc = linux_tv_Factory_getNLAPoint(static_cast<VYR_TV_NLA_E>(1), &nla,
                                                       static_cast<VYR_TV_SRC_E>(4));
                 EXPECT_EQ(nla.point100, 50u);
                 return rc;
             },
             0, W{CMD_FACTORY_GETNLAPOINT, 1, 4}},
            {"eeprom date null", CMD_FACTORY_GETEEPROMDATE, "0",
             [] { return linux_tv_Factory_getEepromDate(nullptr); }, -1, W{}},
            {"IR white balance failed", CMD_FACTORY_GET_IR_WB_RESULT, "1",
             [&] { return linux_tv_factory_getIRWBStatus(&wb); }, -1, W{CMD_FACTORY_GET_IR_WB_RESULT}},
            {"IR white balance", CMD_FACTORY_GET_IR_WB_RESULT, "0 2",
             [&] {
                 int rc = linux_tv_factory_getIRWBStatus(&wb);
                 EXPECT_EQ(int(wb), 2);
                 return rc;
             },
             0, W{CMD_FACTORY_GET_IR_WB_RESULT}},
            {"EDID type failed", CMD_EXTRA_GETEDIDTYPE, "3",
             [&] { return linux_tv_factory_getEDIDType(&edid); }, -1, W{CMD_EXTRA_GETEDIDTYPE}},
            {"panel interface out read false when refused", CMD_FACTORY_GETPANELINTFOUTENABLE, "1",
             [] { return int(linux_tv_Factory_getPanelIntfOutEnable()); }, 0,
             W{CMD_FACTORY_GETPANELINTFOUTENABLE}},
            {"colour temperature debug info swaps the arguments", CMD_FACTORY_GETCOLORTEMPDEBUGINFO,
             "0 s:dbg",
             [] {
                 char s[VYR_TV_STR_MAX];
                 return getAutoColorTempDebugInfo(static_cast<VYR_TV_COLORTEMP_E>(2), s);
             },
             0, W{CMD_FACTORY_GETCOLORTEMPDEBUGINFO, 2}},
            {"net port data takes the length first", CMD_FACTORY_GET_NETPORTDATATRAN, "0 4 5",
             [&] {
                 int rc = linux_tv_Factory_getNetPortDataTransmission(7, 2, buf);
                 EXPECT_EQ(W(buf, buf + 2), (W{4, 5}));
                 return rc;
             },
             0, W{CMD_FACTORY_GET_NETPORTDATATRAN, 7, 2}},
            {"setUartData", CMD_EXTRA_SETUARTDATA, "0", [] { return linux_tv_Factory_setUartData(nullptr); },
             -1, W{}},
        });
}
