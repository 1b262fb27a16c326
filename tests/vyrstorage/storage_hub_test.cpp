// The command hub on parcels, in this process: which codes are served, what
// each reply holds, the string and size limits, and queued commands answered
// before they run.
#include <gtest/gtest.h>

#include <binder/Parcel.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <cutils/properties.h>
#include <functional>

#include "FeedUeventSource.h"
#include "SignalNo.h"
#include "StorageEventRecorder.h"
#include "StorageManagerService.h"
#include "StorageModuleCmd.h"
#include "StorageModuleHub.h"
#include "StorageSystemInit.h"
#include "StorageTestHooks.h"
#include "vyrtest/temp_root.h"

using android::Parcel;

namespace {
class StorageHubTest : public ::testing::Test {
protected:
    void SetUp() override { m_feed = InstallUeventFeed(); }
    void Start() {
        StorageSystemInit();
        ASSERT_TRUE(m_feed->WaitOpened());
    }
    // Runs one command; the reply comes back positioned at its start.
    int Invoke(int code, const std::function<void(Parcel&)>& args, Parcel* reply, size_t* readTo = nullptr) {
        Parcel request;
        request.writeInt32(code);
        if (args) {
            args(request);
        }
        request.setDataPosition(0);
        int rc = m_hub.invoke(request, reply);
        if (readTo != nullptr) {
            *readTo = request.dataPosition();
        }
        reply->setDataPosition(0);
        return rc;
    }
    bool BoolReply(int code, const std::function<void(Parcel&)>& args) {
        Parcel reply;
        Invoke(code, args, &reply);
        EXPECT_EQ(4u, reply.dataSize()) << std::hex << code;
        return reply.readBool();
    }
    static std::function<void(Parcel&)> Str(const std::string& s) {
        return [s](Parcel& p) { p.writeCString(s.c_str()); };
    }
    std::string Property(const char* key) {
        char value[PROPERTY_VALUE_MAX];
        property_get(key, value, "");
        return value;
    }

    vyrtest::TempRoot m_root;
    StorageEventRecorder m_events;
    HeldSleep m_sleep;
    std::shared_ptr<UeventFeed> m_feed;
    StorageModuleHub m_hub;
};
}  // namespace

TEST_F(StorageHubTest, CodesOutsideTheServedRangeLeaveTheReplyEmpty) {
    Parcel reply;
    EXPECT_EQ(-1, Invoke(0x2001, nullptr, &reply));
    EXPECT_EQ(0u, reply.dataSize());
    for (int code : {0x1001, 0x1002, 0x1004, 0x1007, 0x1008, 0x103C, 0x1fff}) {
        Parcel r;
        EXPECT_EQ(0, Invoke(code, Str("x"), &r)) << std::hex << code;
        EXPECT_EQ(0u, r.dataSize()) << std::hex << code;
    }
}

TEST_F(StorageHubTest, FixedAnswersReadNoArgument) {
    for (int code : {0x100C, 0x1013, 0x1014, 0x1016, 0x1017, 0x1018, 0x1019, 0x101A}) {
        Parcel reply;
        size_t readTo = 0;
        EXPECT_EQ(0, Invoke(code, Str("/mnt/pvr/shared/sda1"), &reply, &readTo));
        EXPECT_EQ(4u, readTo) << std::hex << code;  // only the code was read
        EXPECT_EQ(4u, reply.dataSize());
        EXPECT_FALSE(reply.readBool());
    }
}

