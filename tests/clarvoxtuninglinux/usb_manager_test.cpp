// The USB manager on its own thread, fed through the real plug queue.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "HidWrapper.h"
#include "QvMsgQueue.h"
#include "UsbManager.h"
#include "qv_sysv_queue.h"
#include "usb_fixtures.h"
#include "usb_identity.h"
#include "vyrtest/capture.h"
#include "vyrtest/plug_injector.h"

using karaoke_test::PlugEvent;
using karaoke_test::usbDevice;

namespace {

const QvUsbDevInfo kDongle = usbDevice(1, 4, 0x0c76, 0x1234, QV_USB_CLASS_AUDIO, QV_DONGLE_MAKER_HOST,
                                       "Clarvox K1 Wireless Mic", "QV1");
const QvUsbDevInfo kDisk =
    usbDevice(2, 7, 0x0781, 0x5567, QV_USB_CLASS_MASS_STORAGE, "SanDisk", "Cruzer Blade", "4C53");
const QvUsbDevInfo kHeadset = usbDevice(1, 9, 0x046d, 0x0a44, QV_USB_CLASS_AUDIO, "Logitech", "USB Headset");

class UsbManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager = getUsbManagerInstance();
        ASSERT_EQ(manager->startEngine(), 0);
    }
    void TearDown() override { manager->stopEngine(); }

    bool registerListener() { return manager->registerUsbEventLinstener(recording.listener()) == 0; }

    UsbManager* manager = nullptr;
    karaoke_test::SleepRecorder sleeps;
    karaoke_test::PlugInjector plug;
    karaoke_test::RecordingListener recording;
};

bool sameDevice(const PlugEvent& e, const QvUsbDevInfo& d) {
    return e.info.bus == d.bus && e.info.addr == d.addr;
}

TEST_F(UsbManagerTest, ReplaysKnownDevicesAtRegistrationThenReportsInOrder) {
    ASSERT_TRUE(plug.attach(kDongle));
    ASSERT_TRUE(plug.attach(kDisk));
    ASSERT_TRUE(sleeps.waitManagerIdle());
    EXPECT_EQ(recording.events.size(), 0u);

    // Both are reported during the registration itself, newest first.
    ASSERT_TRUE(registerListener());
    std::vector<PlugEvent> replay = recording.events.values();
    ASSERT_EQ(replay.size(), 2u);
    EXPECT_FALSE(replay[0].dongle);
    EXPECT_TRUE(sameDevice(replay[0], kDisk));
    EXPECT_TRUE(replay[1].dongle);
    EXPECT_TRUE(sameDevice(replay[1], kDongle));
    EXPECT_EQ(replay[1].state, 0);
    EXPECT_STREQ(replay[1].info.device, kDongle.device);
    {
        vyrtest::CaptureFd out(1);
        EXPECT_EQ(manager->registerUsbEventLinstener(recording.listener()), -1);
        EXPECT_NE(out.finish().find("already get a usb event linstener here"), std::string::npos);
    }

    ASSERT_TRUE(plug.detach(kDongle));
    ASSERT_TRUE(plug.attach(kHeadset));
    ASSERT_TRUE(plug.detach(kDisk));
    ASSERT_TRUE(recording.events.waitCount(5));
    std::vector<PlugEvent> events = recording.events.values();
    EXPECT_TRUE(events[2].dongle && sameDevice(events[2], kDongle) && events[2].state == 1);
    EXPECT_TRUE(events[3].dongle && sameDevice(events[3], kHeadset) && events[3].state == 0);
    EXPECT_TRUE(!events[4].dongle && sameDevice(events[4], kDisk) && events[4].state == 1);
    QvUsbDevInfo known;
    EXPECT_EQ(find_if_exist(kHeadset.bus, kHeadset.addr, &known), 0);
    EXPECT_STREQ(known.vname, "Logitech");
    EXPECT_EQ(find_if_exist(kDongle.bus, kDongle.addr, nullptr), -1);
}

TEST_F(UsbManagerTest, MessageOfAnotherSizeIsSkipped) {
    ASSERT_TRUE(registerListener());
    DongleMessage message;
    memset(&message, 0, sizeof message);
    message.type = MESSAGE_TYPE_PLUG;
    message.payload.msgCategory = QV_USB_PLUG_ATTACH;
    message.payload.info = kDisk;
    char longer[sizeof message + 8];
    memset(longer, 0, sizeof longer);
    memcpy(longer, &message, sizeof message);

    vyrtest::CaptureFd out(1);
    ASSERT_TRUE(plug.sendRaw(&message, sizeof message - 4));
    ASSERT_TRUE(plug.sendRaw(longer, sizeof longer));
    ASSERT_TRUE(plug.attach(kHeadset));
    ASSERT_TRUE(recording.events.waitCount(1));
    const std::string log = out.finish();
    const std::string size = std::to_string(sizeof message);
    EXPECT_NE(log.find("ret[" + std::to_string(sizeof message - 4) + "] != read_size[" + size + "]"),
              std::string::npos);
    EXPECT_NE(log.find("ret[" + std::to_string(sizeof longer) + "] != read_size[" + size + "]"),
              std::string::npos);
    ASSERT_EQ(recording.events.size(), 1u);
    EXPECT_TRUE(sameDevice(recording.events.values()[0], kHeadset));
    EXPECT_EQ(find_if_exist(kDisk.bus, kDisk.addr, nullptr), -1);
}

