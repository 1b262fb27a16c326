// The HID layer and the HID wrapper over fake USB devices behind the libusb table.
#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <string>

#include "DongleEngine.h"
#include "HidWrapper.h"
#include "UsbManager.h"
#include "dongle_protocol.h"
#include "fake_usb_bus.h"
#include "usb_fixtures.h"
#include "vyrtest/capture.h"
#include "vyrtest/fake_dongle.h"

using karaoke_test::FakeDongle;
using karaoke_test::FakeUsbBus;
using karaoke_test::FakeUsbDevice;
using karaoke_test::UsbCall;

namespace {

FakeUsbDevice plainDevice(uint8_t bus, uint8_t addr, std::vector<karaoke_test::FakeInterface> interfaces,
                          const char* manufacturer = "Maker", const char* product = "Thing") {
    FakeUsbDevice dev;
    dev.bus = bus;
    dev.addr = addr;
    dev.vid = static_cast<uint16_t>(0x1000 + addr);
    dev.pid = 0x0001;
    dev.interfaces = std::move(interfaces);
    dev.manufacturer = manufacturer;
    dev.product = product;
    dev.serial = "SN" + std::to_string(addr);
    return dev;
}

FakeUsbDevice usbDisk(uint8_t bus, uint8_t addr) {
    return plainDevice(bus, addr, {{0, {{8, 6}}}}, "SanDisk", "Cruzer Blade");
}

std::vector<UsbCall> callsNamed(const FakeUsbBus& bus, const std::string& name) {
    std::vector<UsbCall> out;
    for (const UsbCall& c : bus.calls()) {
        if (c.name == name) {
            out.push_back(c);
        }
    }
    return out;
}

class HidWrapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        info = dongle.deviceInfo();
        bus.add(karaoke_test::compositeDongle(dongle));
        wrapper = getHidWrapperInstance();
        ASSERT_EQ(wrapper->initialize(), 0);
        karaoke_test::drainPlugQueue();
    }
    void TearDown() override { wrapper->deinitialize(); }

    FakeDongle dongle;
    FakeUsbBus bus;
    QvHidWrapper* wrapper = nullptr;
    QvUsbDevInfo info;
};

