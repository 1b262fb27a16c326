// The dongle engine and its report protocol against the fake dongle behind
// the HID wrapper's slots.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <future>
#include <string>
#include <tuple>

#include "DongleEngine.h"
#include "dongle_protocol.h"
#include "vyrtest/capture.h"
#include "vyrtest/fake_dongle.h"
#include "vyrtest/wait.h"

using karaoke_test::FakeDongle;

namespace {

struct KeyEvent {
    int key;
    int state;
    uint8_t bus;
    std::thread::id thread;
};

vyrtest::Recorder<KeyEvent>* g_keys = nullptr;

size_t countReports(const std::vector<FakeDongle::Report>& reports, uint8_t code) {
    size_t n = 0;
    for (const FakeDongle::Report& r : reports) {
        n += r[1] == code ? 1 : 0;
    }
    return n;
}

int onKey(QvUsbDevInfo* device, int key, int state) {
    g_keys->add(KeyEvent{key, state, device->bus, std::this_thread::get_id()});
    return 0;
}

class DongleEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_keys = &keys;
        dongle.installInHidWrapper();
        engine = getDongleCommEngine();
        info = dongle.deviceInfo();
        ASSERT_EQ(engine->startEngine(), 0);
        ASSERT_EQ(engine->makeConnectionTo(&info), 0);
    }
    void TearDown() override {
        engine->stopEngine();
        g_keys = nullptr;
    }

    // The keys reported since the last call, as (key, state).
    std::vector<std::pair<int, int>> takeKeys() {
        std::vector<std::pair<int, int>> out;
        for (const KeyEvent& k : keys.values()) {
            out.emplace_back(k.key, k.state);
        }
        keys.clear();
        return out;
    }

    FakeDongle dongle;
    DongleManager* engine = nullptr;
    QvUsbDevInfo info;
    vyrtest::Recorder<KeyEvent> keys;
};

TEST_F(DongleEngineTest, InitAnswerSetsTheRDataBytes) {
    dongle.setInitData(0x12, 0x34);
    dongle.setHardwareVersion(0x01, 0x02);
    unsigned char out[2] = {0, 0};
    ASSERT_EQ(engine->executeMCUCommand(MCU_HID_VERSION, out, nullptr), 0);
    EXPECT_EQ(out[0], 0x01);
    EXPECT_EQ(out[1], 0x02);
    unsigned char rdata[2];
    getCurrentRData(rdata);
    EXPECT_EQ(rdata[0], 0x12);
    EXPECT_EQ(rdata[1], 0x34);

    // Every command starts with an init report; the answer's check byte is
    // ((0x12 + 0x34) mod 256) XOR 0xFF.
    std::vector<FakeDongle::Report> requests = dongle.requests();
    std::vector<FakeDongle::Report> replies = dongle.replies();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0][0], 0x80);
    EXPECT_EQ(requests[0][1], 0xFF);
    EXPECT_EQ(requests[1][1], 0xFE);
    EXPECT_EQ(replies[0][1], 0xB9);
    EXPECT_EQ(replies[0][2], 0x12);
    EXPECT_EQ(replies[0][3], 0x34);
}

