// Factory proxy against the test server.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <binder/Parcel.h>
#include <utils/String16.h>

#include "Factory.h"
#include "tvbase_cases.h"
#include "vyrtest/capture.h"

using android::Factory;
using tvcase::cat;
using tvcase::strWords;
using tvcase::W;
using vyrtest::TvBaseServer;

namespace {
// The words of doubles as a parcel carries them.
W doubleWords(const std::vector<double>& values) {
    W w;
    for (double d : values) {
        int32_t two[2];
        std::memcpy(two, &d, sizeof two);
        w.insert(w.end(), two, two + 2);
    }
    return w;
}
}  // namespace

TEST(TvBaseFactory, GeneratedRows) {
    TvBaseServer server;
    Factory* f = Factory::instance();
    tvcase::run(
        server,
        {
            {"setGamma", CMD_FACTORY_SETGAMMA, "0", [f] { return f->setGamma(5); }, 0,
             W{CMD_FACTORY_SETGAMMA, 5}},
            {"getGamma", CMD_FACTORY_GETGAMMA, "0 7", [f] { return f->getGamma(); }, 7,
             W{CMD_FACTORY_GETGAMMA}},
            {"getGamma refused", CMD_FACTORY_GETGAMMA, "2 7", [f] { return f->getGamma(); }, -1,
             W{CMD_FACTORY_GETGAMMA}},
            {"isAgingModeEnable on", CMD_FACTORY_GETAGINGMODE, "0 1",
             [f] { return int(f->isAgingModeEnable()); }, 1, W{CMD_FACTORY_GETAGINGMODE}},
            {"isAgingModeEnable refused reads off", CMD_FACTORY_GETAGINGMODE, "1",
             [f] { return int(f->isAgingModeEnable()); }, 0, W{CMD_FACTORY_GETAGINGMODE}},
            {"enableWdt sends 1", CMD_FACTORY_SETWATCHDOG, "0", [f] { return f->enableWdt(true); }, 0,
             W{CMD_FACTORY_SETWATCHDOG, 1}},
            {"setWhiteBalanceColor", CMD_FACTORY_SETWHITEBALANCECOLOR, "0",
             [f] { return f->setWhiteBalanceColor(true, 1, 2, 3); }, 0,
             W{CMD_FACTORY_SETWHITEBALANCECOLOR, 1, 1, 2, 3}},
            {"getNT72315Command", CMD_FACTORY_GET_NT72315_COMMAND, "0 9",
             [f] { return f->getNT72315Command(1, 2, 3); }, 9, W{CMD_FACTORY_GET_NT72315_COMMAND, 1, 2, 3}},
            {"setLaserItemValue", CMD_FACOTRY_SET_LASER_ITEM_VALUE, "0",
             [f] { return f->setLaserItemValue(1, 2, 3, 4, 5); }, 0,
             W{CMD_FACOTRY_SET_LASER_ITEM_VALUE, 1, 2, 3, 4, 5}},
            {"operateFlashEEPROM", CMD_FACTORY_OPERATEEROM, "0",
             [f] { return f->operateFlashEEPROM(2, "p"); }, 0,
             cat(W{CMD_FACTORY_OPERATEEROM, 2}, strWords("p"))},
            {"setFactoryItemStrValue puts the string before param2", CMD_FACOTRY_COMMON_SET_ITEM_STRVALUE,
             "0", [f] { return f->setFactoryItemStrValue(0x9022, 4, 5, "abc"); }, 0,
             cat(cat(W{CMD_FACOTRY_COMMON_SET_ITEM_STRVALUE, 0x9022, 4}, strWords("abc")), W{5})},
            {"getEDIDType", CMD_EXTRA_GETEDIDTYPE, "0 2", [f] { return f->getEDIDType(); }, 2,
             W{CMD_EXTRA_GETEDIDTYPE}},
            {"enterIrWBAdj is a value request", CMD_EXTRA_SETENTERIRWBADJ, "0 4",
             [f] { return f->enterIrWBAdj(); }, 4, W{CMD_EXTRA_SETENTERIRWBADJ}},
            {"setLineODIndex answered 0 is false", CMD_FACTORY_SETLINEODINDEX, "0",
             [f] { return int(f->setLineODIndex(2)); }, 0, W{CMD_FACTORY_SETLINEODINDEX, 2}},
            {"setLineODIndex refused is true", CMD_FACTORY_SETLINEODINDEX, "3",
             [f] { return int(f->setLineODIndex(2)); }, 1, W{CMD_FACTORY_SETLINEODINDEX, 2}},
            {"setAdjustParam sends an empty string", CMD_FACOTRY_COMMON_SET_ITEM_STRVALUE, "0",
             [f] { return f->setAdjustParam(6); }, 0,
             cat(cat(W{CMD_FACOTRY_COMMON_SET_ITEM_STRVALUE, CMDID_FACTORY_SAVE_ADJUST_PARAM, 6},
                     strWords("")),
                 W{0})},
            {"getSupportEthConfig gives word 0", CMD_FACOTRY_COMMON_GET_ITEM_VALUE, "0 8 9",
             [f] { return f->getSupportEthConfig(); }, 8,
             W{CMD_FACOTRY_COMMON_GET_ITEM_VALUE, CMDID_FACTORY_GET_ETHCONFIG, 0, 0}},
        });
}

