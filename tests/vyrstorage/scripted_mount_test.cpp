// Mount passes with scripted tools and probe results: the mount plan per
// file system, the one repair of ext file systems, labels and events. This
// kernel has no vfat, so the FAT paths are only seen this way.
#include <gtest/gtest.h>

#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>

#include "StorageEventRecorder.h"
#include "StorageManagerService.h"
#include "StorageTestHooks.h"
#include "vyrhost/atomic_file.h"
#include "vyrtest/temp_root.h"

namespace {
using Calls = std::vector<std::vector<std::string>>;

class ScriptedMountTest : public ::testing::Test {
protected:
    std::string mountPoint(const std::string& name) { return m_root.path("/mnt/pvr/shared/" + name); }
    bool exists(const std::string& path) {
        struct stat st;
        return stat(path.c_str(), &st) == 0;
    }
    SStorageHotPlugInfo mountRecord() {
        EXPECT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_DEV_MOUNT));
        SStorageHotPlugInfo info = {};
        auto got = m_events.Of(VYR_TV_EVT_STORAGE_DEV_MOUNT);
        if (!got.empty() && got[0].data.size() == sizeof(info)) {
            std::memcpy(&info, got[0].data.data(), sizeof(info));
        }
        return info;
    }

    vyrtest::TempRoot m_root;
    StorageEventRecorder m_events;
    ScriptedTools m_tools;
    ScriptedDisks m_disks;
    HeldSleep m_sleep;
};
}  // namespace

TEST_F(ScriptedMountTest, FatPartitionMountsByTheFatRowAndItsGbkLabelArrivesInUtf8) {
    ASSERT_TRUE(m_events.ok);
    m_disks.Add("sda1", "vfat", "\xb2\xe2\xca\xd4");  // GBK for two Han characters
    EXPECT_EQ(1, theStorageManagerService.MountUsbDevices(nullptr));
    Calls want = {{"mount", "-w", "-o", "rw,utf8,umask=000,fmask=000,dmask=000,nosuid,nodev", "--",
                   "/dev/sda1", mountPoint("sda1")}};
    EXPECT_EQ(want, m_tools.Calls());
    SStorageHotPlugInfo info = mountRecord();
    EXPECT_STREQ("\xe6\xb5\x8b\xe8\xaf\x95", reinterpret_cast<char*>(info.label));
    EXPECT_EQ(6, info.u16LabelLen);
    EXPECT_EQ(mountPoint("sda1"), reinterpret_cast<char*>(info.mountPoint));
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_DEV_MOUNT_END));
    std::vector<unsigned int> codes = m_events.Codes();
    EXPECT_EQ((std::vector<unsigned int>{VYR_TV_EVT_STORAGE_DEV_MOUNT, VYR_TV_EVT_STORAGE_CONNECT_STATE,
                                         VYR_TV_EVT_STORAGE_DEV_MOUNT_END}),
              codes);
    EXPECT_EQ(63000u, m_events.Of(VYR_TV_EVT_STORAGE_CONNECT_STATE)[0].data.size());
    int32_t mounted = 0;
    std::memcpy(&mounted, m_events.Of(VYR_TV_EVT_STORAGE_DEV_MOUNT_END)[0].data.data(), 4);
    EXPECT_EQ(1, mounted);
}

TEST_F(ScriptedMountTest, UnconvertibleFatLabelBecomesThePartitionName) {
    m_disks.Add("sdc1", "vfat", "\x81\x20");
    EXPECT_EQ(1, theStorageManagerService.MountUsbDevices(nullptr));
    SStorageHotPlugInfo info = mountRecord();
    EXPECT_STREQ("sdc1", reinterpret_cast<char*>(info.label));
    EXPECT_EQ(4, info.u16LabelLen);
}

TEST_F(ScriptedMountTest, ExfatIsSkippedAndTheEmptyPassIsProbedTwice) {
    m_disks.Add("sda1", "exfat", "X");
    EXPECT_EQ(0, theStorageManagerService.MountUsbDevices(nullptr));
    EXPECT_TRUE(m_tools.Calls().empty());
    EXPECT_EQ((std::vector<uint64_t>{5000}), m_sleep.WaitsMs());
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_DEV_MOUNT_END));
    EXPECT_TRUE(m_events.Of(VYR_TV_EVT_STORAGE_CONNECT_STATE).empty());  // nothing mounted: no connect state
}

