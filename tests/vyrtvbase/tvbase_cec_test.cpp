// HDMI CEC and CEC configuration proxies against the test server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Config.h"
#include "HdmiCEC.h"
#include "linux_vyrtv_hdmicec.h"
#include "tvbase_cases.h"
#include "vyrtest/capture.h"
#include "vyrutils/vyr_src2port.h"

using android::CConfig;
using android::HdmiCEC;
using tvcase::W;
using vyrtest::TvBaseServer;

namespace {
const char* kTwoDevices = "0 4 2 s:Player s:2.0.0.0 s:HDMI3 5 0 s:Amp s:1.0.0.0 s:HDMI1";
}

TEST(TvBaseCec, DeviceList) {
    TvBaseServer server;
    ASSERT_TRUE(server.ready());
    struct Row {
        const char* name;
        std::string reply;
        int result;
        size_t count;
    };
    // A record cut short anywhere ends the list; whole ones stay.
    for (const Row& row : std::vector<Row>{
             {"two records", kTwoDevices, 0, 2},
             {"a third without its text", std::string(kTwoDevices) + " 6 1 s:Cut s:3.0.0.0", 0, 2},
             {"a third without its port", std::string(kTwoDevices) + " 6", 0, 2},
             {"refused", "1", -1, 0},
         }) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(server.reply(CMD_CEC_GETDEVICELISTALLINFO, row.reply));
        std::vector<VYR_TV_CEC_DEVICE_INFO_SORTED_S> list;
        EXPECT_EQ(linux_tv_HdmiCEC_getDeviceListInfo(&list), row.result);
        EXPECT_EQ(server.next().words(), W{CMD_CEC_GETDEVICELISTALLINFO});
        ASSERT_EQ(list.size(), row.count);
        if (row.count == 2) {
            EXPECT_EQ(list[0].logAddr, 4u);
            EXPECT_EQ(list[0].hdmiDevPort, 2u);
            EXPECT_EQ(list[0].deVName, "Player");
            EXPECT_EQ(list[0].phyAddr, "2.0.0.0");
            EXPECT_EQ(list[0].hdmiListText, "HDMI3");
            EXPECT_EQ(list[1].deVName, "Amp");
        }
    }
    // Entries already in the vector stay in front.
    ASSERT_TRUE(server.reply(CMD_CEC_GETDEVICELISTALLINFO, kTwoDevices));
    std::vector<VYR_TV_CEC_DEVICE_INFO_SORTED_S> list(1);
    EXPECT_EQ(HdmiCEC::instance()->getDeviceListInfo(&list), 0);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].deVName, "Player");
    server.next();
    EXPECT_EQ(linux_tv_HdmiCEC_getDeviceListInfo(nullptr), -1);
    EXPECT_TRUE(server.idle());
}

TEST(TvBaseCec, DevicePortByIndex) {
    TvBaseServer server;
    ASSERT_TRUE(server.ready());
    ASSERT_TRUE(server.reply(CMD_CEC_GETDEVICELISTALLINFO, kTwoDevices));
    SExtPortPlugInOutInfo port{};
    EXPECT_EQ(linux_tv_HdmiCEC_getDevicePortByIndex(&port, 4), 0);
    EXPECT_EQ(vyrutils_lastSrc2PortSource(), VYR_MW_SRC_HDMI3);
    EXPECT_EQ(port.externalPort.inputPort, INPUT_PORT_HDMI);
    EXPECT_EQ(port.externalPort.inputDev.hdmiInput, INPUT_DEV_HDMI3);
    server.next();

    std::string out;
    {
        vyrtest::CaptureOutput cap;
        EXPECT_EQ(linux_tv_HdmiCEC_getDevicePortByIndex(&port, 7), 0);
        out = cap.out();
    }
    EXPECT_NE(out.find("linux_tv_HdmiCEC_getDevicePortByIndex not find"), std::string::npos) << out;
    EXPECT_EQ(vyrutils_lastSrc2PortSource(), VYR_MW_SRC_HDMI1);
    EXPECT_EQ(port.externalPort.inputDev.hdmiInput, INPUT_DEV_HDMI1);
    server.next();

    ASSERT_TRUE(server.reply(CMD_CEC_GETDEVICELISTALLINFO, "1"));
    EXPECT_EQ(linux_tv_HdmiCEC_getDevicePortByIndex(&port, 4), -1);
    EXPECT_EQ(vyrutils_lastSrc2PortSource(), VYR_MW_SRC_HDMI1);
    server.next();
    EXPECT_EQ(linux_tv_HdmiCEC_getDevicePortByIndex(nullptr, 4), -1);
    EXPECT_TRUE(server.idle());
}

