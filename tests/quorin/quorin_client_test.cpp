// QuorinClient against quorinplatformd: records from the state file, control
// calls, platform events by type, refused links and the absent platform.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommonIPCClient.h"
#include "QuorinClient.h"
#include "vyrtest/process.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/wait.h"

using pemora::ipc::QuorinClient;
using namespace pemora::ipc;  // event types and ids

namespace {

bool startPlatform(vyrtest::ChildProcess& child, const std::vector<std::string>& args = {}) {
    std::vector<std::string> argv = {vyrtest::builtProgram("quorinplatformd")};
    argv.insert(argv.end(), args.begin(), args.end());
    return child.start(argv) && child.waitForOutput("ready", 20000);
}

// Control call to the stand-in from another process, as a test or the run command makes it.
int control(const std::string& json) {
    std::string out;
    return vyrtest::runToEnd({vyrtest::builtProgram("ipccall"), QuorinClient::kServiceName, json}, &out);
}

// Has the stand-in raise one platform event.
int raiseEvent(int type, int id, const std::string& data = "{}") {
    return control(R"({"method":"raiseEvent","param":{"type":)" + std::to_string(type) + R"(,"id":)" +
                   std::to_string(id) + R"(,"data":)" + data + "}}");
}

struct Got {
    int type;
    int id;
    Json::Value data;
};
vyrtest::Recorder<Got> g_got;
void onUsb(int id, Json::Value& data) {
    g_got.add({CB_EVT_TYPE_USB, id, data});
}
void onVolume(int id, Json::Value& data) {
    g_got.add({CB_EVT_TYPE_VOLUME, id, data});
}
enum NetEvtForTest { ETH_UP = 0, WIFI_CONNECTED = 6 };
void onNet(NetEvtForTest id, Json::Value& data) {
    g_got.add({CB_EVT_TYPE_NETWORK, id, data});
}

}  // namespace

TEST(QuorinClient, AnswersSafelyBeforeInitAndWithoutPlatform) {
    QuorinClient& qc = QuorinClient::getInstance();
    pemora::ipc::NetInfo net;
    pemora::ipc::SndOutputMode mode = pemora::ipc::LINEOUT;
    std::string path = "unchanged";
    EXPECT_EQ(qc.getVolume(), 0);
    EXPECT_FALSE(qc.getMuteState());
    EXPECT_FALSE(qc.getNetInfo(net));
    EXPECT_FALSE(qc.getSoundOutputMode(mode));
    EXPECT_EQ(mode, pemora::ipc::LINEOUT);
    EXPECT_FALSE(qc.getUsbDiskPath(path));
    EXPECT_EQ(path, "unchanged");
    EXPECT_FALSE(qc.startZenAI());
    EXPECT_TRUE(qc.addEventListener(pemora::ipc::CB_EVT_TYPE_USB, onUsb));  // kept for later
    EXPECT_FALSE(qc.addEventListener(5, onUsb));                            // no such platform events
    EXPECT_FALSE(qc.init());
}

