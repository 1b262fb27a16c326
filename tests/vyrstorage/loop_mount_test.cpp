// Mounting real file systems on loop devices through the service's worker,
// announced by fed uevents, with the real tools. Root only, as in CI.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include <cutils/properties.h>

#include "FeedUeventSource.h"
#include "HotPlug.h"
#include "LoopDisk.h"
#include "MountTable.h"
#include "SignalNo.h"
#include "StorageEventRecorder.h"
#include "StorageManagerService.h"
#include "StorageSystemInit.h"
#include "StorageTestHooks.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/wait.h"

namespace {
class LoopMountTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0) {
            GTEST_SKIP() << "needs root for loop devices and mounts (CI runs as root)";
        }
        m_feed = InstallUeventFeed();
    }
    void TearDown() override {
        storage::SetDeviceListHook(nullptr);
        // Whatever the test left under its own mount root goes first.
        for (const storage::MountEntry& m : storage::ReadMountTable()) {
            if (storage::IsUnder(m.mountPoint, m_root.path("/mnt/pvr/shared"))) {
                umount2(m.mountPoint.c_str(), MNT_DETACH);
            }
        }
    }

    LoopDisk* AddDisk(int megabytes, std::vector<std::string> mkfs) {
        m_disks.push_back(
            std::make_unique<LoopDisk>(m_images.dir(), "disk" + std::to_string(m_disks.size()), megabytes));
        LoopDisk* d = m_disks.back().get();
        EXPECT_FALSE(d->device().empty()) << "losetup failed";
        EXPECT_TRUE(d->Format(std::move(mkfs))) << "mkfs failed";
        return d;
    }
    // The service sees exactly this test's loop devices, as whole disks.
    void SeeOnlyMyDisks() {
        std::string names;
        for (const auto& d : m_disks) {
            names += (names.empty() ? "" : "|") + d->name();
        }
        std::string pattern = "^(" + names + ")$";
        setenv("VYR_STORAGE_DEVICE_PATTERN", pattern.c_str(), 1);
        setenv("VYR_STORAGE_DISK_PATTERN", pattern.c_str(), 1);
    }
    // Starts the service with no disk visible, so only fed events announce them.
    void StartService() {
        StorageSystemInit();
        ASSERT_TRUE(m_feed->WaitOpened());
    }
    std::string UsbPath(const LoopDisk* d) {
        return "/devices/pci0000:00/usb1/1-1/1-1:1.0/host0/block/" + d->name();
    }
    std::string MountPointOf(const LoopDisk* d) { return m_root.path("/mnt/pvr/shared/" + d->name()); }
    std::string MountedType(const LoopDisk* d) { return Mounted(d).type; }
    storage::MountEntry Mounted(const LoopDisk* d) {
        for (const storage::MountEntry& m : storage::ReadMountTable()) {
            if (m.device == d->device() && m.mountPoint == MountPointOf(d)) {
                return m;
            }
        }
        return {};
    }
    // The options of the mount as the kernel reports them, one by one.
    std::set<std::string> MountedOptions(const LoopDisk* d) {
        std::set<std::string> out;
        std::istringstream words(Mounted(d).options);
        for (std::string w; std::getline(words, w, ',');) {
            out.insert(w);
        }
        return out;
    }
    static int32_t Int(const StorageEvent& e) {
        int32_t v = -1;
        if (e.data.size() == 4) {
            std::memcpy(&v, e.data.data(), 4);
        }
        return v;
    }
    static SStorageHotPlugInfo Record(const StorageEvent& e) {
        SStorageHotPlugInfo info = {};
        if (e.data.size() == sizeof(info)) {
            std::memcpy(&info, e.data.data(), sizeof(info));
        }
        return info;
    }
    bool Exists(const std::string& path) {
        struct stat st;
        return stat(path.c_str(), &st) == 0;
    }

    vyrtest::TempRoot m_root;
    vyrtest::TempDir m_images;
    StorageEventRecorder m_events;
    HeldSleep m_sleep;
    std::shared_ptr<UeventFeed> m_feed;
    std::vector<std::unique_ptr<LoopDisk>> m_disks;
};
}  // namespace

