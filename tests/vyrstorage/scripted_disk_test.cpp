// Formatting, the volume queries and MTP/PTP devices with scripted tools,
// probe results and a fixture driver folder: busy and time-out answers
// without waiting, refusals of nodes outside the device table, and the
// MTP/PTP entries of the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cutils/properties.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "DevTable.h"
#include "FeedUeventSource.h"
#include "MountPass.h"
#include "SignalNo.h"
#include "StorageEventRecorder.h"
#include "StorageManagerService.h"
#include "StorageRequest.h"
#include "StorageSystemInit.h"
#include "StorageTestHooks.h"
#include "TimeOutTimer.h"
#include "vyrhost/unique_fd.h"
#include "JobThread.h"
#include "vyrtest/temp_root.h"

namespace {
using Calls = std::vector<std::vector<std::string>>;

class ScriptedDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("VYR_STORAGE_DEVICE_PATTERN", "^vyrt[a-z][0-9]*$", 1);
        setenv("VYR_STORAGE_DISK_PATTERN", "^vyrt[a-z]$", 1);
        setenv("VYR_STORAGE_MTP_DIR", m_root.path("/mptp").c_str(), 1);
        m_feed = InstallUeventFeed();
    }
    void StartService() {
        StorageSystemInit();
        ASSERT_TRUE(m_feed->WaitOpened());
    }
    SStorageFormatInfo FormatEvent(size_t i) {
        SStorageFormatInfo f = {};
        auto got = m_events.Of(VYR_TV_EVT_STORAGE_FORMAT);
        if (i < got.size() && got[i].data.size() == sizeof(f)) {
            std::memcpy(&f, got[i].data.data(), sizeof(f));
        }
        return f;
    }
    static std::string Name(const SStorageFormatInfo& f) { return reinterpret_cast<const char*>(f.devName); }
    // An MTP/PTP device in driver slot `slot`.
    void AddMtp(int slot, const std::string& id, const std::string& mounted) {
        std::string d = "/mptp/" + std::to_string(slot) + "/";
        m_root.write(d + "id", id + "\n");
        m_root.write(d + "name", "Phone Maker\n");
        m_root.write(d + "model", "Pocket 7\n");
        m_root.write(d + "mount", mounted + "\n");
    }

    vyrtest::TempRoot m_root;
    StorageEventRecorder m_events;
    ScriptedTools m_tools;
    ScriptedDisks m_disks;
    HeldSleep m_sleep;
    std::shared_ptr<UeventFeed> m_feed;
};
}  // namespace

TEST_F(ScriptedDiskTest, FormatJobIsBusyTimesOutOnTheTestClockAndThenGivesItsResult) {
    struct Case {
        const char* rec;
        unsigned int timeoutMs;
        Calls mkfs;
    } cases[] = {
        {"false", 15000, {{"mkfs", "-V", "-t", "vfat", "-F", "32", "/dev/vyrta"}}},
        {"true", 60000, {{"mkfs.ext4", "-T", "largefile", "/dev/vyrta"}}},
    };
    m_disks.Add("vyrta", "ext4", "");
    StartService();
    theStorageManagerService.GetDevTable();
    const TimeOutTimer& timer = theStorageManagerService.FormatJobState().Timer();
    size_t seen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rec);
        property_set("persist.pvr.rec.enable", c.rec);
        ScriptedTools tools;  // this round's runs only
        tools.Hold(c.mkfs[0][0]);
        ASSERT_TRUE(PostRequest(SIG_ID_STORAGE_FORMAT, "/dev/vyrta"));
        ASSERT_TRUE(tools.WaitHeld());
        EXPECT_EQ(c.timeoutMs, TimeOutServer::instance().PendingMs(&timer));

        ASSERT_TRUE(PostRequest(SIG_ID_STORAGE_FORMAT, "/dev/vyrtb"));
        ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_FORMAT, seen + 1));
        EXPECT_EQ(static_cast<uint32_t>(-2), FormatEvent(seen).result);
        EXPECT_EQ("/dev/vyrtb", Name(FormatEvent(seen)));

        ASSERT_TRUE(TimeOutServer::instance().FireNow(&timer));
        ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_FORMAT, seen + 2));
        EXPECT_EQ(static_cast<uint32_t>(-3), FormatEvent(seen + 1).result);
        EXPECT_EQ("/dev/vyrta", Name(FormatEvent(seen + 1)));

        tools.Release();
        ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_FORMAT, seen + 3));
        EXPECT_EQ(0u, FormatEvent(seen + 2).result);
        EXPECT_EQ("/dev/vyrta", Name(FormatEvent(seen + 2)));
        EXPECT_EQ(c.mkfs, tools.CallsOf(c.mkfs[0][0]));
        // Mounted again after the format.
        Calls runs = tools.Calls();
        ASSERT_FALSE(runs.empty());
        EXPECT_EQ("mount", runs.back()[0]);
        EXPECT_EQ("/dev/vyrta", runs.back()[runs.back().size() - 2]);
        seen += 3;
        ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_SET_ALL_PARTITION, seen / 3));
        // The job released its state: no pending time-out.
        EXPECT_EQ(0u, TimeOutServer::instance().PendingMs(&timer));
    }
    // A stale time-out (the timer already stopped) raises nothing.
    CKadroMsg late(SIG_ID_STORAGE_FORMAT_TIMEOUT);
    late.SetTimerStamp(&timer, 1);
    ASSERT_EQ(DONE, theStorageManagerService.SendCmd(&late));
    ASSERT_TRUE(PostRequest(SIG_ID_STORAGE_GET_VOLUMES));
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_GET_DEV_TABLE));
    EXPECT_EQ(seen, m_events.Of(VYR_TV_EVT_STORAGE_FORMAT).size());
}