TEST(QuorinClient, RecordsComeFromTheStateFile) {
    vyrtest::TempRoot root;
    root.write("/data/quorin/platform.json", R"({
        "deviceInfo": {"customer": "acme", "brand": "Acme", "model": "A1", "macAddress": "02:11:22:33:44:55",
                       "country": "IN", "regionCode": "IN", "languageCode": "en", "osVersion": "3.1",
                       "screenSize": "65", "chip": "T9", "deviceName": "Living room", "panelResolution": 1080},
        "volume": 42, "mute": true, "soundOutput": 1, "usbDiskPath": "/mnt/usb/sda1",
        "netInfo": {"connected": false, "netType": 1, "ssid": "home"},
        "btInfo": {"connected": true, "deviceType": "remote", "name": "RC"},
        "zenAI": false, "voiceControlReply": {"ret": true, "action": "volumeUp"}
    })");
    vyrtest::ChildProcess platform;
    ASSERT_TRUE(startPlatform(platform));
    QuorinClient& qc = QuorinClient::getInstance();
    ASSERT_TRUE(qc.init());
    EXPECT_TRUE(qc.init());

    pemora::ipc::DeviceInfo dev;
    ASSERT_TRUE(qc.getDeviceInfo(dev));
    EXPECT_EQ(dev.customer, "acme");
    EXPECT_EQ(dev.brand, "Acme");
    EXPECT_EQ(dev.macAddress, "02:11:22:33:44:55");
    EXPECT_EQ(dev.regionCode, "IN");
    EXPECT_EQ(dev.languageCode, "en");
    EXPECT_EQ(dev.screenSize, "65");
    EXPECT_EQ(dev.panelResolution, 1080);
    EXPECT_EQ(dev.deviceName, "Living room");
    EXPECT_EQ(dev.project, "tv3");  // not in the file: the stand-in's default
    EXPECT_EQ(qc.getVolume(), 42);
    EXPECT_TRUE(qc.getMuteState());
    pemora::ipc::SndOutputMode mode = pemora::ipc::SPEAKER;
    ASSERT_TRUE(qc.getSoundOutputMode(mode));
    EXPECT_EQ(mode, pemora::ipc::HDMI_ARC);
    std::string path;
    ASSERT_TRUE(qc.getUsbDiskPath(path));
    EXPECT_EQ(path, "/mnt/usb/sda1");
    pemora::ipc::NetInfo net;
    net.connected = true;
    ASSERT_TRUE(qc.getNetInfo(net));
    EXPECT_FALSE(net.connected);
    EXPECT_EQ(net.ssid, "home");
    pemora::ipc::BtInfo bt;
    ASSERT_TRUE(qc.getBtInfo(bt));
    EXPECT_TRUE(bt.connected);
    EXPECT_EQ(bt.deviceType, "remote");
    EXPECT_FALSE(qc.startZenAI());
    Json::Value request(Json::objectValue), reply;
    request["intent"] = "volume";
    ASSERT_TRUE(qc.doVoiceControl(request, reply));
    EXPECT_TRUE(reply["ret"].asBool());

    // The stand-in saw the voice-control request as sent.
    auto ctl = std::make_shared<pemora::ipc::CommonIPCClient>();
    ASSERT_TRUE(ctl->init(QuorinClient::kServiceName));
    Json::Value log;
    Json::Value req(Json::objectValue);
    req["method"] = "callLog";
    ASSERT_TRUE(ctl->sendCmd(req, log));
    bool found = false;
    for (const auto& e : log) {
        found = found || (e["method"] == "doVoiceControl" && e["param"]["intent"] == "volume");
    }
    EXPECT_TRUE(found);
}