TEST_F(LoopMountTest, PluggedExt4AndNtfsDisksAreMountedWithTheirEventsInOrder) {
    LoopDisk* ext = AddDisk(32, {"mkfs.ext4", "-q", "-L", "Mein Stick"});
    LoopDisk* ntfs = AddDisk(32, {"mkntfs", "-Q", "-F", "-q", "-L", "Video"});
    StartService();
    SeeOnlyMyDisks();
    m_feed->Feed(Uevent("add", UsbPath(ext), "disk"));
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_DEV_MOUNT_END));

    EXPECT_EQ((std::vector<unsigned int>{VYR_TV_EVT_STORAGE_DEV_MOUNT, VYR_TV_EVT_STORAGE_DEV_MOUNT,
                                         VYR_TV_EVT_STORAGE_CONNECT_STATE, VYR_TV_EVT_STORAGE_DEV_MOUNT_END}),
              m_events.Codes());
    EXPECT_EQ(2, Int(m_events.Of(VYR_TV_EVT_STORAGE_DEV_MOUNT_END)[0]));
    EXPECT_EQ("ext4", MountedType(ext));
    EXPECT_EQ("fuseblk", MountedType(ntfs));
    for (const LoopDisk* d : {ext, ntfs}) {
        // Set-id programs and device nodes on a stick grant nothing.
        EXPECT_EQ(1u, MountedOptions(d).count("nosuid")) << Mounted(d).options;
        EXPECT_EQ(1u, MountedOptions(d).count("nodev")) << Mounted(d).options;
    }
    auto mounts = m_events.Of(VYR_TV_EVT_STORAGE_DEV_MOUNT);
    std::map<std::string, SStorageHotPlugInfo> byPoint;
    for (const StorageEvent& e : mounts) {
        SStorageHotPlugInfo info = Record(e);
        byPoint[reinterpret_cast<char*>(info.mountPoint)] = info;
    }
    ASSERT_EQ(1u, byPoint.count(MountPointOf(ext)));
    ASSERT_EQ(1u, byPoint.count(MountPointOf(ntfs)));
    EXPECT_STREQ("Mein Stick", reinterpret_cast<char*>(byPoint[MountPointOf(ext)].label));
    EXPECT_EQ(10, byPoint[MountPointOf(ext)].u16LabelLen);
    EXPECT_STREQ("ext4", byPoint[MountPointOf(ext)].fsType);
    EXPECT_STREQ("Video", reinterpret_cast<char*>(byPoint[MountPointOf(ntfs)].label));
    EXPECT_STREQ("fuseblk", byPoint[MountPointOf(ntfs)].fsType);

    const std::string table = m_events.Of(VYR_TV_EVT_STORAGE_CONNECT_STATE)[0].data;
    ASSERT_EQ(sizeof(SStoragePvrDevGuideInfo), table.size());
    auto guide = std::make_unique<SStoragePvrDevGuideInfo>();
    std::memcpy(guide.get(), table.data(), sizeof(*guide));
    EXPECT_EQ(2, guide->s32ConnectedDevNum);
    EXPECT_EQ(VYR_FALSE, guide->bShow);  // recording and time shift are off by default
    // In the kernel's order of the devices, whichever number each loop device got.
    const SConnectedDevice* extRec = nullptr;
    const SConnectedDevice* ntfsRec = nullptr;
    for (int i = 0; i < 2; ++i) {
        const SConnectedDevice& d = guide->astConnectedDev[i];
        (ext->device() == d.devName ? extRec : ntfsRec) = &d;
    }
    ASSERT_NE(nullptr, extRec);
    ASSERT_NE(nullptr, ntfsRec);
    EXPECT_EQ(ntfs->device(), ntfsRec->devName);
    EXPECT_EQ(MountPointOf(ext), extRec->mountPoint);
    EXPECT_STREQ("ext4", extRec->fsType);
    EXPECT_STREQ("ntfs", ntfsRec->fsType);
    // A mounted file system reports its own size and use, as the usage tool does.
    EXPECT_EQ(DfMegabytes(MountPointOf(ext)).first, extRec->devSize);
    EXPECT_EQ(DfMegabytes(MountPointOf(ext)).second, extRec->devUsedSize);
    EXPECT_GT(extRec->devSize, 0u);
    EXPECT_STREQ("Mein Stick", extRec->volumeName);
}

TEST_F(LoopMountTest, ClientMountRequestGivesTheEndEventOnly) {
    LoopDisk* ext = AddDisk(32, {"mkfs.ext4", "-q"});
    StartService();
    SeeOnlyMyDisks();
    CKadroMsg msg(SIG_ID_STORAGE_MOUNT);
    auto* rec = static_cast<StorageManagerAction_t*>(calloc(1, sizeof(StorageManagerAction_t)));
    std::memcpy(rec->buf1, "loop", 4);
    msg.SetSignalPtr(rec, sizeof(*rec));
    ASSERT_EQ(DONE, theStorageManagerService.SendCmd(&msg));
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_DEV_MOUNT_END));
    EXPECT_EQ((std::vector<unsigned int>{VYR_TV_EVT_STORAGE_DEV_MOUNT, VYR_TV_EVT_STORAGE_DEV_MOUNT_END}),
              m_events.Codes());
    EXPECT_EQ("ext4", MountedType(ext));
}