TEST(TvBaseFactory, BlocksAndDoubles) {
    // The wire order of the key block needs its bytes shown.
    TvBaseServer server("reveal 0x9087\n");
    Factory* f = Factory::instance();
    int data[3] = {11, 12, 13};
    double curve[4] = {1.5, -2.25, 3, 4.125};
    double got[4] = {9, 9, 9, 9};
    int words[VYR_TV_ITEM_WORDS];
    tvcase::run(
        server,
        {
            {"setNetPortDataTransmission header first", CMD_FACTORY_NETPORTDATATRAN, "0",
             [&] { return f->setNetPortDataTransmission(7, data, 3, 100, 200); }, 0,
             W{CMD_FACTORY_NETPORTDATATRAN, 7, 3, 100, 200, 11, 12, 13}},
            {"negative length", CMD_FACTORY_NETPORTDATATRAN, "0",
             [&] { return f->setNetPortDataTransmission(7, data, -1, 100, 200); }, -1, W{}},
            {"setMacAddress negative length", CMD_FACTORY_SETMACADDRESS, "0",
             [&] { return f->setMacAddress(data, -2); }, -1, W{}},
            {"setMacAddress", CMD_FACTORY_SETMACADDRESS, "0", [&] { return f->setMacAddress(data, 2); }, 0,
             W{CMD_FACTORY_SETMACADDRESS, 2, 11, 12}},
            {"setSoundCurve", CMD_FACTORY_SETSOUNDCURVE, "0", [&] { return f->setSoundCurve(curve, 4); }, 0,
             cat(W{CMD_FACTORY_SETSOUNDCURVE, 4}, doubleWords({1.5, -2.25, 3, 4.125}))},
            {"setSoundCurve null", CMD_FACTORY_SETSOUNDCURVE, "0",
             [&] { return f->setSoundCurve(nullptr, 4); }, -1, W{}},
            {"getSoundCurve", CMD_FACTORY_GETSOUNDCURVE, "0 d:0.5 d:-1 d:2 d:1e3",
             [&] {
                 int rc = f->getSoundCurve(got, 4);
                 EXPECT_EQ(std::vector<double>(got, got + 4), (std::vector<double>{0.5, -1, 2, 1000}));
                 return rc;
             },
             0, W{CMD_FACTORY_GETSOUNDCURVE, 4}},
            {"getSoundCurve negative length", CMD_FACTORY_GETSOUNDCURVE, "0",
             [&] { return f->getSoundCurve(got, -4); }, -1, W{}},
            {"getUDiskNum pads with 0", CMD_FACTORY_GET_USBKINDNUM, "0 1 2 3",
             [&] {
                 std::fill(words, words + VYR_TV_ITEM_WORDS, 0x55);
                 int rc = f->getUDiskNum(words);
                 EXPECT_EQ(W(words, words + 4), (W{1, 2, 3, 0}));
                 EXPECT_EQ(words[VYR_TV_ITEM_WORDS - 1], 0);
                 return rc;
             },
             0, W{CMD_FACTORY_GET_USBKINDNUM}},
            {"getUDiskNum refused leaves the array", CMD_FACTORY_GET_USBKINDNUM, "1 1 2 3",
             [&] {
                 std::fill(words, words + VYR_TV_ITEM_WORDS, 0x55);
                 int rc = f->getUDiskNum(words);
                 EXPECT_EQ(words[0], 0x55);
                 return rc;
             },
             -1, W{CMD_FACTORY_GET_USBKINDNUM}},
            {"getNetPortDataTransmission reads length words", CMD_FACTORY_GET_NETPORTDATATRAN, "0 4 5 6",
             [&] {
                 std::fill(words, words + 4, 0x55);
                 int rc = f->getNetPortDataTransmission(2, words, 3);
                 EXPECT_EQ(W(words, words + 4), (W{4, 5, 6, 0x55}));
                 return rc;
             },
             0, W{CMD_FACTORY_GET_NETPORTDATATRAN, 2, 3}},
        });
}