TEST_F(ScriptedDiskTest, NoPassMountsTheDeviceWhileItIsFormattedAndTheFormatRemountsIt) {
    m_disks.Add("vyrta", "ext4", "");
    StartService();
    theStorageManagerService.GetDevTable();
    property_set("persist.pvr.rec.enable", "false");
    m_tools.Hold("mkfs");
    ASSERT_TRUE(PostRequest(SIG_ID_STORAGE_FORMAT, "/dev/vyrta"));
    ASSERT_TRUE(m_tools.WaitHeld());
    // A client's mount of the device and a stick plugged in meanwhile: both passes run.
    ASSERT_TRUE(PostRequest(SIG_ID_STORAGE_MOUNT, "/dev/vyrta"));
    ASSERT_TRUE(PostRequest(SIG_ID_STORAGE_PLUG_IN));
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_DEV_MOUNT_END, 2));
    EXPECT_TRUE(m_tools.CallsOf("mount").empty());

    m_tools.Release();
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_FORMAT));
    EXPECT_EQ(0u, FormatEvent(0).result);
    Calls mounts = m_tools.CallsOf("mount");
    ASSERT_EQ(1u, mounts.size());
    EXPECT_EQ("/dev/vyrta", mounts[0][mounts[0].size() - 2]);
}

TEST_F(ScriptedDiskTest, AFormatWhoseThreadCannotStartFailsAndLeavesTheJobFree) {
    m_disks.Add("vyrta", "ext4", "");
    StartService();
    theStorageManagerService.GetDevTable();
    storage::SetJobThreadFailure(EAGAIN);
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(PostRequest(SIG_ID_STORAGE_FORMAT, "/dev/vyrta"));
        ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_FORMAT, i + 1));
        EXPECT_EQ(static_cast<uint32_t>(-1), FormatEvent(i).result) << i;  // failed, not busy
    }
    storage::SetJobThreadFailure(0);
    EXPECT_EQ("", theStorageManagerService.FormatJobState().Device());
    EXPECT_TRUE(m_tools.Calls().empty());
}

TEST_F(ScriptedDiskTest, MarkingWithFormatWhileAJobRunsIsBusyAndFormatsNothing) {
    m_disks.Add("vyrta", "ext4", "");
    StartService();
    theStorageManagerService.GetDevTable();
    m_tools.Hold("mkfs");
    ASSERT_TRUE(PostRequest(SIG_ID_STORAGE_FORMAT, "/dev/vyrta"));
    ASSERT_TRUE(m_tools.WaitHeld());
    ASSERT_TRUE(PostRequest(SIG_ID_STORAGE_PVR_MARK_DEV, "/dev/vyrta", 0, true));
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_PVR_MARK));
    ASSERT_EQ(1u, m_events.Of(VYR_TV_EVT_STORAGE_FORMAT).size());
    EXPECT_EQ(static_cast<uint32_t>(-2), FormatEvent(0).result);
    EXPECT_EQ("/dev/vyrta", Name(FormatEvent(0)));
    SStorageMarkPvrInfo mark = {};
    std::memcpy(&mark, m_events.Of(VYR_TV_EVT_STORAGE_PVR_MARK)[0].data.data(), sizeof(mark));
    EXPECT_EQ(PVR_FORMAT_UNUSABLE, mark.pvr_flag);  // checked as it is: nothing mounted
    m_tools.Release();
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_FORMAT, 2));
    EXPECT_EQ(0u, FormatEvent(1).result);
    EXPECT_EQ(1u, m_tools.CallsOf("mkfs").size());  // one format only
}

