// Hotel functions and the flash-EEPROM windows against the test server.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "HotelSetting.h"
#include "VyrEEP.h"
#include "vyr_tv_common.h"
#include "vyr_tv_instruct.h"
#include "tvbase_cases.h"
#include "vyrtest/capture.h"

using tvcase::cat;
using tvcase::strWords;
using tvcase::W;
using vyrtest::TvBaseServer;

namespace {
const int32_t kSetItem = CMD_FACOTRY_COMMON_SET_ITEM_VALUE;
const int32_t kGetItem = CMD_FACOTRY_COMMON_GET_ITEM_VALUE;
const int32_t kFlashOp = CMD_FACTORY_OPERATEEROM;

std::string crossBorder(const std::string& fn) {
    return "I/TVBASECLi@CVyrEEP: function = " + fn + ",u32Address cross-border,so return \n";
}
}  // namespace

TEST(TvBaseHotel, ItemsAndFlashOperations) {
    TvBaseServer server;
    bool flag = false;
    int a = -7, b = -7;
    char name[] = "/mnt/usb/hotel.bin";
    tvcase::run(
        server,
        {
            {"boot channel set", kSetItem, "0", [] { return SetHotelBootChannel(1, 12); }, 0,
             W{kSetItem, 0x906C, 1, 12, 0, 0}},
            {"a bool goes out as 1", kSetItem, "0", [] { return SetHotelEnable(true); }, 0,
             W{kSetItem, 0x903D, 1, 0, 0, 0}},
            {"a refused set returns the status", kSetItem, "3", [] { return SetHotelMaxVolume(40); }, 3,
             W{kSetItem, 0x9066, 40, 0, 0, 0}},
            {"restore defaults sends zeros", kSetItem, "0", [] { return RestoreHotelSetting(); }, 0,
             W{kSetItem, 0x906D, 0, 0, 0, 0}},
            {"boot channel read", kGetItem, "0 1 12", [&] { return GetHotelBootChannel(&a, &b); }, 0,
             W{kGetItem, 0x906B, 0, 0}},
            {"keypad read", kGetItem, "0 5", [&] { return GetHotelKeypadEnable(&flag); }, 0,
             W{kGetItem, 0x9063, 0, 0}},
            {"backup is operation 0", kFlashOp, "0", [&] { return BackupHotelData2USB(name); }, 0,
             cat(W{kFlashOp, VYR_TV_EEFLASH_BAK}, strWords(name))},
            {"restore is the whole image", kFlashOp, "0", [&] { return RestoreHotelData2EEP(name); }, 0,
             cat(W{kFlashOp, VYR_TV_EEFLASH_ALL}, strWords(name))},
            {"null name", kFlashOp, "0", [] { return BackupHotelData2USB(nullptr); }, -1, W{}},
            {"null name on restore", kFlashOp, "0", [] { return RestoreHotelData2EEP(nullptr); }, -1, W{}},
            {"null out", kGetItem, "0 1", [] { return GetHotelEnable(nullptr); }, -1, W{}},
            {"null channel", kGetItem, "0 1", [&] { return GetHotelBootChannel(&a, nullptr); }, -1, W{}},
        });
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 12);
    EXPECT_TRUE(flag);
}

TEST(TvBaseHotel, ServerDownStoresZeros) {
    vyrtest::CaptureOutput cap;
    bool on = true;
    EXPECT_EQ(GetHotelEnable(&on), -1);
    EXPECT_FALSE(on);
    int mode = 5, channel = 5;
    EXPECT_EQ(GetHotelBootChannel(&mode, &channel), -1);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(channel, 0);
    EXPECT_EQ(SetHotelBootVolume(10), -1);
}

