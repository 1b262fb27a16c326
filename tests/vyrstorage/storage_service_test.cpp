// The service core in this process: start-up, the worker's dispatch, the
// queue bound and the state it keeps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FeedUeventSource.h"
#include "KadroApp.h"
#include "SignalNo.h"
#include "StorageEventRecorder.h"
#include "StorageManagerService.h"
#include "StorageStartupTrace.h"
#include "StorageSystemInit.h"
#include "StorageTestHooks.h"
#include "vyrtest/temp_root.h"

namespace {
// Names of the test's own making, so that no disk of the host can match.
constexpr const char* kPattern = "^vyrt[a-z][0-9]*$";

CKadroMsg recordMsg(int signal, unsigned char first) {
    CKadroMsg msg(signal);
    auto* rec = static_cast<StorageManagerAction_t*>(calloc(1, sizeof(StorageManagerAction_t)));
    rec->buf1[0] = first;
    msg.SetSignalPtr(rec, sizeof(*rec));
    return msg;
}

class StorageServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("VYR_STORAGE_DEVICE_PATTERN", kPattern, 1);
        m_feed = InstallUeventFeed();
    }
    void StartService() {
        StorageSystemInit();
        m_started = true;
    }
    // Every message posted before it has been handled once this returns.
    bool Drain(size_t volumesSeen) {
        CKadroMsg marker(SIG_ID_STORAGE_GET_VOLUMES);
        return theStorageManagerService.SendCmd(&marker) == DONE &&
               m_events.WaitFor(VYR_TV_EVT_STORAGE_GET_STORAGE_VOLUMES, volumesSeen);
    }

    vyrtest::TempRoot m_root;
    StorageEventRecorder m_events;
    std::shared_ptr<UeventFeed> m_feed;
    bool m_started = false;
};
}  // namespace

TEST_F(StorageServiceTest, StartUpRemovesStaleMountFoldersAndKeepsMountedOnes) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to mount a file system on a mount-point folder";
    }
    std::string stale = m_root.mkdir("/mnt/pvr/shared/vyrtb1");
    std::string used = m_root.mkdir("/mnt/pvr/shared/vyrtb2");
    std::string other = m_root.mkdir("/mnt/pvr/shared/notes");
    ASSERT_EQ(0, mount("vyrtest", used.c_str(), "tmpfs", 0, "size=64k")) << strerror(errno);
    StartService();
    struct stat st;
    EXPECT_NE(0, stat(stale.c_str(), &st));
    EXPECT_EQ(0, stat(used.c_str(), &st));
    EXPECT_EQ(0, stat(other.c_str(), &st));  // not a device name
    umount2(used.c_str(), MNT_DETACH);
}

TEST_F(StorageServiceTest, StartUpRunsItsStepsInOrder) {
    StartService();
    CTimeTrace& tt = StorageStartupTimeTrace();
    EXPECT_EQ("mshell.Init()", tt.Point(1));
    EXPECT_EQ("TimeOutServer::instance().StartThread()", tt.Point(5));
    EXPECT_EQ("theStorageManagerService.Init()", tt.Point(6));
    EXPECT_EQ("storage_svr", mshell.Name());
    EXPECT_GT(theStorageManagerService.GetQueueHandle(), 0);
}

TEST_F(StorageServiceTest, VolumesBeforeAnyPassAreEmpty) {
    ASSERT_TRUE(m_events.ok);
    StartService();
    ASSERT_TRUE(Drain(1));
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_GET_DEV_TABLE));
    EXPECT_EQ("", m_events.Of(VYR_TV_EVT_STORAGE_GET_STORAGE_VOLUMES)[0].data);
    EXPECT_EQ("", m_events.Of(VYR_TV_EVT_STORAGE_GET_DEV_TABLE)[0].data);
}