TEST_F(StorageHubTest, QueuedStringsFitTheRecordOrAreRefused) {
    Start();
    EXPECT_TRUE(BoolReply(STORAGE_DEV_MOUNT, Str(std::string(199, 'a'))));  // runs on into buf2
    EXPECT_FALSE(BoolReply(STORAGE_DEV_MOUNT, Str(std::string(200, 'a'))));
    EXPECT_FALSE(BoolReply(STORAGE_DEV_UMOUNT, nullptr));  // no string at all
    EXPECT_FALSE(BoolReply(STORAGE_DEV_UMOUNT, [](Parcel& p) { p.writeInt32(0x41414141); }));  // unterminated
    EXPECT_TRUE(BoolReply(STORAGE_GET_STORAGE_VOLUMES, nullptr));
    EXPECT_TRUE(BoolReply(STORAGE_START_HDD, nullptr));
    EXPECT_TRUE(BoolReply(STORAGE_SHUTDOWN, [](Parcel& p) { p.writeChar(1); }));
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_GET_STORAGE_VOLUMES));
    CKadroMsg marker(SIG_ID_STORAGE_GET_VOLUMES);
    ASSERT_EQ(DONE, theStorageManagerService.SendCmd(&marker));
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_GET_STORAGE_VOLUMES, 2));
    EXPECT_EQ(HddOff, theStorageManagerService.GetHddState());
    // Two mount passes and no unmount pass ran.
    EXPECT_EQ(1u, m_events.Of(VYR_TV_EVT_STORAGE_DEV_MOUNT_END).size());
    EXPECT_TRUE(m_events.Of(VYR_TV_EVT_STORAGE_DEV_UMOUNT_END).empty());
}

TEST_F(StorageHubTest, FileCommandsBuildTheirBuffersWithinTheirLimits) {
    const std::string dir = m_root.mkdir("/mnt/pvr/shared/usb1");
    auto pair = [](const std::string& a, const std::string& b) {
        return [a, b](Parcel& p) {
            p.writeCString(a.c_str());
            p.writeCString(b.c_str());
            p.writeBool(false);
        };
    };
    // 1 + 509 + 2 bytes fill the 512-byte buffer exactly; one more is refused unread.
    std::string src = dir + "/" + std::string(249 - dir.size(), 's');
    std::string dst = dir + "/" + std::string(509 - 250 - dir.size() - 1, 'd');
    ASSERT_EQ(509u, src.size() + dst.size());
    m_root.write("/mnt/pvr/shared/usb1/" + src.substr(dir.size() + 1), "x");
    EXPECT_TRUE(BoolReply(STORAGE_RENAME_FILE, pair(src, dst)));
    EXPECT_FALSE(BoolReply(STROAGE_VYR_MOVE, pair(dst, dst + "e")));
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_RENAME_FILE));
    EXPECT_TRUE(m_events.Of(VYR_TV_EVT_STORAGE_MOVE_FILE).empty());

    auto write = [](const std::string& path, int32_t size, const std::string& data) {
        return [=](Parcel& p) {
            p.writeCString(path.c_str());
            p.writeInt32(size);
            p.write(data.data(), data.size());
        };
    };
    EXPECT_TRUE(BoolReply(STORAGE_WRITE_FILE, write(dir + "/w", 3, "abc")));
    EXPECT_EQ("abc", m_root.read("/mnt/pvr/shared/usb1/w"));
    EXPECT_FALSE(BoolReply(STORAGE_WRITE_FILE, write(dir + "/w", -1, "")));
    EXPECT_FALSE(BoolReply(STORAGE_WRITE_FILE, write(dir + "/w", 64, "short")));
    EXPECT_EQ("abc", m_root.read("/mnt/pvr/shared/usb1/w"));
    EXPECT_TRUE(BoolReply(STORAGE_DELETE_FILE, [&](Parcel& p) {
        p.writeCString((dir + "/w").c_str());
        p.writeInt32(40);
    }));
    EXPECT_FALSE(m_root.exists("/mnt/pvr/shared/usb1/w"));

    // A read at the end of the file: 0, 0 and an empty block.
    Parcel opened;
    Invoke(
        STROAGE_VYR_OPEN,
        [&](Parcel& p) {
            p.writeCString((dir + "/empty").c_str());
            p.writeInt32(O_RDWR | O_CREAT);
            p.writeInt32(0644);
        },
        &opened);
    int fd = opened.readInt32();
    ASSERT_GE(fd, 0);
    Parcel read;
    Invoke(
        STROAGE_VYR_READ,
        [fd](Parcel& p) {
            p.writeInt32(fd);
            p.writeInt32(16);
        },
        &read);
    EXPECT_EQ(8u, read.dataSize());
    EXPECT_EQ(0, read.readInt32());
    EXPECT_EQ(0, read.readInt32());
    Parcel closed;
    Invoke(
        STROAGE_VYR_CLOSE, [fd](Parcel& p) { p.writeInt32(fd); }, &closed);
    EXPECT_EQ(0, closed.readInt32());
    Parcel again;
    Invoke(
        STROAGE_VYR_CLOSE, [fd](Parcel& p) { p.writeInt32(fd); }, &again);
    EXPECT_EQ(-1, again.readInt32());
    EXPECT_EQ(EBADF, again.readInt32());
}