TEST_F(LoopMountTest, UnplugUnmountsEachVolumeAndRemovesItsMountPoint) {
    LoopDisk* ext = AddDisk(32, {"mkfs.ext4", "-q"});
    LoopDisk* ntfs = AddDisk(32, {"mkntfs", "-Q", "-F", "-q"});
    StartService();
    SeeOnlyMyDisks();
    m_feed->Feed(Uevent("add", UsbPath(ext), "disk"));
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_DEV_MOUNT_END));
    ASSERT_EQ("ext4", MountedType(ext));
    m_events.Clear();

    // Unplugged. A mounted loop device stays listed by the kernel until its
    // last unmount (then it detaches), so the test hides it as a pulled stick.
    ext->Detach();
    ntfs->Detach();
    storage::SetDeviceListHook([] { return std::vector<std::string>(); });
    m_feed->Feed(Uevent("remove", UsbPath(ext), "disk"));
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_DEV_UMOUNT_END));
    EXPECT_EQ((std::vector<unsigned int>{VYR_TV_EVT_STORAGE_DEV_UMOUNT, VYR_TV_EVT_STORAGE_DEV_UMOUNT,
                                         VYR_TV_EVT_STORAGE_DISCONNECT, VYR_TV_EVT_STORAGE_DEV_UMOUNT_END}),
              m_events.Codes());
    std::vector<std::string> points;
    for (const StorageEvent& e : m_events.Of(VYR_TV_EVT_STORAGE_DEV_UMOUNT)) {
        points.push_back(std::string(e.data.c_str()));
        EXPECT_EQ(e.data.size(), points.back().size() + 1);  // with its NUL
    }
    std::vector<std::string> want = {MountPointOf(ext), MountPointOf(ntfs)};
    std::sort(points.begin(), points.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(want, points);
    EXPECT_EQ(2, Int(m_events.Of(VYR_TV_EVT_STORAGE_DEV_UMOUNT_END)[0]));
    EXPECT_EQ(63000u, m_events.Of(VYR_TV_EVT_STORAGE_DISCONNECT)[0].data.size());
    EXPECT_EQ("", MountedType(ext));
    EXPECT_EQ("", MountedType(ntfs));
    EXPECT_FALSE(Exists(MountPointOf(ext)));
    EXPECT_FALSE(Exists(MountPointOf(ntfs)));
}

TEST_F(LoopMountTest, AClientUnmountNameForcesOnlyItsAttachedDisk) {
    LoopDisk* first = AddDisk(32, {"mkfs.ext4", "-q"});
    LoopDisk* second = AddDisk(32, {"mkfs.ext4", "-q"});
    StartService();
    SeeOnlyMyDisks();
    m_feed->Feed(Uevent("add", UsbPath(first), "disk"));
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_DEV_MOUNT_END));
    ASSERT_EQ("ext4", MountedType(first));
    ASSERT_EQ("ext4", MountedType(second));
    // Both disks stay attached: only a name that gives one of them unmounts it.
    // (A disk name would take its partitions: "loop" takes loop0.)
    for (const std::string& name : {std::string(), std::string("sdzz"), first->name() + "p9"}) {
        m_events.Clear();
        EXPECT_EQ(0, theStorageManagerService.UnmountUsbDevices(name.c_str())) << name;
        ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_DEV_UMOUNT_END)) << name;
        EXPECT_EQ(0, Int(m_events.Of(VYR_TV_EVT_STORAGE_DEV_UMOUNT_END)[0])) << name;
        EXPECT_TRUE(m_events.Of(VYR_TV_EVT_STORAGE_DEV_UMOUNT).empty()) << name;
        EXPECT_EQ("ext4", MountedType(first)) << name;
        EXPECT_EQ("ext4", MountedType(second)) << name;
    }
    m_events.Clear();
    EXPECT_EQ(1, theStorageManagerService.UnmountUsbDevices(first->name().c_str()));
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_DEV_UMOUNT_END));
    ASSERT_EQ(1u, m_events.Of(VYR_TV_EVT_STORAGE_DEV_UMOUNT).size());
    EXPECT_EQ(MountPointOf(first), std::string(m_events.Of(VYR_TV_EVT_STORAGE_DEV_UMOUNT)[0].data.c_str()));
    EXPECT_EQ(1, Int(m_events.Of(VYR_TV_EVT_STORAGE_DEV_UMOUNT_END)[0]));
    EXPECT_TRUE(m_events.Of(VYR_TV_EVT_STORAGE_DISCONNECT).empty());  // a client's request, not an unplug
    EXPECT_EQ("", MountedType(first));
    EXPECT_FALSE(Exists(MountPointOf(first)));
    EXPECT_EQ("ext4", MountedType(second));
}