TEST(TvBaseCec, KeysAndSwitches) {
    TvBaseServer server;
    HdmiCEC* cec = HdmiCEC::instance();
    CConfig config;
    VYR_CEC_CMD_INFO_S key = {static_cast<E_MW_CEC_UI_CMD>(0x41), true};
    bool on = false;
    VYR_MW_SND_ARC_MODE_E mode = VYR_MW_SND_ARC_AUDIO_MODE_RAW;
    std::string err;
    tvcase::run(server,
                {
                    {"sendCecCmd", CMD_CEC_SEND_CEC_COMMAND, "0",
                     [&] {
                         vyrtest::CaptureOutput cap;
                         int rc = linux_tv_HdmiCEC_sendCecCommand(&key);
                         err = cap.err();
                         return rc;
                     },
                     0, W{CMD_CEC_SEND_CEC_COMMAND, 0x41, 1}},
                    {"sendCecCommand null", CMD_CEC_SEND_CEC_COMMAND, "0",
                     [] { return linux_tv_HdmiCEC_sendCecCommand(nullptr); }, -1, W{}},
                    {"selectDevice", CMD_CEC_ACTIVATE_CEC_DEVICE, "0 1",
                     [] { return linux_tv_HdmiCEC_selectDevice(4); }, 1, W{CMD_CEC_ACTIVATE_CEC_DEVICE, 4}},
                    {"isArcSupported refused reads false", CMD_CEC_GETARCSUPPORTED, "1",
                     [cec] { return int(cec->isArcSupported()); }, 0, W{CMD_CEC_GETARCSUPPORTED}},
                    {"GetARCActiveStatus", CMD_CEC_GETARCCONNECTSTATE, "0 1",
                     [cec] { return int(cec->GetARCActiveStatus()); }, 1, W{CMD_CEC_GETARCCONNECTSTATE}},
                    {"GetCECTVAutoPowerOn null is true", CMD_CONFIG_GET_TVAUTO_POWERON, "0 1",
                     [&] { return int(config.GetCECTVAutoPowerOn(nullptr)); }, 1, W{}},
                    {"GetCECTVAutoPowerOn is false on success", CMD_CONFIG_GET_TVAUTO_POWERON, "0 1",
                     [&] {
                         int rc = config.GetCECTVAutoPowerOn(&on);
                         EXPECT_TRUE(on);
                         return rc;
                     },
                     0, W{CMD_CONFIG_GET_TVAUTO_POWERON}},
                    {"GetCECDeviceAutoPowerOff is true on failure", CMD_CONFIG_GET_DEVICEAUTO_POWEROFF, "1",
                     [&] { return int(config.GetCECDeviceAutoPowerOff(&on)); }, 1,
                     W{CMD_CONFIG_GET_DEVICEAUTO_POWEROFF}},
                    {"GetCECSwitchMode", CMD_CONFIG_GET_CECSWITCHMODE, "0 0",
                     [&] {
                         on = true;
                         int rc = config.GetCECSwitchMode(&on);
                         EXPECT_FALSE(on);
                         return rc;
                     },
                     0, W{CMD_CONFIG_GET_CECSWITCHMODE}},
                    {"GetARCMode failed leaves the mode", CMD_CONFIG_GET_ARCMODE, "1 3",
                     [&] {
                         int rc = config.GetARCMode(&mode);
                         EXPECT_EQ(mode, VYR_MW_SND_ARC_AUDIO_MODE_RAW);
                         return rc;
                     },
                     -1, W{CMD_CONFIG_GET_ARCMODE}},
                    {"GetARCMode stores the value", CMD_CONFIG_GET_ARCMODE, "0 3",
                     [&] {
                         int rc = config.GetARCMode(&mode);
                         EXPECT_EQ(mode, VYR_MW_SND_ARC_AUDIO_MODE_AUTO);
                         return rc;
                     },
                     0, W{CMD_CONFIG_GET_ARCMODE}},
                    {"SetARCMode", CMD_CONFIG_SET_ARCMODE, "0",
                     [&] { return config.SetARCMode(VYR_MW_SND_ARC_AUDIO_MODE_HBR2LBR); }, 0,
                     W{CMD_CONFIG_SET_ARCMODE, 2}},
                });
    EXPECT_NE(err.find("D/HdmiCEC sendCecCmd() KeyEvent: ir code: 0x41, Down(1)."), std::string::npos) << err;
}
