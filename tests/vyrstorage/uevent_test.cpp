// Hot-plug: which kernel uevents become plug signals, and the watcher's
// handling of senders and malformed messages.
#include <gtest/gtest.h>

#include <vector>

#include "FeedUeventSource.h"
#include "HotPlug.h"
#include "SignalNo.h"
#include "vyrtest/wait.h"

namespace {
const std::string kUsbDisk =
    "/devices/pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0/host0/target0:0:0/0:0:0:0/block/sdb";

class SignalSink : public CThreadObjectWithQueue {
public:
    ~SignalSink() override { StopThreadAndWait(); }
    void ProcessKadroMsg(CKadroMsg* msg) override {
        m_signals.add(msg->GetSignalName());
        msg->FreeSignal();
    }
    std::vector<int> WaitSignals(size_t n) {
        m_signals.waitCount(n);
        return m_signals.values();
    }

private:
    vyrtest::Recorder<int> m_signals;
};
}  // namespace

TEST(UeventClassifyTest, OnlyUsbDisksOfTheDevicePatternCount) {
    setenv("VYR_STORAGE_DEVICE_PATTERN", "^sd[a-z][0-9]*$", 1);
    struct Case {
        std::string msg;
        int signal;
    } cases[] = {
        {Uevent("add", kUsbDisk, "disk"), SIG_ID_STORAGE_PLUG_IN},
        {Uevent("remove", kUsbDisk, "disk"), SIG_ID_STORAGE_PLUG_OUT},
        {Uevent("add", kUsbDisk + "/sdb1", "partition"), 0},
        {Uevent("remove", kUsbDisk + "/sdb1", "partition"), 0},
        {Uevent("change", kUsbDisk, "disk"), 0},
        {Uevent("add", "/devices/pci0000:00/ata1/host0/target0:0:0/0:0:0:0/block/sda", "disk"),
         0},                                                                             // no /usb
        {Uevent("add", "/devices/pci0000:00/usb1/1-1/1-1:1.0/sound/card1", "disk"), 0},  // no block
        {Uevent("add", "/devices/virtual/block/loop0", "disk"), 0},
        {Uevent("add", "/devices/usb1/1-1/block/mmcblk0", "disk"), 0},
        {"add@" + kUsbDisk, 0},  // header only: no DEVTYPE=disk
        {"", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.signal, storage::ClassifyUevent(c.msg.data(), c.msg.size())) << c.msg;
    }
}

TEST(UeventClassifyTest, FieldsBeyondTheReceiveBufferAreNotSeen) {
    setenv("VYR_STORAGE_DEVICE_PATTERN", "^sd[a-z][0-9]*$", 1);
    std::string head = "add@" + kUsbDisk;
    head.push_back('\0');
    std::string padding = "X=" + std::string(1023 - head.size() - 3, 'p');
    padding.push_back('\0');
    std::string msg = head + padding + "DEVTYPE=disk";
    ASSERT_EQ(1023u, head.size() + padding.size());
    // Received whole, the field is seen; cut at 1023 bytes by the watcher, it is not.
    EXPECT_EQ(SIG_ID_STORAGE_PLUG_IN, storage::ClassifyUevent(msg.data(), msg.size()));
    EXPECT_EQ(0, storage::ClassifyUevent(msg.data(), 1023));
}

TEST(HotPlugTest, WatcherPostsKernelDiskEventsAndIgnoresTheRest) {
    setenv("VYR_STORAGE_DEVICE_PATTERN", "^sd[a-z][0-9]*$", 1);
    auto feed = InstallUeventFeed();
    SignalSink sink;
    ASSERT_EQ(0, sink.Init("/MQ_HOTPLUG_TEST", 10, 0, false));
    sink.StartThread("sink", 0, 0);
    CHotPlug hotplug;
    hotplug.RegisterCallbackQueue(sink.GetQueueHandle(), 0, 0, 0);
    ASSERT_EQ(0, hotplug.StartThread("CHotPlug", 0, 0));

    feed->Feed(Uevent("add", kUsbDisk, "disk"), 4242);  // a user process posing as the kernel
    feed->Feed(std::string("\0\0\0", 3));
    feed->Feed(std::string(2000, '\xff'));
    feed->Feed(Uevent("add", kUsbDisk + "/sdb1", "partition"));
    std::string cut = "add@" + kUsbDisk;
    cut.push_back('\0');
    cut += "X=" + std::string(1023 - cut.size() - 3, 'p');
    cut.push_back('\0');
    cut += "DEVTYPE=disk";
    feed->Feed(cut);  // DEVTYPE beyond what the watcher receives
    feed->Feed(Uevent("add", kUsbDisk, "disk"));
    feed->Feed(Uevent("remove", kUsbDisk, "disk"));
    ASSERT_TRUE(feed->WaitTaken(7));
    std::vector<int> got = sink.WaitSignals(2);
    EXPECT_EQ((std::vector<int>{SIG_ID_STORAGE_PLUG_IN, SIG_ID_STORAGE_PLUG_OUT}), got);
    hotplug.StopThreadAndWait();
    vyrhost::SetUeventSourceFactory(nullptr);
}