TEST_F(LoopMountTest, Ext4WhoseMountFailsIsRepairedOnceAndMounted) {
    LoopDisk* ext = AddDisk(32, {"mkfs.ext4", "-q"});
    // A zero group-descriptor checksum: the kernel refuses the mount, e2fsck mends it.
    ASSERT_EQ(0, vyrtest::runToEnd({"debugfs", "-w", "-R", "set_bg 0 checksum 0", ext->device()}));
    StartService();
    SeeOnlyMyDisks();
    m_feed->Feed(Uevent("add", UsbPath(ext), "disk"));
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_DEV_MOUNT_END));
    EXPECT_EQ(1, Int(m_events.Of(VYR_TV_EVT_STORAGE_DEV_MOUNT_END)[0]));
    EXPECT_EQ("ext4", MountedType(ext));
}

TEST_F(LoopMountTest, LabelsWithShellCharactersAndNonAsciiTextMountSafely) {
    struct Case {
        std::vector<std::string> mkfs;
        std::string label;
    } cases[] = {
        {{"mkfs.ext4", "-q", "-L"}, "a b;\"c'$(x)"},
        {{"mkfs.ext4", "-q", "-L"},
         "Stra\xc3\x9f"
         "e \xc3\xbc`id`"},
        {{"mkntfs", "-Q", "-F", "-q", "-L"}, "it's; rm -rf \"$HOME\" > x"},
    };
    std::vector<LoopDisk*> disks;
    for (const Case& c : cases) {
        std::vector<std::string> argv = c.mkfs;
        argv.push_back(c.label);
        disks.push_back(AddDisk(32, argv));
    }
    StartService();
    SeeOnlyMyDisks();
    m_feed->Feed(Uevent("add", UsbPath(disks[0]), "disk"));
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_DEV_MOUNT_END));
    EXPECT_EQ(3, Int(m_events.Of(VYR_TV_EVT_STORAGE_DEV_MOUNT_END)[0]));
    std::map<std::string, std::string> labels;
    for (const StorageEvent& e : m_events.Of(VYR_TV_EVT_STORAGE_DEV_MOUNT)) {
        SStorageHotPlugInfo info = Record(e);
        labels[reinterpret_cast<char*>(info.mountPoint)] = reinterpret_cast<char*>(info.label);
        EXPECT_EQ(strlen(reinterpret_cast<char*>(info.label)), info.u16LabelLen);
    }
    for (size_t i = 0; i < disks.size(); ++i) {
        EXPECT_EQ(cases[i].label, labels[MountPointOf(disks[i])]);
        EXPECT_NE("", MountedType(disks[i]));
    }
    EXPECT_FALSE(Exists("x"));
}

TEST_F(LoopMountTest, DiskPresentAtStartIsMountedWithoutAnyUevent) {
    LoopDisk* ext = AddDisk(32, {"mkfs.ext4", "-q"});
    SeeOnlyMyDisks();
    StorageSystemInit();
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_DEV_MOUNT_END));
    EXPECT_EQ(1, Int(m_events.Of(VYR_TV_EVT_STORAGE_DEV_MOUNT_END)[0]));
    EXPECT_EQ("ext4", MountedType(ext));
    EXPECT_EQ((std::vector<unsigned int>{VYR_TV_EVT_STORAGE_DEV_MOUNT, VYR_TV_EVT_STORAGE_CONNECT_STATE,
                                         VYR_TV_EVT_STORAGE_DEV_MOUNT_END}),
              m_events.Codes());
}