TEST_F(StorageHubTest, VolumeFormatAndMarkCommandsArePostedAndAnswered) {
    Start();
    struct Case {
        int code;
        unsigned int event;
        std::string data;  // what the event carries for a device outside the table
    } cases[] = {
        {STORAGE_GET_DEVICE_SIZE, VYR_TV_EVT_STORAGE_HDD_GET_SIZE, std::string("\0\0\0\0/dev/sdq\0", 13)},
        {STORAGE_GET_PARTITION_USE, VYR_TV_EVT_STORAGE_HDD_GET_PARTITION_USE,
         std::string("\0\0\0\0/dev/sdq\0", 13)},
        {STORAGE_GET_STORAGE_VOLUME, VYR_TV_EVT_STORAGE_GET_DEV_INFO, std::string(1, '\x01')},
        {STORAGE_SET_ALL_PARTITION, VYR_TV_EVT_STORAGE_SET_ALL_PARTITION, std::string("\x05/dev/sdq\0", 10)},
        {STORAGE_DEV_FORMAT, VYR_TV_EVT_STORAGE_FORMAT, ""},
        {STORAGE_PVR_MARK_DEV, VYR_TV_EVT_STORAGE_PVR_MARK, ""},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(BoolReply(c.code,
                              [](Parcel& p) {
                                  p.writeCString("/dev/sdq");
                                  p.writeInt32(9);
                              }))
            << std::hex << c.code;
        ASSERT_TRUE(m_events.WaitFor(c.event)) << std::hex << c.code;
        if (!c.data.empty()) {
            EXPECT_EQ(c.data, m_events.Of(c.event)[0].data) << std::hex << c.code;
        }
    }
    SStorageMarkPvrInfo mark = {};
    std::memcpy(&mark, m_events.Of(VYR_TV_EVT_STORAGE_PVR_MARK)[0].data.data(), sizeof(mark));
    EXPECT_EQ(PVR_FORMAT_UNUSABLE, mark.pvr_flag);  // nothing of it is mounted
    EXPECT_STREQ("/dev/sdq", mark.partition_id);
    // Queries without an answer for unknown UUIDs and mount points are still posted.
    EXPECT_TRUE(BoolReply(STORAGE_GET_ALLOCATE_BYTES, Str("0000-0000")));
    EXPECT_TRUE(BoolReply(STORAGE_GET_UUID_FOR_PATH, Str("/mnt/pvr/shared/sdq1")));
    EXPECT_FALSE(BoolReply(STORAGE_DEV_FORMAT, nullptr));  // no string: refused
    EXPECT_FALSE(BoolReply(STORAGE_SET_ALL_PARTITION, nullptr));
}

TEST_F(StorageHubTest, ImmediateSizeAndRecordingChecksAnswerAtOnce) {
    for (int code : {STORAGE_PARTITION_TOTAL_SIZE, STORAGE_PARTITION_USED_SIZE, STORAGE_PVR_DISK_TOTAL}) {
        Parcel reply;
        Invoke(code, Str("/mnt/pvr/shared/sda1"), &reply);
        EXPECT_EQ(8u, reply.dataSize()) << std::hex << code;
        EXPECT_EQ(0, reply.readInt64()) << std::hex << code;
    }
    Parcel empty;
    Invoke(STORAGE_PVR_DEV_AVAILABLE, Str(""), &empty);
    EXPECT_EQ(PVR_ERROR_PARAMS, empty.readInt32());
    Parcel absent;
    Invoke(STORAGE_PVR_DEV_AVAILABLE, Str("/dev/sdq"), &absent);
    EXPECT_EQ(PVR_FORMAT_UNUSABLE, absent.readInt32());
    EXPECT_FALSE(BoolReply(STORAGE_CREATE_DIR, [](Parcel& p) {
        p.writeCString("/mnt/pvr/shared/x");
        p.writeInt32(0);
    }));
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_CREATE_DIR));
    EXPECT_EQ(std::string(1, '\x01'), m_events.Of(VYR_TV_EVT_STORAGE_CREATE_DIR)[0].data);
}