TEST_F(DongleEngineTest, KeyPollReportsEveryKeyFirstThenChanges) {
    dongle.setInitData(0x12, 0x34);
    dongle.setKeyByte(0x40);
    ASSERT_EQ(engine->monitorKeyEvent(&info, 1, onKey), 0);
    ASSERT_TRUE(keys.waitCount(5));
    // Polling order: volume up, volume down, voice, power, switch effect.
    std::vector<std::pair<int, int>> first = {{QV_USB_KEY_VOLUMN_INC, 0},
                                              {QV_USB_KEY_VOLUMN_DEC, 0},
                                              {QV_USB_KEY_VOICE, 0},
                                              {QV_USB_KEY_PWR, 1},
                                              {QV_USB_KEY_SWITCH_EFFECT, 0}};
    EXPECT_EQ(takeKeys(), first);
    // The key answer on the wire was 0x52, 0x34 (the key byte 0x40 masked with R).
    bool seen = false;
    std::vector<FakeDongle::Report> requests = dongle.requests();
    std::vector<FakeDongle::Report> replies = dongle.replies();
    for (size_t i = 0; i < requests.size(); ++i) {
        if (requests[i][1] == 0xF7) {
            EXPECT_EQ(replies[i][2], 0x52);
            EXPECT_EQ(replies[i][3], 0x34);
            EXPECT_EQ(replies[i][1], ((0x12 + 0x34) & 0xFF) ^ 0xF7);
            seen = true;
        }
    }
    EXPECT_TRUE(seen);

    // Only changes from now on: volume up pressed (bit 2), then voice (bit 5).
    dongle.setKeyByte(0x44);
    ASSERT_TRUE(keys.waitCount(1));
    EXPECT_EQ(takeKeys(), (std::vector<std::pair<int, int>>{{QV_USB_KEY_VOLUMN_INC, 1}}));
    dongle.setKeyByte(0x60);
    ASSERT_TRUE(keys.waitCount(2));
    EXPECT_EQ(takeKeys(),
              (std::vector<std::pair<int, int>>{{QV_USB_KEY_VOLUMN_INC, 0}, {QV_USB_KEY_VOICE, 1}}));

    // A new connection reports all five again.
    ASSERT_EQ(engine->interruptConnectionFrom(&info), 0);
    ASSERT_EQ(engine->makeConnectionTo(&info), 0);
    ASSERT_EQ(engine->monitorKeyEvent(&info, 1, onKey), 0);
    ASSERT_TRUE(keys.waitCount(5));
    std::vector<std::pair<int, int>> again = takeKeys();
    ASSERT_EQ(again.size(), 5u);
    EXPECT_EQ(again[2], std::make_pair(static_cast<int>(QV_USB_KEY_VOICE), 1));
    EXPECT_EQ(again[3], std::make_pair(static_cast<int>(QV_USB_KEY_PWR), 1));
}

TEST_F(DongleEngineTest, KeyCallbackRunsOnTheWorker) {
    dongle.setKeyByte(0x80);
    ASSERT_EQ(engine->monitorKeyEvent(&info, 1, onKey), 0);
    ASSERT_TRUE(keys.waitCount(5));
    for (const KeyEvent& k : keys.values()) {
        EXPECT_NE(k.thread, std::this_thread::get_id());
        EXPECT_EQ(k.thread, keys.values()[0].thread);
        EXPECT_EQ(k.bus, info.bus);
    }
    // Polling off: no more reports, however the keys change.
    ASSERT_EQ(engine->monitorKeyEvent(&info, 0, nullptr), 0);
    const size_t polls = dongle.requests().size();
    dongle.setKeyByte(0x00);
    unsigned char out[2];
    ASSERT_EQ(engine->executeMCUCommand(MCU_HID_VERSION, out, nullptr), 0);
    ASSERT_EQ(engine->executeMCUCommand(MCU_HID_VERSION, out, nullptr), 0);
    EXPECT_EQ(keys.size(), 5u);
    // At most the one poll already under way when polling stopped.
    std::vector<FakeDongle::Report> requests = dongle.requests();
    requests.erase(requests.begin(), requests.begin() + static_cast<long>(polls));
    EXPECT_LE(countReports(requests, 0xF7), 1u);
}

TEST_F(DongleEngineTest, VersionTexts) {
    DongleHelper* helper = getDongleHelper();
    dongle.setHardwareVersion(0x01, 0x02);
    dongle.setFirmwareVersion(3, 14);
    char text[QV_DONGLE_VERSION_SIZE];
    ASSERT_EQ(helper->getDongleHWVersion(&info, text), 0);
    EXPECT_STREQ(text, "0201");
    ASSERT_EQ(helper->getMicHWVersion(&info, text), 0);
    EXPECT_STREQ(text, "0000201");
    ASSERT_EQ(helper->getDongleFWVersion(&info, text), 0);
    EXPECT_STREQ(text, "3.14");
    ASSERT_EQ(helper->getMicFWVersion(&info, text), 0);
    EXPECT_STREQ(text, "3.14");
    // The firmware query carries extra_param[0] = 1 as its first argument.
    std::vector<FakeDongle::Report> requests = dongle.requests();
    ASSERT_EQ(requests.back()[1], 0xF1);
    EXPECT_EQ(requests.back()[2], 1);
    EXPECT_EQ(helper->checkConnected(&info), 1);
    EXPECT_EQ(helper->getMicPower(&info, 0), 1);

    QvUsbDevInfo other = info;
    snprintf(other.serial, sizeof other.serial, "%s", "QV-other");
    strcpy(text, "kept");
    EXPECT_EQ(helper->getDongleHWVersion(&other, text), -1);
    EXPECT_EQ(helper->getMicFWVersion(&other, text), -1);
    EXPECT_STREQ(text, "kept");
    EXPECT_EQ(helper->checkConnected(&other), 0);
    EXPECT_EQ(helper->checkConnected(nullptr), 0);
}