TEST_F(StorageServiceTest, UnhandledSignalsArePayloadsFreedAndHddStateFollowsItsCommands) {
    StartService();
    for (int signal : {577, 578, 600, 700}) {
        CKadroMsg msg = recordMsg(signal, 1);
        ASSERT_EQ(DONE, theStorageManagerService.SendCmd(&msg));
    }
    CKadroMsg keep = recordMsg(SIG_ID_STORAGE_SHUTDOWN, 0);
    ASSERT_EQ(DONE, theStorageManagerService.SendCmd(&keep));
    ASSERT_TRUE(Drain(1));
    EXPECT_EQ(HddUnknown, theStorageManagerService.GetHddState());
    CKadroMsg off = recordMsg(SIG_ID_STORAGE_SHUTDOWN, 1);
    ASSERT_EQ(DONE, theStorageManagerService.SendCmd(&off));
    ASSERT_TRUE(Drain(2));
    EXPECT_EQ(HddOff, theStorageManagerService.GetHddState());
    CKadroMsg start = recordMsg(SIG_ID_STORAGE_START_HDD, 0);
    ASSERT_EQ(DONE, theStorageManagerService.SendCmd(&start));
    ASSERT_TRUE(Drain(3));
    EXPECT_EQ(HddRunning, theStorageManagerService.GetHddState());
}

TEST_F(StorageServiceTest, QueueHoldsTenCommandsWhileTheWorkerIsBusy) {
    ASSERT_TRUE(m_events.ok);
    HeldSleep sleep;
    sleep.Hold();
    StartService();
    // A plug-in signal with no disk: the pass waits its 5 s before probing again.
    m_feed->Feed(Uevent("add", "/devices/usb1/1-1/1-1:1.0/host0/block/vyrta", "disk"));
    ASSERT_TRUE(sleep.WaitForSleep(1));
    for (int i = 0; i < 10; ++i) {
        CKadroMsg msg(SIG_ID_STORAGE_GET_VOLUMES);
        EXPECT_EQ(DONE, theStorageManagerService.SendClientCmd(&msg)) << i;
    }
    CKadroMsg refused = recordMsg(SIG_ID_STORAGE_GET_VOLUMES, 0);
    EXPECT_EQ(KADRO_ERR_QUEUE_FULL, theStorageManagerService.SendClientCmd(&refused));
    EXPECT_EQ(nullptr, refused.GetSignalPtr());
    EXPECT_TRUE(m_events.Of(VYR_TV_EVT_STORAGE_GET_STORAGE_VOLUMES).empty());
    sleep.Release();
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_GET_STORAGE_VOLUMES, 10));
    ASSERT_TRUE(Drain(11));
    EXPECT_EQ(11u, m_events.Of(VYR_TV_EVT_STORAGE_GET_STORAGE_VOLUMES).size());
    EXPECT_EQ(1u, m_events.Of(VYR_TV_EVT_STORAGE_DEV_MOUNT_END).size());
}

TEST_F(StorageServiceTest, PvrStateAndMountPath) {
    EXPECT_FALSE(theStorageManagerService.GetPvrDevState());
    EXPECT_EQ("", theStorageManagerService.GetPvrMountPath());
    theStorageManagerService.SetPvrMountPath("/mnt/pvr/shared/sdb1");
    theStorageManagerService.SetPvrDevState(true);
    EXPECT_TRUE(theStorageManagerService.GetPvrDevState());
    EXPECT_EQ("/mnt/pvr/shared/sdb1", theStorageManagerService.GetPvrMountPath());
}