TEST(QuorinClient, ControlCallsChangeAnswersAndPersist) {
    vyrtest::TempRoot root;
    vyrtest::ChildProcess platform;
    ASSERT_TRUE(startPlatform(platform));
    QuorinClient& qc = QuorinClient::getInstance();
    ASSERT_TRUE(qc.init());
    EXPECT_EQ(qc.getVolume(), 25);
    std::string path;
    EXPECT_FALSE(qc.getUsbDiskPath(path));  // no disk by default
    // A volume the TV could not show is refused, and nothing of that change is stored.
    for (const char* bad : {R"("loud")", "300", "-5", "30.5", "101", "null"}) {
        EXPECT_NE(control(std::string(R"({"method":"setState","param":{"usbDiskPath":"/x","volume":)") + bad +
                          "}}"),
                  0)
            << bad;
        EXPECT_EQ(qc.getVolume(), 25) << bad;
        EXPECT_FALSE(qc.getUsbDiskPath(path)) << bad;
    }
    ASSERT_EQ(control(R"({"method":"setState","param":{"volume":0}})"), 0);
    EXPECT_EQ(qc.getVolume(), 0);
    ASSERT_EQ(control(R"({"method":"setState","param":{"volume":100,"usbDiskPath":"/mnt/sdb1",
                                                         "netInfo":{"connected":false}}})"),
              0);
    EXPECT_EQ(qc.getVolume(), 100);
    EXPECT_TRUE(qc.getUsbDiskPath(path));
    EXPECT_EQ(path, "/mnt/sdb1");
    pemora::ipc::NetInfo net;
    ASSERT_TRUE(qc.getNetInfo(net));
    EXPECT_FALSE(net.connected);
    EXPECT_EQ(net.ipAddress, "192.0.2.10");  // merged, not replaced
    EXPECT_NE(root.read("/data/quorin/platform.json").find("/mnt/sdb1"), std::string::npos);
    EXPECT_NE(control(R"({"method":"setState","param":[1]})"), 0);

    // A voice-control answer that is not an object fails and keeps the caller's reply an object.
    for (const char* bad : {R"("done")", "[true]", "7"}) {
        ASSERT_EQ(control(std::string(R"({"method":"setState","param":{"voiceControlReply":)") + bad + "}}"),
                  0);
        Json::Value reply(Json::objectValue);
        EXPECT_FALSE(qc.doVoiceControl(Json::Value(Json::objectValue), reply)) << bad;
        EXPECT_TRUE(reply.isObject()) << bad;
        EXPECT_FALSE(reply.isMember("ret")) << bad;
    }
}

TEST(QuorinClient, EventsReachListenersOfTheirType) {
    vyrtest::TempRoot root;
    vyrtest::ChildProcess platform;
    ASSERT_TRUE(startPlatform(platform));
    QuorinClient& qc = QuorinClient::getInstance();
    ASSERT_TRUE(qc.addEventListener(pemora::ipc::CB_EVT_TYPE_USB, onUsb));
    ASSERT_TRUE(qc.addEventListener(CB_EVT_TYPE_VOLUME, onVolume));
    ASSERT_TRUE(qc.addEventListener(CB_EVT_TYPE_NETWORK, onNet));
    ASSERT_TRUE(qc.init());
    ASSERT_TRUE(qc.removeEventListener(pemora::ipc::CB_EVT_TYPE_VOLUME));
    ASSERT_EQ(raiseEvent(CB_EVT_TYPE_VOLUME, MUTE), 0);
    ASSERT_EQ(raiseEvent(CB_EVT_TYPE_SND_OUTPUT, SPDIF), 0);
    ASSERT_EQ(raiseEvent(CB_EVT_TYPE_USB, PLUG_IN, R"({"pPath":"/mnt/sda1","deviceName":"sda1"})"), 0);
    ASSERT_EQ(raiseEvent(CB_EVT_TYPE_NETWORK, WIFI_CONNECTED), 0);
    ASSERT_TRUE(g_got.waitCount(2));
    std::vector<Got> got = g_got.values();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].type, CB_EVT_TYPE_USB);
    EXPECT_EQ(got[0].id, pemora::ipc::PLUG_IN);
    EXPECT_EQ(got[0].data["pPath"], "/mnt/sda1");
    EXPECT_EQ(got[1].type, CB_EVT_TYPE_NETWORK);
    EXPECT_EQ(got[1].id, WIFI_CONNECTED);
}

TEST(QuorinClient, InitFailsWhileThePlatformRefusesLinks) {
    vyrtest::TempRoot root;
    vyrtest::ChildProcess platform;
    ASSERT_TRUE(startPlatform(platform, {"--refuse", "3"}));
    QuorinClient& qc = QuorinClient::getInstance();
    int failures = 0;
    while (!qc.init() && failures < 10) {
        ++failures;
    }
    EXPECT_EQ(failures, 3);
    EXPECT_EQ(qc.getVolume(), 25);
}