TEST_F(DongleEngineTest, HostControlsPassTheirArgumentsAndAnswerUnmasked) {
    dongle.setHostCtrls(0xA5, 0x5A);
    unsigned char extra[4] = {7, 9, 0, 0};
    unsigned char out[2] = {0, 0};
    ASSERT_EQ(engine->executeMCUCommand(MCU_HOST_CTRLS, out, extra), 0);
    FakeDongle::Report last = dongle.requests().back();
    EXPECT_EQ(last[1], 0xEF);
    EXPECT_EQ(last[2], 7);
    EXPECT_EQ(last[3], 9);
    EXPECT_EQ(out[0], 0xA5);
    EXPECT_EQ(out[1], 0x5A);
}

TEST_F(DongleEngineTest, UnsupportedCommands) {
    for (int cmd : {static_cast<int>(MCU_MIC_STATUS), static_cast<int>(MCU_COUNT), 3, -1}) {
        vyrtest::CaptureFd out(1);
        unsigned char data[2] = {0, 0};
        EXPECT_EQ(engine->executeMCUCommand(cmd, data, nullptr), -1) << cmd;
        EXPECT_NE(out.finish().find("unsuported command " + std::to_string(cmd)), std::string::npos) << cmd;
    }
    // No report of them reached the dongle.
    for (const FakeDongle::Report& r : dongle.requests()) {
        EXPECT_EQ(r[1], 0xFF);
    }
}

TEST_F(DongleEngineTest, BadAnswersFail) {
    struct Case {
        uint8_t code;
        FakeDongle::Fault fault;
        const char* log;
    } cases[] = {
        {0xFE, FakeDongle::Fault::BadCheck, "failed to check response for 1"},
        {0xFE, FakeDongle::Fault::NoAnswer, nullptr},
        {0xFE, FakeDongle::Fault::OtherCommand, "failed to check response for 1"},
        {0xFE, FakeDongle::Fault::EmptyRead, "failed to check response for 1"},
        {0xFF, FakeDongle::Fault::BadCheck, "failed to check response for 0"},
        {0xFF, FakeDongle::Fault::NoAnswer, nullptr},
        // A read that returns nothing counts as success; the zeroed answer fails the check.
        {0xFF, FakeDongle::Fault::EmptyRead, "failed to check response for 0"},
    };
    dongle.setHardwareVersion(0x01, 0x02);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << int(c.code) << " fault " << int(c.fault));
        dongle.failNext(c.code, c.fault);
        vyrtest::CaptureFd out(1);
        unsigned char data[2] = {0xEE, 0xEE};
        EXPECT_EQ(engine->executeMCUCommand(MCU_HID_VERSION, data, nullptr), -1);
        const std::string log = out.finish();
        if (c.log != nullptr) {
            EXPECT_NE(log.find(c.log), std::string::npos);
            EXPECT_NE(log.find("check_hid_response failed"), std::string::npos);
        }
        // The dongle itself is fine: the next command works.
        ASSERT_EQ(engine->executeMCUCommand(MCU_HID_VERSION, data, nullptr), 0);
        EXPECT_EQ(data[0], 0x01);
        EXPECT_EQ(data[1], 0x02);
    }
}