TEST_F(HidWrapperTest, ReportsGoThroughClassRequestsOnTheHidInterface) {
    ASSERT_EQ(wrapper->openHidDevice(info.vid, info.pid, info.serial, 0), 0);
    EXPECT_EQ(callsNamed(bus, "detach_kernel_driver").size(), 1u);
    ASSERT_EQ(callsNamed(bus, "claim_interface").size(), 1u);
    EXPECT_EQ(callsNamed(bus, "claim_interface")[0].index, 3);

    const unsigned char init[4] = {0x80, 0xFF, 0x01, 0x02};
    unsigned char answer[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    ASSERT_EQ(wrapper->writeToHidDevice(init, 4), 0);
    ASSERT_EQ(wrapper->readFromHidDevice(answer, 4, 50), 0);
    EXPECT_EQ(answer[1], 0xB9);
    EXPECT_EQ(answer[2], 0x12);
    EXPECT_EQ(answer[3], 0x34);

    std::vector<UsbCall> transfers = callsNamed(bus, "control_transfer");
    ASSERT_EQ(transfers.size(), 2u);
    // SET_REPORT of output report 5, then GET_REPORT of input report 5, both
    // addressed to interface 3 with a 1000 ms timeout whatever the caller asked.
    EXPECT_EQ(transfers[0].requestType, 0x21);
    EXPECT_EQ(transfers[0].request, 0x09);
    EXPECT_EQ(transfers[0].value, 0x0205);
    EXPECT_EQ(transfers[1].requestType, 0xA1);
    EXPECT_EQ(transfers[1].request, 0x01);
    EXPECT_EQ(transfers[1].value, 0x0105);
    for (const UsbCall& t : transfers) {
        EXPECT_EQ(t.index, 3);
        EXPECT_EQ(t.length, 4);
        EXPECT_EQ(t.timeout, 1000u);
    }
}

TEST_F(HidWrapperTest, SecondOpenIsRefusedAndKeepsTheConnection) {
    ASSERT_EQ(wrapper->openHidDevice(info.vid, info.pid, info.serial, 0), 0);
    {
        vyrtest::CaptureFd out(1);
        EXPECT_EQ(wrapper->openHidDevice(info.vid, info.pid, info.serial, 0), -1);
        EXPECT_NE(out.finish().find("vid:pid [3190:4660], serial:QV20240001 connected currently!"),
                  std::string::npos);
    }
    EXPECT_EQ(wrapper->isCurrentlyHidConnected(info.vid, info.pid, info.serial), 1);
    EXPECT_EQ(wrapper->isCurrentlyHidConnected(info.vid, info.pid, "QV2024000"), 0);  // exact serial
    EXPECT_EQ(wrapper->isCurrentlyHidConnected(info.vid, info.pid + 1, info.serial), 0);
    EXPECT_EQ(callsNamed(bus, "claim_interface").size(), 1u);
    unsigned char out[2];
    EXPECT_EQ(doExecuteMcuCommand(MCU_GET_KEY, out, nullptr), 0);

    ASSERT_EQ(wrapper->closeHidDevice(), 0);
    EXPECT_EQ(bus.openHandles(), 0);
    EXPECT_EQ(callsNamed(bus, "release_interface").size(), 1u);
    EXPECT_EQ(wrapper->isCurrentlyHidConnected(info.vid, info.pid, info.serial), 0);
    {
        vyrtest::CaptureFd log(1);
        EXPECT_EQ(wrapper->closeHidDevice(), -1);
        EXPECT_NE(log.finish().find("no device to close"), std::string::npos);
    }
    unsigned char buf[4];
    EXPECT_EQ(wrapper->readFromHidDevice(buf, 4, 1000), -1);
    EXPECT_EQ(wrapper->openHidDevice(info.vid, info.pid, "no-such-serial", 0), -1);
    EXPECT_EQ(bus.openHandles(), 0);
}

TEST_F(HidWrapperTest, EmptyReadSucceedsWithAZeroedAnswerThatFailsTheCheck) {
    ASSERT_EQ(wrapper->openHidDevice(info.vid, info.pid, info.serial, 0), 0);
    const unsigned char init[4] = {0x80, 0xFF, 0x01, 0x02};
    unsigned char answer[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    dongle.failNext(0xFF, FakeDongle::Fault::EmptyRead);
    ASSERT_EQ(wrapper->writeToHidDevice(init, 4), 0);
    EXPECT_EQ(wrapper->readFromHidDevice(answer, 4, 1000), 0);
    for (unsigned char b : answer) {
        EXPECT_EQ(b, 0);
    }
    // The same through the protocol: a stale or empty answer never passes.
    unsigned char out[2];
    ASSERT_EQ(executeHidCommand(MCU_INIT, nullptr, nullptr), 0);
    vyrtest::CaptureFd log(1);
    dongle.failNext(0xFF, FakeDongle::Fault::EmptyRead);
    EXPECT_EQ(executeHidCommand(MCU_INIT, nullptr, nullptr), -1);
    EXPECT_NE(log.finish().find("failed to check response for 0"), std::string::npos);
    EXPECT_EQ(doExecuteMcuCommand(MCU_GET_KEY, out, nullptr), 0);
}

TEST(HidOpen, DriverDetachAndClaimFailuresCloseTheDevice) {
    struct Case {
        bool detachFails;
        bool claimFails;
        const char* log;
    } cases[] = {
        {true, false, "Unable to detach Kernel Driver"},
        {false, true, "can't claim interface 3: "},
    };
    for (const Case& c : cases) {
        FakeDongle dongle;
        FakeUsbBus bus;
        FakeUsbDevice dev = karaoke_test::compositeDongle(dongle);
        dev.detachFails = c.detachFails;
        dev.claimFails = c.claimFails;
        bus.add(dev);
        QvHidWrapper* wrapper = getHidWrapperInstance();
        ASSERT_EQ(wrapper->initialize(), 0);
        QvUsbDevInfo info = dongle.deviceInfo();
        vyrtest::CaptureFd out(1);
        EXPECT_EQ(wrapper->openHidDevice(info.vid, info.pid, info.serial, 0), -1);
        EXPECT_NE(out.finish().find(c.log), std::string::npos);
        EXPECT_EQ(bus.openHandles(), 0);
        EXPECT_EQ(wrapper->isCurrentlyHidConnected(info.vid, info.pid, info.serial), 0);
        ASSERT_EQ(wrapper->deinitialize(), 0);
        karaoke_test::drainPlugQueue();
    }
}

TEST(HidEnumerate, OneEntryPerHidInterfaceWithItsStrings) {
    FakeDongle dongle;
    FakeUsbBus bus;
    bus.add(karaoke_test::compositeDongle(dongle));
    bus.add(plainDevice(2, 3, {{0, {{3, 1}}}, {1, {{3, 0}}}}, "Keys Inc", "Keyboard"));
    bus.add(usbDisk(2, 5));
    hid_device_info* all = hid_enumerate(0, 0);
    std::vector<std::string> paths;
    for (hid_device_info* e = all; e != nullptr; e = e->next) {
        paths.push_back(e->path);
    }
    EXPECT_EQ(paths, (std::vector<std::string>{"0001:0004:03", "0002:0003:00", "0002:0003:01"}));
    ASSERT_NE(all, nullptr);
    EXPECT_STREQ(all->manufacturer_string, QV_DONGLE_MAKER_HOST);
    EXPECT_STREQ(all->serial_number, "QV20240001");
    EXPECT_EQ(all->release_number, 0x0100);
    EXPECT_EQ(all->interface_number, 3);
    hid_free_enumeration(all);

    hid_device_info* keyboard = hid_enumerate(0x1003, 0);
    ASSERT_NE(keyboard, nullptr);
    EXPECT_STREQ(keyboard->product_string, "Keyboard");
    hid_free_enumeration(keyboard);
    EXPECT_EQ(hid_enumerate(0x1005, 0), nullptr);  // a disk has no HID interface
    EXPECT_EQ(hid_open(0x1003, 0x0001, "other"), nullptr);
    hid_device* kb = hid_open(0x1003, 0x0001, nullptr);
    ASSERT_NE(kb, nullptr);
    EXPECT_EQ(kb->interface, 0);
    EXPECT_EQ(kb->input_endpoint, 0x81);
    EXPECT_EQ(kb->output_endpoint, 0x02);
    EXPECT_EQ(kb->input_ep_max_packet_size, 64);
    hid_close(kb);
    EXPECT_EQ(bus.openHandles(), 0);
    hid_exit();
}

TEST(HotPlug, InterfaceClassDecidesWhatIsReported) {
    struct Case {
        const char* what;
        FakeUsbDevice dev;
        int usbClass;  // -1: ignored
        int subClass;
    };
    FakeDongle dongle;
    std::vector<Case> cases = {
        {"composite audio and HID", karaoke_test::compositeDongle(dongle), 1, 2},
        {"mass storage", usbDisk(2, 5), 8, 6},
        {"keyboard", plainDevice(2, 6, {{0, {{3, 1}}}}), -1, 0},
        {"storage, then audio", plainDevice(2, 7, {{0, {{8, 6}}}, {1, {{1, 1}}}}), 1, 1},
        {"audio, then storage", plainDevice(2, 8, {{0, {{1, 1}}}, {1, {{3, 0}}}, {2, {{8, 6}}}}), 8, 6},
        {"audio in the second setting", plainDevice(2, 9, {{0, {{0xFF, 0}, {1, 2}}}}), 1, 2},
        {"vendor only", plainDevice(2, 10, {{0, {{0xFF, 0}}}}), -1, 0},
    };
    FakeUsbBus bus;
    for (const Case& c : cases) {
        bus.add(c.dev);
    }
    QvHidWrapper* wrapper = getHidWrapperInstance();
    ASSERT_EQ(wrapper->initialize(), 0);
    std::vector<DongleMessage> messages = karaoke_test::drainPlugQueue();
    size_t next = 0;
    for (const Case& c : cases) {
        if (c.usbClass < 0) {
            continue;
        }
        ASSERT_LT(next, messages.size()) << c.what;
        const DongleMessage& m = messages[next++];
        EXPECT_EQ(m.type, MESSAGE_TYPE_PLUG) << c.what;
        EXPECT_EQ(m.payload.msgCategory, QV_USB_PLUG_ATTACH) << c.what;
        EXPECT_EQ(m.payload.info.bus, c.dev.bus) << c.what;
        EXPECT_EQ(m.payload.info.addr, c.dev.addr) << c.what;
        EXPECT_EQ(m.payload.info.vid, c.dev.vid) << c.what;
        EXPECT_EQ(m.payload.info.usb_class, c.usbClass) << c.what;
        EXPECT_EQ(m.payload.info.usb_sub_class, c.subClass) << c.what;
        EXPECT_STREQ(m.payload.info.vname, "") << c.what;  // strings come later
    }
    EXPECT_EQ(next, messages.size());
    EXPECT_TRUE(callsNamed(bus, "open").empty());
    ASSERT_EQ(wrapper->deinitialize(), 0);
}

TEST(HotPlug, WrapperCycleReportsThePresentDevicesAnew) {
    FakeDongle dongle;
    FakeUsbBus bus;
    bus.add(karaoke_test::compositeDongle(dongle));
    QvHidWrapper* wrapper = getHidWrapperInstance();
    QvUsbDevInfo info = dongle.deviceInfo();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(wrapper->initialize(), 0);
        EXPECT_EQ(wrapper->initialize(), 0);  // already running: no second registration
        std::vector<DongleMessage> attached = karaoke_test::drainPlugQueue();
        ASSERT_EQ(attached.size(), 1u);
        EXPECT_EQ(attached[0].payload.msgCategory, QV_USB_PLUG_ATTACH);
        ASSERT_EQ(wrapper->openHidDevice(info.vid, info.pid, info.serial, 0), 0);

        ASSERT_EQ(wrapper->deinitialize(), 0);
        EXPECT_EQ(bus.openHandles(), 0);  // the open dongle was closed
        std::vector<DongleMessage> left = karaoke_test::drainPlugQueue();
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].payload.msgCategory, QV_USB_PLUG_DETACH_DEINIT);
        EXPECT_EQ(wrapper->openHidDevice(info.vid, info.pid, info.serial, 0), -1);  // not running
        EXPECT_EQ(wrapper->deinitialize(), 0);
        EXPECT_TRUE(karaoke_test::drainPlugQueue().empty());
    }
    EXPECT_EQ(callsNamed(bus, "init").size(), 2u);
    EXPECT_EQ(callsNamed(bus, "exit").size(), 2u);
    EXPECT_EQ(callsNamed(bus, "hotplug_register").size(), 4u);
    EXPECT_EQ(callsNamed(bus, "hotplug_deregister").size(), 4u);
}

class HotPlugToManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager = getUsbManagerInstance();
        ASSERT_EQ(manager->startEngine(), 0);
        ASSERT_EQ(manager->registerUsbEventLinstener(recording.listener()), 0);
    }
    void TearDown() override {
        getHidWrapperInstance()->deinitialize();
        manager->stopEngine();
    }

    FakeDongle dongle;
    FakeUsbBus bus;
    UsbManager* manager = nullptr;
    karaoke_test::RecordingListener recording;
};

TEST_F(HotPlugToManagerTest, StringsAreReadOnTheManagerThreadBeforeTheListenerSeesTheDevice) {
    bus.add(karaoke_test::compositeDongle(dongle));
    ASSERT_EQ(getHidWrapperInstance()->initialize(), 0);  // the dongle is reported on this thread
    ASSERT_TRUE(recording.events.waitCount(1));
    bus.plug(usbDisk(2, 5));  // reported on the event thread
    ASSERT_TRUE(recording.events.waitCount(2));
    bus.unplug(2, 5);
    ASSERT_TRUE(recording.events.waitCount(3));

    std::vector<karaoke_test::PlugEvent> events = recording.events.values();
    EXPECT_TRUE(events[0].dongle);
    EXPECT_STREQ(events[0].info.vname, QV_DONGLE_MAKER_HOST);
    EXPECT_STREQ(events[0].info.device, "Clarvox K1 Wireless Mic");
    EXPECT_STREQ(events[0].info.serial, "QV20240001");
    EXPECT_FALSE(events[1].dongle);
    EXPECT_STREQ(events[1].info.vname, "SanDisk");
    EXPECT_EQ(events[2].state, 1);
    EXPECT_STREQ(events[2].info.device, "Cruzer Blade");  // kept from the arrival

    const std::thread::id managerThread = events[0].thread;
    EXPECT_NE(managerThread, std::this_thread::get_id());
    std::vector<UsbCall> blocking = callsNamed(bus, "open");
    for (const UsbCall& c : callsNamed(bus, "get_string_descriptor_ascii")) {
        blocking.push_back(c);
    }
    EXPECT_EQ(blocking.size(), 2u + 6u);
    for (const UsbCall& c : blocking) {
        EXPECT_FALSE(c.inHotplugCallback) << c.name;
        EXPECT_EQ(c.thread, managerThread) << c.name;
    }
}