TEST_F(ScriptedDiskTest, FailedFormatCommandAnswersFiveAndMinusOneAndRemountsTheDevice) {
    m_disks.Add("vyrta1", "ext4", "");
    m_tools.Answer("mkfs", {1});
    theStorageManagerService.GetDevTable();
    EXPECT_TRUE(theStorageManagerService.Format("/dev/vyrta1"));
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_FORMAT));
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_SET_ALL_PARTITION));
    EXPECT_EQ(static_cast<uint32_t>(-1), FormatEvent(0).result);
    auto set = m_events.Of(VYR_TV_EVT_STORAGE_SET_ALL_PARTITION);
    ASSERT_EQ(1u, set.size());
    EXPECT_EQ(std::string("\x05/dev/vyrta1\0", 13), set[0].data);
    Calls runs = m_tools.Calls();
    ASSERT_EQ(2u, runs.size());
    EXPECT_EQ("mkfs", runs[0][0]);
    EXPECT_EQ((std::vector<std::string>{"mount", "-t", "ext4", "-w", "-o", "nosuid,nodev", "--",
                                        "/dev/vyrta1", m_root.path("/mnt/pvr/shared/vyrta1")}),
              runs[1]);
    // Set-all-partitions order: the format record follows the partition record.
    std::vector<unsigned int> codes = m_events.Codes();
    auto setAt = std::find(codes.begin(), codes.end(), VYR_TV_EVT_STORAGE_SET_ALL_PARTITION);
    auto formatAt = std::find(codes.begin(), codes.end(), VYR_TV_EVT_STORAGE_FORMAT);
    EXPECT_LT(setAt - codes.begin(), formatAt - codes.begin());
}

TEST_F(ScriptedDiskTest, RequestsForNodesOutsideTheTableRunAndOpenNothing) {
    m_disks.Add("vyrta", "ext4", "");
    theStorageManagerService.GetDevTable();
    // A file the requests name: any open of it would show on the watch.
    std::string decoy = m_root.write("/decoy", "x");
    vyrhost::UniqueFd watch(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    ASSERT_TRUE(watch);
    ASSERT_GE(inotify_add_watch(watch.get(), decoy.c_str(), IN_OPEN | IN_ACCESS), 0);
    const std::string names[] = {"/dev/vyrtz", "/dev/sd../x", "/dev/vyrta/../vyrta", decoy, "/dev/null"};
    for (const std::string& n : names) {
        SCOPED_TRACE(n);
        m_events.Clear();
        EXPECT_TRUE(theStorageManagerService.Format(n.c_str()));
        EXPECT_FALSE(theStorageManagerService.SetAllPartitions(
            reinterpret_cast<const unsigned char*>(n.c_str()), static_cast<int>(n.size())));
        theStorageManagerService.GetDevSize(n.c_str(), static_cast<int>(n.size()));
        theStorageManagerService.GetDevUsedSize(n.c_str(), static_cast<int>(n.size()));
        theStorageManagerService.GetDevInfo(n.c_str(), static_cast<int>(n.size()));
        EXPECT_TRUE(theStorageManagerService.MarkPvrDev(n, true));
        std::string withNul = n + std::string(1, '\0');
        for (unsigned int code : {VYR_TV_EVT_STORAGE_SET_ALL_PARTITION, VYR_TV_EVT_STORAGE_HDD_GET_SIZE,
                                  VYR_TV_EVT_STORAGE_HDD_GET_PARTITION_USE, VYR_TV_EVT_STORAGE_GET_DEV_INFO,
                                  VYR_TV_EVT_STORAGE_PVR_MARK}) {
            ASSERT_TRUE(m_events.WaitFor(code)) << std::hex << code;
        }
        ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_FORMAT, 2));
        EXPECT_EQ(static_cast<uint32_t>(-1), FormatEvent(0).result);
        EXPECT_EQ(std::string(1, '\x05') + withNul,
                  m_events.Of(VYR_TV_EVT_STORAGE_SET_ALL_PARTITION)[0].data);
        EXPECT_EQ(std::string(4, '\0') + withNul, m_events.Of(VYR_TV_EVT_STORAGE_HDD_GET_SIZE)[0].data);
        EXPECT_EQ(std::string(4, '\0') + withNul,
                  m_events.Of(VYR_TV_EVT_STORAGE_HDD_GET_PARTITION_USE)[0].data);
        EXPECT_EQ(std::string(1, '\x01'), m_events.Of(VYR_TV_EVT_STORAGE_GET_DEV_INFO)[0].data);
        // Marking with formatting refused the format step too.
        EXPECT_EQ(static_cast<uint32_t>(-1), FormatEvent(1).result);
    }
    EXPECT_TRUE(m_tools.Calls().empty());
    char buf[4096];
    EXPECT_LT(read(watch.get(), buf, sizeof(buf)), 0);  // no open, no read of the named file
}