// A pass holds the worker for seconds (here: one 5 s wait when it mounts
// nothing), so the waits the sleep seam records count the passes run.
TEST_F(StorageServiceTest, MountsAndUnmountsOfUnknownNamesAreAnsweredAtOnceWithoutAPass) {
    ASSERT_TRUE(m_events.ok);
    HeldSleep sleep;
    ScriptedTools tools;
    StartService();
    const char* names[] = {"",         "sda", "vyrta", "vyrta1", "vyrtb9", "/dev/vyrtc",
                           "../vyrta", "x",   "vyrt",  "sdz1",   "nosuch"};
    static_assert(sizeof(names) / sizeof(names[0]) == 11, "eleven requests");
    for (const char* name : names) {
        CKadroMsg msg = recordMsg(SIG_ID_STORAGE_MOUNT, 0);
        std::snprintf(reinterpret_cast<char*>(static_cast<StorageManagerAction_t*>(msg.GetSignalPtr())->buf1),
                      100, "%s", name);
        EXPECT_EQ(DONE, theStorageManagerService.SendClientCmd(&msg)) << name;
        EXPECT_EQ(nullptr, msg.GetSignalPtr()) << name;
    }
    for (const char* name : {"", "vyrta1"}) {
        CKadroMsg msg = recordMsg(SIG_ID_STORAGE_UNMOUNT, 0);
        std::snprintf(reinterpret_cast<char*>(static_cast<StorageManagerAction_t*>(msg.GetSignalPtr())->buf1),
                      100, "%s", name);
        EXPECT_EQ(DONE, theStorageManagerService.SendClientCmd(&msg)) << name;
    }
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_DEV_MOUNT_END, 11));
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_DEV_UMOUNT_END, 2));
    for (const auto& e : m_events.Of(VYR_TV_EVT_STORAGE_DEV_MOUNT_END)) {
        EXPECT_EQ(std::string(4, '\0'), e.data);  // none mounted
    }
    CKadroMsg query(SIG_ID_STORAGE_GET_VOLUMES);
    ASSERT_EQ(DONE, theStorageManagerService.SendClientCmd(&query));
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_GET_STORAGE_VOLUMES));
    EXPECT_TRUE(sleep.WaitsMs().empty()) << "a pass ran";
    EXPECT_TRUE(tools.Calls().empty());
    EXPECT_EQ(11u, m_events.Of(VYR_TV_EVT_STORAGE_DEV_MOUNT_END).size());
}

TEST_F(StorageServiceTest, ClientMountsShareOneWaitingPassAndAClientWaitsForOnePassAtMost) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to mount the device the unmount names";
    }
    ASSERT_TRUE(m_events.ok);
    std::string mounted = m_root.mkdir("/mnt/pvr/shared/vyrtb1");
    ASSERT_EQ(0, mount("vyrtb1", mounted.c_str(), "tmpfs", 0, "size=64k")) << strerror(errno);
    ScriptedDisks disks;
    disks.Add("vyrta1", "exfat", "");  // listed, never mounted
    HeldSleep sleep;
    sleep.Hold();
    StartService();
    auto send = [](int signal, const char* name) {
        CKadroMsg msg = recordMsg(signal, 0);
        std::snprintf(reinterpret_cast<char*>(static_cast<StorageManagerAction_t*>(msg.GetSignalPtr())->buf1),
                      100, "%s", name);
        return theStorageManagerService.SendClientCmd(&msg);
    };
    ASSERT_EQ(DONE, send(SIG_ID_STORAGE_MOUNT, "vyrta1"));
    ASSERT_TRUE(sleep.WaitForSleep(1));  // the first pass runs
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(DONE, send(SIG_ID_STORAGE_MOUNT, i % 2 ? "vyrta" : "vyrta1")) << i;
    }
    // This client has its pass waiting: its unmount would be a second one.
    EXPECT_EQ(KADRO_ERR_QUEUE_FULL, send(SIG_ID_STORAGE_UNMOUNT, "vyrtb1"));
    CKadroMsg query(SIG_ID_STORAGE_GET_VOLUMES);
    ASSERT_EQ(DONE, theStorageManagerService.SendClientCmd(&query));
    sleep.Release();
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_GET_STORAGE_VOLUMES));
    // The running pass and the one all later mounts share, then the query.
    EXPECT_EQ(2u, sleep.WaitsMs().size());
    EXPECT_EQ(2u, m_events.Of(VYR_TV_EVT_STORAGE_DEV_MOUNT_END).size());
    EXPECT_TRUE(m_events.Of(VYR_TV_EVT_STORAGE_DEV_UMOUNT_END).empty());
    // With no pass of its own waiting, the client's unmount is taken.
    ASSERT_EQ(DONE, send(SIG_ID_STORAGE_UNMOUNT, "vyrtb1"));
    EXPECT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_DEV_UMOUNT_END));
    umount2(mounted.c_str(), MNT_DETACH);
}