TEST_F(ScriptedMountTest, ExtPartitionIsRepairedOnceAndItsFolderRemovedWhenStillFailing) {
    m_disks.Add("sdb1", "ext4", "");
    m_tools.Answer("mount", {32});
    EXPECT_EQ(0, theStorageManagerService.MountUsbDevices(nullptr));
    std::vector<std::string> mount = {
        "mount", "-t", "ext4", "-w", "-o", "nosuid,nodev", "--", "/dev/sdb1", mountPoint("sdb1")};
    std::vector<std::string> repair = {"e2fsck", "-f", "-p", "-v", "--", "/dev/sdb1"};
    Calls onePass = {mount, repair, mount};
    Calls want = onePass;
    want.insert(want.end(), onePass.begin(), onePass.end());  // the second probe after 5 s
    EXPECT_EQ(want, m_tools.Calls());
    EXPECT_FALSE(exists(mountPoint("sdb1")));
}

TEST_F(ScriptedMountTest, ExtPartitionMountsAfterTheRepair) {
    m_disks.Add("sdb1", "ext3", "");
    m_tools.Answer("mount", {32, 0});
    EXPECT_EQ(1, theStorageManagerService.MountUsbDevices(nullptr));
    Calls want = {{"mount", "-t", "ext3", "-w", "-o", "nosuid,nodev", "--", "/dev/sdb1", mountPoint("sdb1")},
                  {"e2fsck", "-f", "-p", "-v", "--", "/dev/sdb1"},
                  {"mount", "-t", "ext3", "-w", "-o", "nosuid,nodev", "--", "/dev/sdb1", mountPoint("sdb1")}};
    EXPECT_EQ(want, m_tools.Calls());
    EXPECT_TRUE(exists(mountPoint("sdb1")));
}

TEST_F(ScriptedMountTest, NtfsIsNotRepairedAndUnknownTypesUseThePlainMount) {
    m_disks.Add("sda1", "ntfs", "");
    m_disks.Add("sda2", "xfs", "");
    m_tools.Answer("ntfs-3g", {1});
    EXPECT_EQ(1, theStorageManagerService.MountUsbDevices(nullptr));
    Calls want = {{"ntfs-3g", "-o", "rw,nls=utf8,umask=000,fmask=000,dmask=000,nosuid,nodev", "/dev/sda1",
                   mountPoint("sda1")},
                  {"mount", "-w", "-o", "nosuid,nodev", "--", "/dev/sda2", mountPoint("sda2")}};
    EXPECT_EQ(want, m_tools.Calls());
    EXPECT_FALSE(exists(mountPoint("sda1")));
}

TEST_F(ScriptedMountTest, ClientMountRequestEndsWithTheEndEventOnly) {
    m_disks.Add("sda1", "vfat", "STICK");
    EXPECT_EQ(1, theStorageManagerService.MountUsbDevices("sda"));
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_DEV_MOUNT_END));
    EXPECT_EQ((std::vector<unsigned int>{VYR_TV_EVT_STORAGE_DEV_MOUNT, VYR_TV_EVT_STORAGE_DEV_MOUNT_END}),
              m_events.Codes());
}

TEST_F(ScriptedMountTest, AFailingUmountIsTriedOnceMoreAfterTwoSeconds) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root for the mount the pass lets go";
    }
    ASSERT_TRUE(m_events.ok);
    std::string point = mountPoint("sdz1");
    ASSERT_EQ(0, vyrhost::makeDirs(point));
    // A pulled stick: the mount table still holds it, no probe lists it.
    ASSERT_EQ(0, mount("/dev/sdz1", point.c_str(), "tmpfs", 0, "size=64k")) << strerror(errno);
    Calls umount = {{"umount", "-fl", "--", point}, {"umount", "-fl", "--", point}};

    m_tools.Answer("umount", {1, 0});
    EXPECT_EQ(1, theStorageManagerService.UnmountUsbDevices(nullptr));
    EXPECT_EQ(umount, m_tools.CallsOf("umount"));
    EXPECT_EQ((std::vector<uint64_t>{2000}), m_sleep.WaitsMs());
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_DEV_UMOUNT_END));
    EXPECT_EQ(1u, m_events.Of(VYR_TV_EVT_STORAGE_DEV_UMOUNT).size());

    // Failing twice: not counted, the mount point kept, and the pass probes once more after 5 s.
    m_tools.Answer("umount", {1});
    m_events.Clear();
    EXPECT_EQ(0, theStorageManagerService.UnmountUsbDevices(nullptr));
    Calls all = umount;
    for (int pass = 0; pass < 2; ++pass) {
        all.insert(all.end(), umount.begin(), umount.end());
    }
    EXPECT_EQ(all, m_tools.CallsOf("umount"));
    EXPECT_EQ((std::vector<uint64_t>{2000, 2000, 2000, 5000, 2000, 2000}), m_sleep.WaitsMs());
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_DEV_UMOUNT_END));
    EXPECT_TRUE(m_events.Of(VYR_TV_EVT_STORAGE_DEV_UMOUNT).empty());
    EXPECT_TRUE(exists(point));
    umount2(point.c_str(), MNT_DETACH);
}