TEST_F(HotPlugToManagerTest, DeviceThatNeverOpensIsDroppedAfter101Attempts) {
    karaoke_test::SleepRecorder sleeps;
    FakeUsbDevice dead = plainDevice(3, 2, {{0, {{1, 1}}}}, "Maker", "Dead Mic");
    dead.openFailures = -1;
    FakeUsbDevice slow = plainDevice(3, 3, {{0, {{1, 1}}}}, "Maker", "Slow Mic");
    slow.openFailures = 2;
    bus.add(dead);
    bus.add(slow);
    bus.add(usbDisk(3, 4));
    vyrtest::CaptureFd out(1);
    ASSERT_EQ(getHidWrapperInstance()->initialize(), 0);
    ASSERT_TRUE(recording.events.waitCount(2));
    const std::string log = out.finish();

    std::vector<karaoke_test::PlugEvent> events = recording.events.values();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_STREQ(events[0].info.device, "Slow Mic");
    EXPECT_STREQ(events[1].info.device, "Cruzer Blade");
    EXPECT_EQ(bus.count("open", 3, 2), 101);
    EXPECT_EQ(bus.count("open", 3, 3), 3);
    EXPECT_GE(sleeps.countOn(50000, events[0].thread), 100 + 2);
    EXPECT_NE(log.find("tried 100 times to open device"), std::string::npos);
    EXPECT_NE(log.find("tried 2 times to open device"), std::string::npos);
    EXPECT_NE(log.find("unable to open device, errno:"), std::string::npos);
    EXPECT_EQ(find_if_exist(3, 2, nullptr), -1);
    EXPECT_EQ(bus.openHandles(), 0);
}