TEST_F(StorageHubTest, PvrSizeLimitIsStoredOnlyByTheRule) {
    auto set = [this](uint32_t v) {
        Parcel reply;
        Invoke(
            STORAGE_SET_PVR_DEV_SIZE_LIMIT, [v](Parcel& p) { p.writeUint32(v); }, &reply);
        EXPECT_EQ(0u, reply.dataSize());
    };
    auto get = [this] {
        Parcel reply;
        Invoke(STORAGE_GET_PVR_DEV_SIZE_LIMIT, nullptr, &reply);
        EXPECT_EQ(4u, reply.dataSize());
        return reply.readUint32();
    };
    EXPECT_EQ(0u, get());
    set(4000);  // recording and time shift both off
    EXPECT_EQ("", Property("persist.pvr.device_size_limit"));
    property_set("persist.pvr.rec.enable", "true");
    set(1799);
    EXPECT_EQ("", Property("persist.pvr.device_size_limit"));
    set(1800);
    EXPECT_EQ("1800", Property("persist.pvr.device_size_limit"));
    set(4000000000u);
    EXPECT_EQ("4000000000", Property("persist.pvr.device_size_limit"));
    EXPECT_EQ(4000000000u, get());
}

TEST_F(StorageHubTest, ImmediateStateQueries) {
    Parcel path;
    Invoke(STORAGE_PVR_MOUNT_PATH, nullptr, &path);
    EXPECT_STREQ("", path.readCString());
    theStorageManagerService.SetPvrMountPath("/mnt/pvr/shared/sdb1");
    theStorageManagerService.SetPvrDevState(true);
    Parcel path2;
    Invoke(STORAGE_PVR_MOUNT_PATH, nullptr, &path2);
    EXPECT_STREQ("/mnt/pvr/shared/sdb1", path2.readCString());
    EXPECT_TRUE(BoolReply(STORAGE_PVR_DEV_STATE, nullptr));

    Parcel guide;
    Invoke(STORAGE_PVR_GET_DEV_GUIDE_INFO, nullptr, &guide);
    ASSERT_EQ(4u + sizeof(SStoragePvrDevGuideInfo), guide.dataSize());
    EXPECT_EQ(0, guide.readInt32());
    auto info = std::make_unique<SStoragePvrDevGuideInfo>();
    guide.read(info.get(), sizeof(*info));
    EXPECT_EQ(PLUGIN_EVENT_BUTT, info->enEvt);

    Parcel fs;
    Invoke(STORAGE_PARTITION_FS_TYPE, Str("/proc"), &fs);
    EXPECT_STREQ("proc", fs.readCString());
}

TEST_F(StorageHubTest, CommandLinesThroughTheHub) {
    Parcel refused;
    Invoke(
        STORAGE_VYR_EXE_SYS_CMD,
        [](Parcel& p) {
            p.writeInt32(13);
            p.writeCString("wpa_cli scan\n");
        },
        &refused);
    EXPECT_EQ(-1, refused.readInt32());
    Parcel tooLong;
    Invoke(
        STORAGE_VYR_EXE_SYS_CMD,
        [](Parcel& p) {
            p.writeInt32(512);
            p.writeCString("wpa_cli scan");
        },
        &tooLong);
    EXPECT_EQ(-1, tooLong.readInt32());
    Parcel missing;
    Invoke(
        STORAGE_VYR_EXE_SYS_CMD, [](Parcel& p) { p.writeInt32(12); }, &missing);
    EXPECT_EQ(-1, missing.readInt32());
    Parcel ret;
    Invoke(STORAGE_VYR_EXE_SYS_CMD_RET, Str("reboot"), &ret);
    EXPECT_EQ(4u, ret.dataSize());  // a negative result has no text after it
    EXPECT_EQ(-1, ret.readInt32());
}