TEST(TvBaseFactory, CountedListsAndStrings) {
    TvBaseServer server;
    Factory* f = Factory::instance();
    int data[VYR_TV_LIST_MAX + 8];
    int count = -1;
    char buf[VYR_TV_STR_MAX];
    tvcase::run(
        server,
        {
            {"getSoundCurveCtlData takes what the reply holds", CMD_FACTORY_GET_CTL_VOLUME, "0 300 1 2 3",
             [&] {
                 int rc = f->getSoundCurveCtlData(data, &count);
                 EXPECT_EQ(count, 3);
                 EXPECT_EQ(W(data, data + 3), (W{1, 2, 3}));
                 return rc;
             },
             0, W{CMD_FACTORY_GET_CTL_VOLUME}},
            {"getHeadPhoneSoundCurveCtlData takes the count", CMD_FACTORY_GET_CTL_HEADPHONE_VOLUME,
             "0 2 7 8 9",
             [&] {
                 data[2] = 0x55;
                 int rc = f->getHeadPhoneSoundCurveCtlData(data, &count);
                 EXPECT_EQ(count, 2);
                 EXPECT_EQ(W(data, data + 3), (W{7, 8, 0x55}));
                 return rc;
             },
             0, W{CMD_FACTORY_GET_CTL_HEADPHONE_VOLUME}},
            {"getSoundCurveCtlData null count", CMD_FACTORY_GET_CTL_VOLUME, "0",
             [&] { return f->getSoundCurveCtlData(data, nullptr); }, -1, W{}},
            {"getPlatform", CMD_FACTORY_GETPLATFORM, "0 s:t963",
             [&] {
                 int rc = f->getPlatform(buf);
                 EXPECT_STREQ(buf, "t963");
                 return rc;
             },
             0, W{CMD_FACTORY_GETPLATFORM}},
            {"getPlatform without a string", CMD_FACTORY_GETPLATFORM, "0",
             [&] {
                 int rc = f->getPlatform(buf);
                 EXPECT_STREQ(buf, "default");
                 return rc;
             },
             0, W{CMD_FACTORY_GETPLATFORM}},
            {"getBarCode refused", CMD_FACTORY_GETBARCODE, "1 s:x",
             [&] {
                 int rc = f->getBarCode(buf);
                 EXPECT_STREQ(buf, "error barcode");
                 return rc;
             },
             0, W{CMD_FACTORY_GETBARCODE}},
            {"getAutoColorTempDebugInfo refused", CMD_FACTORY_GETCOLORTEMPDEBUGINFO, "1",
             [&] {
                 std::strcpy(buf, "kept");
                 int rc = f->getAutoColorTempDebugInfo(buf, 3);
                 EXPECT_STREQ(buf, "kept");
                 return rc;
             },
             -1, W{CMD_FACTORY_GETCOLORTEMPDEBUGINFO, 3}},
            {"getEmmcID null", CMD_FACTORY_GET_EMMC_ID, "0", [&] { return f->getEmmcID(nullptr); }, -1, W{}},
            {"getPQBinVersion", CMD_FACOTRY_COMMON_GET_PQ_BINVERSION, "0 s:pq1",
             [&] {
                 int rc = f->getPQBinVersion(buf);
                 EXPECT_STREQ(buf, "pq1");
                 return rc;
             },
             0, W{CMD_FACOTRY_COMMON_GET_PQ_BINVERSION}},
            {"getPQBinVersion refused", CMD_FACOTRY_COMMON_GET_PQ_BINVERSION, "1",
             [&] {
                 std::strcpy(buf, "kept");
                 int rc = f->getPQBinVersion(buf);
                 EXPECT_STREQ(buf, "kept");
                 return rc;
             },
             -1, W{CMD_FACOTRY_COMMON_GET_PQ_BINVERSION}},
            {"exDevInserted gives the first word", CMD_FACTORY_EXTERNAL_DEV_INSERT, "0 42",
             [&] { return f->exDevInserted("/mnt/usb"); }, 42,
             cat(W{CMD_FACTORY_EXTERNAL_DEV_INSERT}, strWords("/mnt/usb"))},
            {"pqIoCtl with a parameter", CMD_FACOTRY_COMMON_COPY_SOURCE_COLOR_LUT, "0",
             [&] { return f->pqIoCtl(static_cast<VYR_TV_PQ_IOCTL_CMD_E>(3), &count); }, 0,
             W{CMD_FACOTRY_COMMON_COPY_SOURCE_COLOR_LUT, 3}},
            {"pqIoCtl without one sends the same", CMD_FACOTRY_COMMON_COPY_SOURCE_COLOR_LUT, "0",
             [&] { return f->pqIoCtl(static_cast<VYR_TV_PQ_IOCTL_CMD_E>(3), nullptr); }, 0,
             W{CMD_FACOTRY_COMMON_COPY_SOURCE_COLOR_LUT, 3}},
            {"pqIoCtl refused", CMD_FACOTRY_COMMON_COPY_SOURCE_COLOR_LUT, "5",
             [&] { return f->pqIoCtl(static_cast<VYR_TV_PQ_IOCTL_CMD_E>(3), nullptr); }, -1,
             W{CMD_FACOTRY_COMMON_COPY_SOURCE_COLOR_LUT, 3}},
        });

    ASSERT_TRUE(server.reply(CMD_FACTORY_GETLINEODLIST, "0 s:first s:second s:third"));
    EXPECT_EQ(f->getLineODListTable(), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(server.next().words(), W{CMD_FACTORY_GETLINEODLIST});

    ASSERT_TRUE(server.reply(CMD_FACTORY_GET_SUPPORT_BURN_KEY_TYPE, "0 2 3 5"));
    EXPECT_EQ(f->getBurnKeyType("/k"), (std::vector<int>{2, 3, 5}));
    EXPECT_EQ(server.next().words(), cat(W{CMD_FACTORY_GET_SUPPORT_BURN_KEY_TYPE}, strWords("/k")));
    EXPECT_TRUE(f->getBurnKeyType(nullptr).empty());
    EXPECT_TRUE(server.idle());
}

TEST(TvBaseFactory, SetUartDataWritesString16) {
    TvBaseServer server;
    ASSERT_TRUE(server.ready());
    EXPECT_EQ(Factory::instance()->setUartData("uart"), 0);
    android::Parcel expected;
    expected.writeString16(android::String16("uart"));
    vyrtest::TvRequest r = server.next();
    EXPECT_EQ(r.cmd, uint32_t(CMD_EXTRA_SETUARTDATA));
    EXPECT_EQ(r.bytes, std::vector<uint8_t>(expected.data(), expected.data() + expected.dataSize()));
    EXPECT_EQ(Factory::instance()->setUartData(nullptr), -1);
    EXPECT_TRUE(server.idle());
}

// Serial numbers, key payloads and passwords stay out of every log line of
// the client and of the server.
TEST(TvBaseFactory, SecretsStayOutOfLogs) {
    TvBaseServer server;
    ASSERT_TRUE(server.ready());
    ASSERT_TRUE(server.reply(CMD_FACTORY_SETSTBOTPBURN, "0 s:SN7Q4Z9X"));
    ASSERT_TRUE(server.reply(CMD_FACOTRY_COMMON_GET_ITEM_STRVALUE, "0 s:PW5K8M2R"));
    // Payload words no other field of the requests carries.
    int key[4] = {0x5ec2e701, 0x5ec2e702, 0x5ec2e703, 0x5ec2e704};
    std::string clientLog;
    char sn[VYR_TV_STR_MAX] = {};
    {
        vyrtest::CaptureOutput cap;
        EXPECT_EQ(Factory::instance()->setStbOtpBurn(1, "card", sn), 0);
        EXPECT_EQ(Factory::instance()->setKeyData(2, key, 4, 3, 4), 0);
        EXPECT_EQ(Factory::instance()->setNetPortDataTransmission(5, key, 4, 3, 4), 0);
        char pw[VYR_TV_STR_MAX] = {};
        EXPECT_EQ(Factory::instance()->getFactoryItemStrValue(CMDID_FACTORY_GET_PASSWORD, 0, 0, pw), 0);
        EXPECT_STREQ(pw, "PW5K8M2R");
        clientLog = cap.out() + cap.err();
    }
    EXPECT_STREQ(sn, "SN7Q4Z9X");
    EXPECT_NE(clientLog.find("setStbOtpBurn"), std::string::npos) << clientLog;
    EXPECT_EQ(server.next().cmd, uint32_t(CMD_FACTORY_SETSTBOTPBURN));
    for (uint32_t cmd : {CMD_FACTORY_SETKEYDATA, CMD_FACTORY_NETPORTDATATRAN}) {
        vyrtest::TvRequest r = server.next();
        EXPECT_EQ(r.cmd, cmd);
        EXPECT_TRUE(r.bytes.empty());
    }
    EXPECT_EQ(server.next().cmd, uint32_t(CMD_FACOTRY_COMMON_GET_ITEM_STRVALUE));
    EXPECT_TRUE(server.idle());
    const std::string payload = vyrtest::tvHexWords({0x5ec2e701});
    for (const std::string& log : {clientLog, server.proc().output()}) {
        EXPECT_EQ(log.find("SN7Q4Z9X"), std::string::npos) << log;
        EXPECT_EQ(log.find("PW5K8M2R"), std::string::npos) << log;
        EXPECT_EQ(log.find(payload), std::string::npos) << log;
    }
    // The server still tells how much it got: the header and four words.
    EXPECT_NE(server.proc().output().find("req 90cb pid="), std::string::npos);
    EXPECT_NE(server.proc().output().find("hidden=32 bytes="), std::string::npos);
}