TEST_F(DongleEngineTest, ConnectionRules) {
    // One dongle at a time.
    EXPECT_EQ(engine->makeConnectionTo(&info), -1);
    ASSERT_NE(engine->getConnectedDevice(), nullptr);
    EXPECT_EQ(engine->getConnectedDevice()->addr, info.addr);
    EXPECT_EQ(engine->isConnectedTo(nullptr), 0);

    QvUsbDevInfo other = info;
    other.serial[0] = 'X';
    {
        vyrtest::CaptureFd out(1);
        EXPECT_EQ(engine->interruptConnectionFrom(&other), -1);
        EXPECT_EQ(engine->monitorKeyEvent(&other, 1, onKey), -1);
        EXPECT_NE(out.finish().find("target not connected"), std::string::npos);
    }
    EXPECT_EQ(engine->isConnectedTo(&info), 1);
    ASSERT_EQ(engine->interruptConnectionFrom(&info), 0);
    EXPECT_EQ(engine->getConnectedDevice(), nullptr);
    EXPECT_EQ(engine->isConnectedTo(&info), 0);
    unsigned char data[2];
    EXPECT_EQ(engine->executeMCUCommand(MCU_HID_VERSION, data, nullptr), -1);

    struct Case {
        const char* what;
        std::function<void(QvUsbDevInfo&)> edit;
        const char* log;
    } cases[] = {
        {"mass storage", [](QvUsbDevInfo& d) { d.usb_class = QV_USB_CLASS_MASS_STORAGE; },
         "only support usb audio, class:8!"},
        {"HID only", [](QvUsbDevInfo& d) { d.usb_class = 3; }, "only support usb audio, class:3!"},
        {"no maker host", [](QvUsbDevInfo& d) { strcpy(d.vname, "Generic"); },
         "doesn't support for Generic:"},
        {"lower-case product", [](QvUsbDevInfo& d) { strcpy(d.device, "clarvox mic"); },
         "doesn't support for"},
    };
    for (const Case& c : cases) {
        QvUsbDevInfo d = info;
        c.edit(d);
        vyrtest::CaptureFd out(1);
        EXPECT_EQ(engine->makeConnectionTo(&d), -1) << c.what;
        EXPECT_NE(out.finish().find(c.log), std::string::npos) << c.what;
        EXPECT_EQ(engine->getConnectedDevice(), nullptr) << c.what;
    }
    dongle.setOpenFails(true);
    {
        vyrtest::CaptureFd out(1);
        EXPECT_EQ(engine->makeConnectionTo(&info), -1);
        EXPECT_NE(out.finish().find("failed to open 3190:4660!"), std::string::npos);
    }
    dongle.setOpenFails(false);
    ASSERT_EQ(engine->makeConnectionTo(&info), 0);
    ASSERT_EQ(engine->interruptCurrentConnection(), 0);
    EXPECT_EQ(engine->getConnectedDevice(), nullptr);
}

TEST_F(DongleEngineTest, RequestPastItsDeadlineIsSkippedAndFreedOnce) {
    // Hold the worker in a key poll, which runs outside the request list's lock.
    ASSERT_EQ(engine->monitorKeyEvent(&info, 1, onKey), 0);
    dongle.holdNext(0xF7);
    ASSERT_TRUE(dongle.waitHeld());
    vyrtest::CaptureFd out(1);
    std::future<int> late = std::async(std::launch::async, [this] {
        unsigned char data[2] = {0, 0};
        return engine->executeMCUCommand(MCU_HID_VERSION, data, nullptr);
    });
    EXPECT_EQ(late.get(), -1);
    const size_t before = dongle.requests().size();
    const size_t polls = countReports(dongle.requests(), 0xF7);
    dongle.release();
    // The held poll ends, the worker skips the abandoned request and polls again.
    ASSERT_TRUE(dongle.waitReports(0xF7, polls + 2));
    const std::string log = out.finish();
    EXPECT_NE(log.find("abandon request 1!"), std::string::npos);
    EXPECT_NE(log.find("processed:0, timeout:1"), std::string::npos);
    std::vector<FakeDongle::Report> requests = dongle.requests();
    for (size_t i = before; i < requests.size(); ++i) {
        EXPECT_NE(requests[i][1], 0xFE) << "the abandoned command reached the dongle";
    }
    unsigned char data[2];
    EXPECT_EQ(engine->executeMCUCommand(MCU_HID_VERSION, data, nullptr), 0);
}

TEST(DongleEngineLifecycle, StopJoinsAndStartsAgain) {
    FakeDongle dongle;
    dongle.installInHidWrapper();
    DongleManager* engine = getDongleCommEngine();
    ASSERT_EQ(engine->startEngine(), 0);
    EXPECT_EQ(engine->startEngine(), 0);  // already running
    EXPECT_GE(engine->mMsgQueueId, 0);
    ASSERT_EQ(engine->stopEngine(), 0);
    EXPECT_EQ(engine->mMsgQueueId, -1);
    EXPECT_FALSE(engine->mMsgProcThreadId.joinable());
    QvUsbDevInfo info = dongle.deviceInfo();
    ASSERT_EQ(engine->makeConnectionTo(&info), 0);
    // Without the worker a caller gives up after its deadline.
    unsigned char data[2];
    EXPECT_EQ(engine->executeMCUCommand(MCU_HID_VERSION, data, nullptr), -1);
    ASSERT_EQ(engine->startEngine(), 0);
    EXPECT_EQ(engine->executeMCUCommand(MCU_HID_VERSION, data, nullptr), 0);
    engine->stopEngine();
}

}  // namespace