TEST_F(UsbManagerTest, UnknownUnplugAndRepeatedPlugAreIgnored) {
    ASSERT_TRUE(registerListener());
    vyrtest::CaptureFd out(1);
    ASSERT_TRUE(plug.detach(kDisk));
    ASSERT_TRUE(plug.attach(kDongle));
    ASSERT_TRUE(plug.attach(kDongle));
    ASSERT_TRUE(sleeps.waitManagerIdle());
    const std::string log = out.finish();
    EXPECT_NE(log.find("usb device 2:7 disconnected, exist:false, irgnored"), std::string::npos);
    EXPECT_NE(log.find("usb device 1:4 connected, exist:true, irgnored"), std::string::npos);
    ASSERT_EQ(recording.events.size(), 1u);
    EXPECT_TRUE(sameDevice(recording.events.values()[0], kDongle));
}

TEST_F(UsbManagerTest, DeviceThatNeverOpensIsDropped) {
    ASSERT_TRUE(registerListener());
    ASSERT_TRUE(plug.attachUnopenable(kHeadset));
    ASSERT_TRUE(plug.attach(kDisk));
    ASSERT_TRUE(recording.events.waitCount(1));
    ASSERT_TRUE(sleeps.waitManagerIdle());
    EXPECT_EQ(recording.events.size(), 1u);
    EXPECT_TRUE(sameDevice(recording.events.values()[0], kDisk));
    EXPECT_EQ(find_if_exist(kHeadset.bus, kHeadset.addr, nullptr), -1);
}

TEST_F(UsbManagerTest, DiskIsReportedWithItsStringsOnArrivalAndRemoval) {
    ASSERT_TRUE(registerListener());
    ASSERT_TRUE(plug.attach(kDisk));
    ASSERT_TRUE(plug.detach(kDisk));  // a detach message carries no strings
    ASSERT_TRUE(recording.events.waitCount(2));
    for (const PlugEvent& e : recording.events.values()) {
        EXPECT_FALSE(e.dongle);
        EXPECT_STREQ(e.info.vname, "SanDisk");
        EXPECT_STREQ(e.info.device, "Cruzer Blade");
        EXPECT_STREQ(e.info.serial, "4C53");
        EXPECT_EQ(e.info.usb_class, QV_USB_CLASS_MASS_STORAGE);
        EXPECT_NE(e.thread, std::this_thread::get_id());
    }
    EXPECT_EQ(recording.events.values()[0].state, 0);
    EXPECT_EQ(recording.events.values()[1].state, 1);
}

TEST_F(UsbManagerTest, AllLeftReportsEveryDeviceAsLeft) {
    ASSERT_TRUE(registerListener());
    ASSERT_TRUE(plug.attach(kDongle));
    ASSERT_TRUE(plug.attach(kDisk));
    ASSERT_TRUE(plug.allLeft());
    ASSERT_TRUE(recording.events.waitCount(4));
    std::vector<PlugEvent> events = recording.events.values();
    EXPECT_TRUE(!events[2].dongle && sameDevice(events[2], kDisk));
    EXPECT_TRUE(events[3].dongle && sameDevice(events[3], kDongle));
    EXPECT_STREQ(events[3].info.vname, QV_DONGLE_MAKER_HOST);
    // "Left", not the message's category value.
    EXPECT_EQ(events[2].state, 1);
    EXPECT_EQ(events[3].state, 1);
    EXPECT_EQ(find_if_exist(kDongle.bus, kDongle.addr, nullptr), -1);
    EXPECT_EQ(find_if_exist(kDisk.bus, kDisk.addr, nullptr), -1);

    // Without a listener the list empties silently.
    ASSERT_TRUE(plug.attach(kHeadset));
    ASSERT_TRUE(recording.events.waitCount(5));
    ASSERT_EQ(manager->deregisterUsbEventLinstener(), 0);
    ASSERT_TRUE(plug.allLeft());
    ASSERT_TRUE(sleeps.waitManagerIdle());
    EXPECT_EQ(recording.events.size(), 5u);
    EXPECT_EQ(find_if_exist(kHeadset.bus, kHeadset.addr, nullptr), -1);
    ASSERT_TRUE(registerListener());
    EXPECT_EQ(recording.events.size(), 5u);
}

TEST(UsbManagerThread, KnownDevicesSurviveAStop) {
    karaoke_test::PlugInjector plug;
    karaoke_test::RecordingListener recording;
    UsbManager* manager = getUsbManagerInstance();
    ASSERT_EQ(manager->startEngine(), 0);
    ASSERT_EQ(manager->registerUsbEventLinstener(recording.listener()), 0);
    ASSERT_TRUE(plug.attach(kDongle));
    ASSERT_TRUE(recording.events.waitCount(1));
    ASSERT_EQ(manager->stopEngine(), 0);
    EXPECT_EQ(find_if_exist(kDongle.bus, kDongle.addr, nullptr), 0);
    // A message posted while stopped waits for the next start.
    ASSERT_TRUE(plug.detach(kDongle));
    ASSERT_EQ(manager->startEngine(), 0);
    ASSERT_TRUE(recording.events.waitCount(2));
    EXPECT_EQ(recording.events.values()[1].state, 1);
    manager->stopEngine();
}