TEST_F(StorageHubTest, QueuedCommandIsAnsweredBeforeItRunsAndAFullQueueRefuses) {
    ASSERT_TRUE(m_events.ok);
    ScriptedDisks disks;
    disks.Add("sda1", "exfat", "");  // listed, never mounted
    m_sleep.Hold();
    Start();
    // The first mount pass mounts nothing and waits its 5 s: the worker is busy.
    EXPECT_TRUE(BoolReply(STORAGE_DEV_MOUNT, Str("sda")));
    ASSERT_TRUE(m_sleep.WaitForSleep(1));
    EXPECT_TRUE(m_events.Of(VYR_TV_EVT_STORAGE_DEV_MOUNT_END).empty());  // answered, not yet carried out
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(BoolReply(STORAGE_GET_STORAGE_VOLUMES, nullptr)) << i;
    }
    EXPECT_FALSE(BoolReply(STORAGE_GET_STORAGE_VOLUMES, nullptr));  // the queue holds 10
    m_sleep.Release();
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_GET_STORAGE_VOLUMES, 10));
    EXPECT_TRUE(BoolReply(STORAGE_GET_STORAGE_VOLUMES, nullptr));
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_GET_STORAGE_VOLUMES, 11));
    EXPECT_EQ(1u, m_events.Of(VYR_TV_EVT_STORAGE_DEV_MOUNT_END).size());
    EXPECT_EQ(11u, m_events.Of(VYR_TV_EVT_STORAGE_GET_STORAGE_VOLUMES).size());  // the refused one never ran
}

// Each mount pass holds the worker for seconds: a flood of mount requests
// waits once, the clients' share of the queue keeps room for
// hot-plug notices, and a notice that comes in behind them is carried out.
TEST_F(StorageHubTest, MountFloodWaitsOnceAndHotPlugNoticesStillGetIn) {
    ASSERT_TRUE(m_events.ok);
    // One storage disk name that no disk of this host has.
    setenv("VYR_STORAGE_DEVICE_PATTERN", "^vyrflood$", 1);
    ScriptedDisks disks;
    disks.Add("sda1", "exfat", "");  // listed, never mounted
    m_sleep.Hold();
    Start();
    EXPECT_TRUE(BoolReply(STORAGE_DEV_MOUNT, Str("sda")));  // running: its pass waits its 5 s
    ASSERT_TRUE(m_sleep.WaitForSleep(1));
    for (int i = 0; i < 50; ++i) {
        EXPECT_TRUE(BoolReply(STORAGE_DEV_MOUNT, Str("sda"))) << i;  // one of them waits
    }
    for (int i = 0; i < StorageManagerService::kClientQueueDepth - 1; ++i) {
        EXPECT_TRUE(BoolReply(STORAGE_GET_STORAGE_VOLUMES, nullptr)) << i;
    }
    EXPECT_FALSE(BoolReply(STORAGE_GET_STORAGE_VOLUMES, nullptr));  // the clients' share is full
    // The notice, then a message of no interest: once both are taken the notice was posted.
    m_feed->Feed(Uevent("add", "/devices/pci0000:00/usb1/1-1/1-1:1.0/host0/block/vyrflood", "disk"));
    m_feed->Feed(Uevent("change", "/devices/virtual/block/ram0", "disk"));
    ASSERT_TRUE(m_feed->WaitTaken(2));
    m_sleep.Release();
    // The running pass, the one waiting request and the hot-plug pass.
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_DEV_MOUNT_END, 3));
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_GET_STORAGE_VOLUMES,
                                 StorageManagerService::kClientQueueDepth - 1));
    EXPECT_TRUE(BoolReply(STORAGE_GET_STORAGE_VOLUMES, nullptr));
    ASSERT_TRUE(
        m_events.WaitFor(VYR_TV_EVT_STORAGE_GET_STORAGE_VOLUMES, StorageManagerService::kClientQueueDepth));
    EXPECT_EQ(3u, m_events.Of(VYR_TV_EVT_STORAGE_DEV_MOUNT_END).size());
}