TEST_F(LoopMountTest, RealKernelUeventsArriveFromTheKernelAndAChangeIsIgnored) {
    LoopDisk* disk = AddDisk(8, {"true"});
    std::unique_ptr<vyrhost::UeventSource> source = vyrhost::MakeNetlinkUeventSource();
    ASSERT_TRUE(source->Open());
    // A watchdog ends the wait if the event never comes.
    vyrtest::Gate done;
    std::thread watchdog([&] {
        if (!done.wait(30000)) {
            source->Wake();
        }
    });
    FILE* f = fopen(("/sys/block/" + disk->name() + "/uevent").c_str(), "we");
    ASSERT_NE(nullptr, f);
    fputs("change", f);
    fclose(f);
    std::string want = "change@/devices/virtual/block/" + disk->name();
    bool seen = false;
    char buf[1024];
    for (;;) {
        uint32_t sender = 99;
        std::memset(buf, 0, sizeof(buf));
        int n = source->Receive(buf, sizeof(buf) - 1, &sender);
        if (n == vyrhost::kUeventStopped || n < 0) {
            break;
        }
        if (std::string(buf) == want) {
            EXPECT_EQ(0u, sender);
            EXPECT_EQ(0, storage::ClassifyUevent(buf, static_cast<size_t>(n)));
            seen = true;
            break;
        }
    }
    done.open();
    watchdog.join();
    EXPECT_TRUE(seen);
}

TEST_F(LoopMountTest, RecordingDeviceIsChosenMarkedAndLetGoWhenUnplugged) {
    property_set("persist.pvr.rec.enable", "1");
    property_set("persist.pvr.device_size_limit", "16");
    LoopDisk* ext = AddDisk(32, {"mkfs.ext4", "-q"});
    StartService();
    SeeOnlyMyDisks();
    m_feed->Feed(Uevent("add", UsbPath(ext), "disk"));
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_DEV_MOUNT_END));
    EXPECT_EQ((std::vector<unsigned int>{VYR_TV_EVT_STORAGE_DEV_MOUNT, VYR_TV_EVT_STORAGE_PVR_DEV_CHANGE,
                                         VYR_TV_EVT_STORAGE_CONNECT_STATE, VYR_TV_EVT_STORAGE_DEV_MOUNT_END}),
              m_events.Codes());
    EXPECT_EQ(MountPointOf(ext), m_events.Of(VYR_TV_EVT_STORAGE_PVR_DEV_CHANGE)[0].data);  // no terminator
    EXPECT_TRUE(theStorageManagerService.GetPvrDevState());
    EXPECT_EQ(MountPointOf(ext), theStorageManagerService.GetPvrMountPath());
    char identity[PROPERTY_VALUE_MAX];
    property_get("persist.pvr.identity.id", identity, "");
    ASSERT_EQ(17u, strlen(identity));
    EXPECT_EQ('.', identity[0]);
    EXPECT_STREQ(".ide", identity + 13);
    EXPECT_TRUE(Exists(MountPointOf(ext) + "/" + identity));

    // The volume table sent on request holds the disk with its mount point and type.
    m_events.Clear();
    CKadroMsg volumes(SIG_ID_STORAGE_GET_VOLUMES);
    ASSERT_EQ(DONE, theStorageManagerService.SendCmd(&volumes));
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_GET_DEV_TABLE));
    std::string table = m_events.Of(VYR_TV_EVT_STORAGE_GET_STORAGE_VOLUMES)[0].data;
    ASSERT_GT(table.size(), 5u);
    EXPECT_EQ(0, table[0]);
    EXPECT_EQ(0x00, table[1]);
    EXPECT_EQ(0x01, table[2]);  // DEVICE
    EXPECT_NE(std::string::npos, table.find(ext->device() + std::string(1, '\0')));
    EXPECT_NE(std::string::npos, table.find(MountPointOf(ext) + std::string(1, '\0')));
    EXPECT_NE(std::string::npos, table.find(std::string("\x00\x06\x00\x05"
                                                        "ext4",
                                                        8)));
    EXPECT_EQ(sizeof(SConnectedDevice), m_events.Of(VYR_TV_EVT_STORAGE_GET_DEV_TABLE)[0].data.size());

    m_events.Clear();
    ext->Detach();
    storage::SetDeviceListHook([] { return std::vector<std::string>(); });
    m_feed->Feed(Uevent("remove", UsbPath(ext), "disk"));
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_DEV_UMOUNT_END));
    EXPECT_EQ((std::vector<unsigned int>{VYR_TV_EVT_STORAGE_DEV_UMOUNT, VYR_TV_EVT_STORAGE_PVR_PLUG_OUT,
                                         VYR_TV_EVT_STORAGE_DISCONNECT, VYR_TV_EVT_STORAGE_DEV_UMOUNT_END}),
              m_events.Codes());
    EXPECT_EQ(MountPointOf(ext), m_events.Of(VYR_TV_EVT_STORAGE_PVR_PLUG_OUT)[0].data);
    EXPECT_FALSE(theStorageManagerService.GetPvrDevState());
    EXPECT_EQ("", theStorageManagerService.GetPvrMountPath());
}
