// The HID layer on the host's real libusb. Devices of this machine may be
// reported by the enumeration; the test counts none and opens none.
#include <gtest/gtest.h>

#include "HidWrapper.h"
#include "hid.h"
#include "usb_fixtures.h"

namespace {

int ignorePlug(DongleMessage*) {
    return 0;
}

TEST(RealLibusb, InitHotplugRegistrationAndExit) {
    ASSERT_EQ(hid_init(), 0);
    EXPECT_EQ(hid_init(), 0);  // running already
    EXPECT_EQ(hid_register_usb_hotplug_callback(ignorePlug), 0);
    EXPECT_EQ(hid_unregister_usb_hotplug_callback(), 0);
    EXPECT_EQ(hid_register_usb_hotplug_callback(ignorePlug), 0);
    EXPECT_EQ(hid_exit(), 0);
    // Stopped: no context to register with, and a new start works.
    EXPECT_EQ(hid_register_usb_hotplug_callback(ignorePlug), -1);
    ASSERT_EQ(hid_init(), 0);
    EXPECT_EQ(hid_exit(), 0);
}

TEST(RealLibusb, WrapperDeinitializePostsAllLeft) {
    QvHidWrapper* wrapper = getHidWrapperInstance();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(wrapper->initialize(), 0);
        ASSERT_EQ(wrapper->deinitialize(), 0);
        std::vector<DongleMessage> messages = karaoke_test::drainPlugQueue();
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back().type, MESSAGE_TYPE_PLUG);
        EXPECT_EQ(messages.back().payload.msgCategory, QV_USB_PLUG_DETACH_DEINIT);
        for (size_t i = 0; i + 1 < messages.size(); ++i) {
            EXPECT_EQ(messages[i].payload.msgCategory, QV_USB_PLUG_ATTACH);
        }
    }
}

}  // namespace