TEST_F(ScriptedDiskTest, DiskWithoutSerialNumberAndUnknownUuidOrMountPoint) {
    m_disks.Add("vyrta", "", "", "");
    m_disks.Add("vyrta1", "ext4", "", "1111-2222");
    theStorageManagerService.GetDevTable();
    theStorageManagerService.GetDevInfo("/dev/vyrta", 10);
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_GET_DEV_INFO));
    EXPECT_EQ(std::string(1, '\x01'), m_events.Of(VYR_TV_EVT_STORAGE_GET_DEV_INFO).at(0).data);
    theStorageManagerService.GetAllocatableBytes("9999-0000");
    theStorageManagerService.GetAllocatableBytes("");
    theStorageManagerService.GetUuidForPath(m_root.path("/mnt/pvr/shared/vyrta1"));  // not mounted
    theStorageManagerService.GetUuidForPath("");
    // A known UUID that is not mounted: all its size is free, none.
    theStorageManagerService.GetAllocatableBytes("1111-2222");
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_GET_ALLOCATE_BYTES));
    // Events arrive in order: a marker after the queries shows nothing more came.
    theStorageManagerService.GetStorageVolumes();
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_GET_DEV_TABLE));
    EXPECT_EQ(1u, m_events.Of(VYR_TV_EVT_STORAGE_GET_ALLOCATE_BYTES).size());
    EXPECT_EQ(std::string(4, '\0'), m_events.Of(VYR_TV_EVT_STORAGE_GET_ALLOCATE_BYTES)[0].data);
    EXPECT_TRUE(m_events.Of(VYR_TV_EVT_STORAGE_GET_UUID_FOR_PATH).empty());
}

TEST_F(ScriptedDiskTest, MtpDeviceIsMountedAndListedWithItsSlotBlock) {
    m_root.write("/mptp/devices", "VEN_0E8D_PTP 3\n");
    AddMtp(3, "VEN_0E8D_PTP", "0");
    AddMtp(5, "VEN_OTHER", "1");       // mounted already
    AddMtp(6, "-oremount,exec", "0");  // no driver id: would read as a mount option
    EXPECT_EQ(1, storage::MountMtpDevices());
    EXPECT_EQ((Calls{{"mount", "-t", "mptpfs", "-o", "nosuid,nodev", "--", "VEN_0E8D_PTP",
                      m_root.path("/mnt/pvr/shared/VEN_0E8D_PTP")}}),
              m_tools.Calls());
    EXPECT_EQ(3, storage::GetMtpDeviceNr("VEN_0E8D_PTP"));
    EXPECT_EQ(5, storage::GetMtpDeviceNr("VEN_OTHER"));
    EXPECT_EQ(-1, storage::GetMtpDeviceNr("VEN_NONE"));
    EXPECT_EQ(-1, storage::GetMtpDeviceNr("/dev/vyrta"));

    theStorageManagerService.GetDevTable();
    SConnectedDevice recs[32];
    ASSERT_EQ(1, theStorageManagerService.CopyConnectedDevices(recs, 32));
    EXPECT_STREQ("VEN_0E8D_PTP", recs[0].devName);
    EXPECT_EQ(AS_HD_DISK_TYPE_PTP, recs[0].devConnectionType);
    EXPECT_STREQ("Phone Maker", recs[0].devVendor);
    EXPECT_STREQ("Pocket 7", recs[0].devModel);
    EXPECT_STREQ("VEN_0E8D_PTP", recs[0].devSerialNr);
    const std::string id = "VEN_0E8D_PTP";
    uint32_t crc = storage::crc32_be(0, reinterpret_cast<const unsigned char*>(id.data()), id.size());
    EXPECT_EQ(crc, recs[0].devId);
    EXPECT_EQ(0u, recs[0].devSize);  // not mounted here: no size, and no node is opened

    theStorageManagerService.GetDevInfo(id.c_str(), static_cast<int>(id.size()));
    theStorageManagerService.GetDevInfo("VEN_OTHER", 9);  // in a slot, but not in the table
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_GET_DEV_INFO, 2));
    auto info = m_events.Of(VYR_TV_EVT_STORAGE_GET_DEV_INFO);
    ASSERT_EQ(2u, info.size());
    const unsigned char be[4] = {static_cast<unsigned char>(crc >> 24), static_cast<unsigned char>(crc >> 16),
                                 static_cast<unsigned char>(crc >> 8), static_cast<unsigned char>(crc)};
    std::string want = std::string(1, '\0') + std::string("\x00\x08\x00\x0c", 4) + "Phone Maker" + '\0' +
                       std::string("\x00\x09\x00\x09", 4) + "Pocket 7" + '\0' +
                       std::string("\x00\x0a\x00\x0d", 4) + id + '\0' + std::string("\x00\x0b\x00\x04", 4) +
                       std::string(reinterpret_cast<const char*>(be), 4);
    EXPECT_EQ(want, info[0].data);
    EXPECT_EQ(std::string(1, '\x01'), info[1].data);
}