TEST(TvBaseEep, WindowsGuardEveryOwner) {
    TvBaseServer server;
    CVyrEEP eep;
    int buf[16] = {};
    int data[2] = {7, 8};
    const int32_t kGetByte = CMD_SYSTEM_GETFLASHEEPBYTE, kGetMulti = CMD_SYSTEM_GETFLASHEEPMULTI,
                  kSetByte = CMD_SYSTEM_SETFLASHEEPBYTE, kSetMulti = CMD_SYSTEM_SETFLASHEEPMULTI;
    std::string blocks = "0";
    for (int i = 1; i <= 16; ++i) {
        blocks += " " + std::to_string(i * 3);
    }
    struct Row {
        tvcase::Case c;
        const char* refusedBy;  // the name the log line carries, or null
    };
    const Row rows[] = {
        {{"last TV address", kGetByte, "0 90", [&] { return eep.GetTVFlashEepByte(0x8BFC); }, 90,
          W{kGetByte, 0x8BFC}},
         nullptr},
        {{"past the TV window", kGetByte, "0 90", [&] { return eep.GetTVFlashEepByte(0x8BFD); }, -1, W{}},
         "GetTVFlashEepByte"},
        {{"below the TV window", kGetByte, "0 90", [&] { return eep.GetTVFlashEepByte(0x89FF); }, -1, W{}},
         "GetTVFlashEepByte"},
        {{"AT may not write BT's bytes", kSetByte, "0", [&] { return eep.SetATFlashEepByte(0x9000, 1); }, -1,
          W{}},
         "SetATFlashEepByte"},
        {{"BT writes its own", kSetByte, "0", [&] { return eep.SetBTFlashEepByte(0x9000, 1); }, 0,
          W{kSetByte, 0x9000, 1}},
         nullptr},
        {{"AT's last address", kGetByte, "0 4", [&] { return eep.GetATFlashEepByte(0xA5FC); }, 4,
          W{kGetByte, 0xA5FC}},
         nullptr},
        {{"between BT and AT", kGetByte, "0 4", [&] { return eep.GetATFlashEepByte(0xA3FF); }, -1, W{}},
         "GetATFlashEepByte"},
        {{"network block", kGetMulti, blocks, [&] { return eep.GetNetworkFlashEepMulti(0x8C00, 16, buf); }, 0,
          W{kGetMulti, 0x8C00, 16}},
         nullptr},
        {{"a block ending on the last address", kGetMulti, "0 1 2 3 4",
          [&] { return eep.GetAPPFlashEepMulti(0x8FF9, 4, buf); }, 0, W{kGetMulti, 0x8FF9, 4}},
         nullptr},
        {{"a block ending past it", kGetMulti, "0 1 2 3 4",
          [&] { return eep.GetAPPFlashEepMulti(0x8FFA, 4, buf); }, -1, W{}},
         "GetAPPFlashEepMulti"},
        {{"a negative length", kSetMulti, "0", [&] { return eep.SetTVFlashEepMulti(0x8A10, data, -1); }, -1,
          W{}},
         "SetTVFlashEepMulti"},
        {{"a length whose 32-bit end wraps", kSetMulti, "0",
          [&] { return eep.SetTVFlashEepMulti(0x8A10, data, INT_MAX); }, -1, W{}},
         "SetTVFlashEepMulti"},
        {{"write block: buffer before length", kSetMulti, "0",
          [&] { return eep.SetTVFlashEepMulti(0x8A00, data, 2); }, 0, W{kSetMulti, 0x8A00, 2, 7, 8}},
         nullptr},
        {{"length 0 is forwarded", kGetMulti, "0", [&] { return eep.GetBTFlashEepMulti(0x91FC, 0, buf); }, 0,
          W{kGetMulti, 0x91FC, 0}},
         nullptr},
        {{"null buffer", kGetMulti, "0", [&] { return eep.GetAPPFlashEepMulti(0x8E00, 4, nullptr); }, -1,
          W{}},
         nullptr},
        {{"null write buffer", kSetMulti, "0",
          [&] { return eep.SetNetworkFlashEepMulti(0x8C00, nullptr, 1); }, -1, W{}},
         nullptr},
        {{"flush", CMD_SYSTEM_SETFLASHEEPFLUSH, "5", [&] { return eep.SetFlashEepFlush(); }, 5,
          W{CMD_SYSTEM_SETFLASHEEPFLUSH}},
         nullptr},
    };
    for (const Row& row : rows) {
        std::string err;
        {
            vyrtest::CaptureOutput cap;
            tvcase::run(server, {row.c});
            err = cap.err();
        }
        SCOPED_TRACE(row.c.name);
        if (row.refusedBy == nullptr) {
            EXPECT_EQ(err.find("CVyrEEP"), std::string::npos) << err;
        } else {
            EXPECT_EQ(err, crossBorder(row.refusedBy));
        }
    }
    // The network block filled all 16 words, APP's block then the first four.
    EXPECT_EQ(buf[0], 1);
    EXPECT_EQ(buf[3], 4);
    EXPECT_EQ(buf[4], 15);
    EXPECT_EQ(buf[15], 48);
}