TEST(UsbIdentity, DongleNeedsTheMakerHostAndClarvox) {
    const std::string host = QV_DONGLE_MAKER_HOST;
    const std::string inside = "Made by " + host + " ltd";
    struct Case {
        const char* manufacturer;
        const char* product;
        int expected;
    } cases[] = {
        {host.c_str(), "Clarvox K1", 1},    {inside.c_str(), "USB Clarvox Dongle", 1},
        {"Generic Audio", "Clarvox K1", 0},  // no host name
        {host.c_str(), "clarvox k1", 0},     // case-sensitive
        {host.c_str(), "USB Audio", 0},     {nullptr, "Clarvox K1", 0},
        {host.c_str(), nullptr, 0},         {"", "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_clarvox_device(c.manufacturer, c.product), c.expected)
            << (c.manufacturer ? c.manufacturer : "(null)") << " / " << (c.product ? c.product : "(null)");
    }
    EXPECT_EQ(is_usb_audio_device(1, 2), 1);
    EXPECT_EQ(is_usb_audio_device(8, 6), 0);
    QvUsbDevInfo a = kDongle;
    QvUsbDevInfo b = kHeadset;
    EXPECT_EQ(is_same_device(&a, &b), 0);
    b.addr = a.addr;
    EXPECT_EQ(is_same_device(&a, &b), 1);
    EXPECT_EQ(is_same_device(&a, nullptr), 0);
}

TEST(PlugQueue, CopiesInOrderAndReportsTheSentSize) {
    const int id = create_usb_message_queue();
    ASSERT_GE(id, 0);
    EXPECT_EQ(create_usb_message_queue(), id);
    char buf[8];
    EXPECT_EQ(messageq_usb_queue_recv(id, buf, sizeof buf, 0), -1);  // empty

    char first[4] = {'a', 'b', 'c', 'd'};
    char second[12] = "0123456789A";
    ASSERT_EQ(messageq_usb_queue_send(id, first, sizeof first), 0);
    ASSERT_EQ(messageq_usb_queue_send(id, second, sizeof second), 0);
    first[0] = 'x';  // the queue holds a copy
    memset(buf, 0, sizeof buf);
    EXPECT_EQ(messageq_usb_queue_recv(id, buf, sizeof buf, 7), 4);
    EXPECT_EQ(std::string(buf, 4), "abcd");
    // A longer message is cut to the buffer but reports its own size.
    EXPECT_EQ(messageq_usb_queue_recv(id, buf, sizeof buf, 0), 12);
    EXPECT_EQ(std::string(buf, 8), "01234567");

    EXPECT_EQ(messageq_usb_queue_recv(id, nullptr, 8, 0), -1);
    EXPECT_EQ(messageq_usb_queue_recv(id, buf, 0, 0), -1);
    EXPECT_EQ(messageq_usb_queue_send(id, nullptr, 4), -1);

    ASSERT_EQ(messageq_usb_queue_send(id, first, sizeof first), 0);
    EXPECT_EQ(destroy_usb_message_queue(id), 0);
    EXPECT_EQ(messageq_usb_queue_send(id, first, sizeof first), -1);
    EXPECT_EQ(create_usb_message_queue(), id);
    EXPECT_EQ(messageq_usb_queue_recv(id, buf, sizeof buf, 0), -1);  // destroyed with the queue
}

TEST(SysVQueue, PrivateQueueRoundTripWithoutBlocking) {
    const int id = create_message_queue();
    ASSERT_GE(id, 0);
    struct {
        long type;
        char text[16];
    } message = {3, "karaoke dongle"}, got = {0, ""};
    EXPECT_EQ(messageq_recv(id, &got, sizeof got, 0), -1);  // nothing there: no blocking
    ASSERT_EQ(messageq_send(id, &message, sizeof message), 0);
    EXPECT_EQ(messageq_recv(id, &got, sizeof got, 3), static_cast<int>(sizeof got));
    EXPECT_EQ(got.type, 3);
    EXPECT_STREQ(got.text, "karaoke dongle");

    // A message longer than the buffer is cut, not refused.
    ASSERT_EQ(messageq_send(id, &message, sizeof message), 0);
    struct {
        long type;
        char text[8];
    } small = {0, ""};
    EXPECT_EQ(messageq_recv(id, &small, sizeof small, 0), static_cast<int>(sizeof small));
    EXPECT_EQ(std::string(small.text, 8), "karaoke ");
    EXPECT_EQ(destroy_message_queue(id), 0);
    EXPECT_EQ(destroy_message_queue(id), -1);
    EXPECT_EQ(messageq_send(id, &message, sizeof message), -1);
}

}  // namespace