TEST(QuorinClient, StandInRejectsBadArguments) {
    const std::vector<std::vector<std::string>> bad = {
        {"--refuse", "x"}, {"--state", "relative.json"}, {"--bogus"}, {"--state"}};
    for (const auto& args : bad) {
        std::vector<std::string> argv = {vyrtest::builtProgram("quorinplatformd")};
        argv.insert(argv.end(), args.begin(), args.end());
        EXPECT_EQ(vyrtest::runToEnd(argv), 2) << args[0];
    }
    vyrtest::TempRoot root;
    root.write("/data/quorin/platform.json", "{ not json");
    EXPECT_EQ(vyrtest::runToEnd({vyrtest::builtProgram("quorinplatformd")}), 1);
}

TEST(QuorinClient, QueriesRelinkAfterThePlatformRestarts) {
    vyrtest::TempRoot root;
    root.write("/data/quorin/platform.json", R"({"volume": 61})");
    QuorinClient& qc = QuorinClient::getInstance();
    ASSERT_TRUE(qc.addEventListener(pemora::ipc::CB_EVT_TYPE_USB, onUsb));
    {
        vyrtest::ChildProcess platform;
        ASSERT_TRUE(startPlatform(platform));
        ASSERT_TRUE(qc.init());
        EXPECT_EQ(qc.getVolume(), 61);
        platform.stop();
    }
    EXPECT_EQ(qc.getVolume(), 0);  // gone: the one relink fails
    vyrtest::ChildProcess again;
    ASSERT_TRUE(startPlatform(again));
    EXPECT_EQ(qc.getVolume(), 61);
    // Listeners stayed across the relink.
    ASSERT_EQ(raiseEvent(CB_EVT_TYPE_USB, PLUG_OUT, R"({"pPath":"/mnt/sda1"})"), 0);
    ASSERT_TRUE(g_got.waitCount(1));
    EXPECT_EQ(g_got.values()[0].type, CB_EVT_TYPE_USB);
    EXPECT_EQ(g_got.values()[0].id, pemora::ipc::PLUG_OUT);
}

namespace {
void onSndOutput(pemora::ipc::SndOutputMode mode, Json::Value& data) {
    g_got.add({CB_EVT_TYPE_SND_OUTPUT, static_cast<int>(mode), data});
}
}  // namespace

TEST(QuorinClient, SoundOutputOutsideTheKnownOutputsIsRefused) {
    vyrtest::TempRoot root;
    root.write("/data/quorin/platform.json", R"({"soundOutput": 7})");
    vyrtest::ChildProcess platform;
    ASSERT_TRUE(startPlatform(platform));
    QuorinClient& qc = QuorinClient::getInstance();
    ASSERT_TRUE(qc.addEventListener(pemora::ipc::CB_EVT_TYPE_SND_OUTPUT, onSndOutput));
    ASSERT_TRUE(qc.init());
    pemora::ipc::SndOutputMode mode = pemora::ipc::SPDIF;
    for (const char* bad : {"7", "-1", "4"}) {
        ASSERT_EQ(control(std::string(R"({"method":"setState","param":{"soundOutput":)") + bad + "}}"), 0);
        EXPECT_FALSE(qc.getSoundOutputMode(mode)) << bad;
        EXPECT_EQ(mode, pemora::ipc::SPDIF) << bad;
    }
    ASSERT_EQ(control(R"({"method":"setState","param":{"soundOutput":3}})"), 0);
    ASSERT_TRUE(qc.getSoundOutputMode(mode));
    EXPECT_EQ(mode, pemora::ipc::LINEOUT);

    // An event naming no known output never reaches the listener; the next one does.
    ASSERT_EQ(raiseEvent(CB_EVT_TYPE_SND_OUTPUT, 9), 0);
    ASSERT_EQ(raiseEvent(CB_EVT_TYPE_SND_OUTPUT, SPDIF), 0);
    ASSERT_TRUE(g_got.waitCount(1));
    std::vector<Got> got = g_got.values();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, CB_EVT_TYPE_SND_OUTPUT);
    EXPECT_EQ(got[0].id, pemora::ipc::SPDIF);
}