TEST_F(HotPlugToManagerTest, CloseDuringAKeyPollWaitsForTheExchange) {
    bus.add(karaoke_test::compositeDongle(dongle));
    QvHidWrapper* wrapper = getHidWrapperInstance();
    ASSERT_EQ(wrapper->initialize(), 0);
    ASSERT_TRUE(recording.events.waitCount(1));
    DongleManager* engine = getDongleCommEngine();
    ASSERT_EQ(engine->startEngine(), 0);
    QvUsbDevInfo info = recording.events.values()[0].info;
    ASSERT_EQ(engine->makeConnectionTo(&info), 0);
    dongle.holdNext(0xF7);
    ASSERT_EQ(engine->monitorKeyEvent(&info, 1, nullptr), 0);
    ASSERT_TRUE(dongle.waitHeld());

    const size_t closes = callsNamed(bus, "close").size();
    std::future<int> closer = std::async(std::launch::async, [wrapper] { return wrapper->closeHidDevice(); });
    // While the answer is held, the device stays open.
    EXPECT_FALSE(bus.waitCalls("close", closes + 1, 200));
    dongle.release();
    EXPECT_EQ(closer.get(), 0);
    EXPECT_EQ(bus.closesDuringTransfer(), 0);
    EXPECT_EQ(bus.openHandles(), 0);
    engine->stopEngine();
}

}  // namespace
