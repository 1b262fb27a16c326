// The device table, volume queries, formatting, recording-device marking
// and directory creation on real file systems on loop devices, with the real
// tools. Root only, as in CI; the service sees only the test's loop devices
// (loopN a disk, loopNpM its partitions).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <cutils/properties.h>
#include <dirent.h>
#include <memory>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DevTable.h"
#include "FeedUeventSource.h"
#include "KadroApp.h"
#include "LoopDisk.h"
#include "MountTable.h"
#include "PvrCheck.h"
#include "SignalNo.h"
#include "StorageEventRecorder.h"
#include "StorageManagerService.h"
#include "StorageRequest.h"
#include "StorageSystemInit.h"
#include "StorageTestHooks.h"
#include "VolumeLookup.h"
#include "vyrhost/unique_fd.h"
#include "vyrtest/temp_root.h"

namespace {
uint32_t be32(const std::string& s, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data() + at);
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

std::string sizeAnswer(uint32_t mb, const std::string& node) {
    std::string s;
    for (int shift = 24; shift >= 0; shift -= 8) {
        s.push_back(static_cast<char>((mb >> shift) & 0xff));
    }
    return s + node + std::string(1, '\0');
}

class LoopDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0) {
            GTEST_SKIP() << "needs root for loop devices and mounts (CI runs as root)";
        }
        m_feed = InstallUeventFeed();
    }
    void TearDown() override {
        storage::SetDeviceListHook(nullptr);
        for (const storage::MountEntry& m : storage::ReadMountTable()) {
            if (storage::IsUnder(m.mountPoint, m_root.dir())) {
                umount2(m.mountPoint.c_str(), MNT_DETACH);
            }
        }
        if (!m_tmpfs.empty()) {
            umount2(m_tmpfs.c_str(), MNT_DETACH);
        }
    }
    LoopDisk* AddDisk(int megabytes, std::vector<std::string> mkfs, int partitions = 0) {
        m_disks.push_back(std::make_unique<LoopDisk>(m_images.dir(), "disk" + std::to_string(m_disks.size()),
                                                     megabytes, partitions));
        LoopDisk* d = m_disks.back().get();
        EXPECT_FALSE(d->device().empty()) << "losetup failed";
        for (int part = partitions > 0 ? 1 : 0; part <= partitions; ++part) {
            EXPECT_TRUE(d->Format(mkfs, part)) << "mkfs failed";
        }
        return d;
    }
    // The service sees exactly this test's loop devices: each a disk, with its partitions.
    void SeeOnlyMyDisks() {
        std::string names;
        for (const auto& d : m_disks) {
            names += (names.empty() ? "" : "|") + d->name();
        }
        setenv("VYR_STORAGE_DEVICE_PATTERN", ("^(" + names + ")(p[0-9]+)?$").c_str(), 1);
        setenv("VYR_STORAGE_DISK_PATTERN", ("^(" + names + ")$").c_str(), 1);
    }
    void StartAndMountAll() {
        SeeOnlyMyDisks();
        StorageSystemInit();
        ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_DEV_MOUNT_END));
        m_events.Clear();
    }
    std::string MountPointOf(const std::string& node) {
        return m_root.path("/mnt/pvr/shared/" + node.substr(5));
    }
    std::string Probe(const std::string& node, const char* tag) {
        std::string out;
        vyrtest::runToEnd({"blkid", "-p", "-o", "value", "-s", tag, node}, &out);
        while (!out.empty() && out.back() == '\n') {
            out.pop_back();
        }
        return out;
    }
    // Posts a request and waits for the `n`th event of `code`; its payload.
    std::string Ask(int signal, const std::string& arg, unsigned int code, size_t n = 1, bool flag = false) {
        EXPECT_TRUE(PostRequest(signal, arg, 0, flag));
        EXPECT_TRUE(m_events.WaitFor(code, n)) << std::hex << code;
        auto got = m_events.Of(code);
        return got.size() >= n ? got[n - 1].data : "";
    }
    // A /sys tree under the root prefix: a USB stick with its serial number behind /sys/block/<name>.
    void FixtureSysfs(const LoopDisk* d, const std::string& serial) {
        const std::string usb = "/sys/devices/platform/soc/ehci.0/usb1/1-1/";
        const std::string dev = usb + "1-1:1.0/host0/target0:0:0/0:0:0:0";
        m_root.write(usb + "serial", serial + "\n");
        m_root.write(usb + "idVendor", "0781\n");
        m_root.write(usb + "idProduct", "5567\n");
        m_root.write(usb + "product", "Cruzer\n");
        m_root.write(dev + "/vendor", "SanDisk\n");
        m_root.write(dev + "/model", "Cruzer Blade\n");
        m_root.mkdir("/sys/block/" + d->name());
        ASSERT_EQ(0, symlink(("../../.." + dev).c_str(),
                             m_root.path("/sys/block/" + d->name() + "/device").c_str()));
    }

    vyrtest::TempRoot m_root;
    vyrtest::TempDir m_images;
    StorageEventRecorder m_events;
    HeldSleep m_sleep;
    std::shared_ptr<UeventFeed> m_feed;
    std::vector<std::unique_ptr<LoopDisk>> m_disks;
    std::string m_tmpfs;
};

// Tags of an entry's items, in order, and their values.
struct Entry {
    std::vector<uint16_t> tags;
    std::map<uint16_t, std::string> values;
};

std::vector<Entry> ParseTable(const std::string& table) {
    std::vector<Entry> entries;
    storage::TlvReader top(reinterpret_cast<const unsigned char*>(table.data()) + 1, table.size() - 1);
    uint16_t tag;
    const unsigned char* v;
    size_t n;
    while (top.Next(&tag, &v, &n)) {
        Entry e;
        storage::TlvReader child(v, n);
        uint16_t ct;
        const unsigned char* cv;
        size_t cn;
        while (child.Next(&ct, &cv, &cn)) {
            e.tags.push_back(ct);
            e.values[ct] = std::string(reinterpret_cast<const char*>(cv), cn);
        }
        entries.push_back(e);
    }
    return entries;
}
}  // namespace

TEST_F(LoopDiskTest, TableEntryVolumeAndSizeEventsAndUuidQueries) {
    LoopDisk* d = AddDisk(64, {"mkfs.ext4", "-q", "-L", "Rec"});
    FixtureSysfs(d, "SER123");
    StartAndMountAll();
    const std::string node = d->device();
    const std::string mp = MountPointOf(node);
    std::pair<uint32_t, uint32_t> df = DfMegabytes(mp);
    ASSERT_GT(df.first, 0u);

    ASSERT_TRUE(PostRequest(SIG_ID_STORAGE_GET_VOLUMES));
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_GET_DEV_TABLE));
    EXPECT_EQ(
        (std::vector<unsigned int>{VYR_TV_EVT_STORAGE_GET_STORAGE_VOLUMES, VYR_TV_EVT_STORAGE_GET_DEV_TABLE}),
        m_events.Codes());
    std::string table = m_events.Of(VYR_TV_EVT_STORAGE_GET_STORAGE_VOLUMES)[0].data;
    ASSERT_GT(table.size(), 1u);
    EXPECT_EQ(0, table[0]);
    std::vector<Entry> entries = ParseTable(table);
    ASSERT_EQ(1u, entries.size());
    const Entry& e = entries[0];
    using namespace storage;
    EXPECT_EQ((std::vector<uint16_t>{DEVTAB_DEVICENODE, DEVTAB_DEVICCONN, DEVTAB_MOUNTPOINT, DEVTAB_USEDSIZE,
                                     DEVTAB_FSTYPE, DEVTAB_VOLUMENAME, DEVTAB_SIZE, DEVTAB_VENDOR,
                                     DEVTAB_MODEL, DEVTAB_SERIALNR, DEVTAB_DEVICEID}),
              e.tags);
    EXPECT_EQ(node + '\0', e.values.at(DEVTAB_DEVICENODE));
    EXPECT_EQ(std::string(1, '\x06'), e.values.at(DEVTAB_DEVICCONN));
    EXPECT_EQ(mp + '\0', e.values.at(DEVTAB_MOUNTPOINT));
    EXPECT_EQ(std::string("ext4", 5), e.values.at(DEVTAB_FSTYPE));
    EXPECT_EQ(std::string("Rec", 4), e.values.at(DEVTAB_VOLUMENAME));
    EXPECT_EQ(df.first, be32(e.values.at(DEVTAB_SIZE), 0));
    EXPECT_EQ(df.second, be32(e.values.at(DEVTAB_USEDSIZE), 0));
    EXPECT_EQ(std::string("SanDisk", 8), e.values.at(DEVTAB_VENDOR));
    EXPECT_EQ(std::string("Cruzer Blade", 13), e.values.at(DEVTAB_MODEL));
    EXPECT_EQ(std::string("SER123", 7), e.values.at(DEVTAB_SERIALNR));
    EXPECT_EQ(crc32_be(0, reinterpret_cast<const unsigned char*>("SER123"), 6),
              be32(e.values.at(DEVTAB_DEVICEID), 0));
    SConnectedDevice rec = {};
    ASSERT_EQ(sizeof(rec), m_events.Of(VYR_TV_EVT_STORAGE_GET_DEV_TABLE)[0].data.size());
    std::memcpy(&rec, m_events.Of(VYR_TV_EVT_STORAGE_GET_DEV_TABLE)[0].data.data(), sizeof(rec));
    EXPECT_STREQ("SER123", rec.devSerialNr);
    EXPECT_EQ(df.first, rec.devSize);

    EXPECT_EQ(sizeAnswer(df.first, node),
              Ask(SIG_ID_STORAGE_HDD_GET_SIZE, node, VYR_TV_EVT_STORAGE_HDD_GET_SIZE));
    EXPECT_EQ(sizeAnswer(df.second, node),
              Ask(SIG_ID_STORAGE_GET_PARTITION_USE, node, VYR_TV_EVT_STORAGE_HDD_GET_PARTITION_USE));
    std::string info = Ask(SIG_ID_STORAGE_GET_VOLUME, node, VYR_TV_EVT_STORAGE_GET_DEV_INFO);
    ASSERT_GT(info.size(), 1u);
    EXPECT_EQ(0, info[0]);
    EXPECT_NE(std::string::npos, info.find(std::string("SER123", 7)));

    const std::string uuid = Probe(node, "UUID");
    ASSERT_FALSE(uuid.empty());
    EXPECT_EQ(uuid, Ask(SIG_ID_STORAGE_GET_UUID_FOR_PATH, mp, VYR_TV_EVT_STORAGE_GET_UUID_FOR_PATH));
    std::string free = Ask(SIG_ID_STORAGE_GET_ALLOCATE_BYTES, uuid, VYR_TV_EVT_STORAGE_GET_ALLOCATE_BYTES);
    ASSERT_EQ(4u, free.size());
    int32_t mb = 0;
    std::memcpy(&mb, free.data(), 4);  // host order
    EXPECT_EQ(static_cast<int32_t>(df.first - df.second), mb);
}

TEST_F(LoopDiskTest, LabelsThatImitateFieldsNeverChangeALookup) {
    LoopDisk* a = AddDisk(32, {"mkfs.ext4", "-q", "-L", "UUID=\"x\":"});
    LoopDisk* b = AddDisk(32, {"mkfs.ext4", "-q", "-L", "a:b \"c\" '"});
    StartAndMountAll();
    for (LoopDisk* d : {a, b}) {
        const std::string uuid = Probe(d->device(), "UUID");
        char dev[30] = {};
        EXPECT_EQ(0, storage::get_dev_name_for_uuid(uuid.c_str(), dev, sizeof(dev)));
        EXPECT_EQ(d->device(), dev);
        char got[50] = {};
        EXPECT_EQ(0, storage::get_uuid_for_dev_name(d->device().c_str(), got, sizeof(got)));
        EXPECT_EQ(uuid, got);
        char mounted[30] = {};
        EXPECT_EQ(0, storage::get_dev_name_for_mount_point(MountPointOf(d->device()).c_str(), mounted,
                                                           sizeof(mounted)));
        EXPECT_EQ(d->device(), mounted);
        EXPECT_EQ(uuid, Ask(SIG_ID_STORAGE_GET_UUID_FOR_PATH, MountPointOf(d->device()),
                            VYR_TV_EVT_STORAGE_GET_UUID_FOR_PATH, d == a ? 1 : 2));
    }
    char dev[30] = {};
    EXPECT_EQ(-1, storage::get_dev_name_for_uuid("x", dev, sizeof(dev)));
    EXPECT_EQ(-1, storage::get_dev_name_for_uuid("x\":", dev, sizeof(dev)));
    SConnectedDevice recs[32];
    ASSERT_EQ(2, theStorageManagerService.CopyConnectedDevices(recs, 32));
    std::map<std::string, std::string> labels;
    for (const SConnectedDevice& r : recs) {
        labels[r.devName] = r.volumeName;
        if (labels.size() == 2) {
            break;
        }
    }
    EXPECT_EQ("UUID=\"x\":", labels[a->device()]);
    EXPECT_EQ("a:b \"c\" '", labels[b->device()]);
}

TEST_F(LoopDiskTest, FormatGivesExt4WithRecordingAndVfatWithout) {
    LoopDisk* d = AddDisk(64, {"mkfs.ext4", "-q", "-t", "ext2"});
    StartAndMountAll();
    const std::string node = d->device();
    ASSERT_EQ("ext2", storage::PartitionFsType(node));

    property_set("persist.pvr.rec.enable", "1");
    std::string result = Ask(SIG_ID_STORAGE_FORMAT, node, VYR_TV_EVT_STORAGE_FORMAT);
    SStorageFormatInfo f = {};
    ASSERT_EQ(sizeof(f), result.size());
    std::memcpy(&f, result.data(), sizeof(f));
    EXPECT_EQ(0u, f.result);
    EXPECT_EQ(node, reinterpret_cast<char*>(f.devName));
    EXPECT_EQ("ext4", Probe(node, "TYPE"));
    EXPECT_EQ("ext4", storage::PartitionFsType(node));  // mounted again
    std::string set = m_events.Of(VYR_TV_EVT_STORAGE_SET_ALL_PARTITION).at(0).data;
    ASSERT_EQ(1 + node.size() + 1 + 16, set.size());
    EXPECT_EQ(std::string(1, '\0') + node + '\0', set.substr(0, node.size() + 2));
    EXPECT_EQ(DfMegabytes(MountPointOf(node)).first, be32(set, node.size() + 2));
    EXPECT_EQ(std::string(12, '\0'), set.substr(node.size() + 6));
    // The format unmounted and mounted the device again, with its events.
    EXPECT_EQ(1u, m_events.Of(VYR_TV_EVT_STORAGE_DEV_UMOUNT).size());
    EXPECT_EQ(1u, m_events.Of(VYR_TV_EVT_STORAGE_DEV_MOUNT).size());

    property_set("persist.pvr.rec.enable", "0");
    result = Ask(SIG_ID_STORAGE_FORMAT, node, VYR_TV_EVT_STORAGE_FORMAT, 2);
    std::memcpy(&f, result.data(), sizeof(f));
    EXPECT_EQ(0u, f.result);
    EXPECT_EQ("vfat", Probe(node, "TYPE"));
    storage::ProbeResult probe;
    ASSERT_TRUE(storage::ProbeBlockDevice(node, &probe));
    EXPECT_EQ("vfat", probe.type);
    // This kernel has no vfat: not mounted again, so the size is the device's own.
    EXPECT_EQ("", storage::PartitionFsType(node));
    set = m_events.Of(VYR_TV_EVT_STORAGE_SET_ALL_PARTITION).at(1).data;
    ASSERT_EQ(1 + node.size() + 1 + 16, set.size());
    EXPECT_EQ(0, set[0]);
    EXPECT_EQ(64u, be32(set, node.size() + 2));
}

TEST_F(LoopDiskTest, MarkingCreatesAndReusesTheIdentityAndAnnouncesAChange) {
    LoopDisk* a = AddDisk(64, {"mkfs.ext4", "-q"});
    LoopDisk* b = AddDisk(64, {"mkfs.ext4", "-q"});
    LoopDisk* small = AddDisk(16, {"mkfs.ext4", "-q"});
    LoopDisk* two = AddDisk(96, {"mkfs.ext4", "-q"}, 2);
    LoopDisk* ntfs = AddDisk(64, {"mkntfs", "-Q", "-F", "-q"});
    StartAndMountAll();  // recording is off while mounting: nothing is chosen yet
    ASSERT_FALSE(theStorageManagerService.GetPvrDevState());
    ASSERT_EQ("ext4", storage::PartitionFsType(two->device() + "p2"));
    property_set("persist.pvr.rec.enable", "1");
    property_set("persist.pvr.device_size_limit", "32");

    EXPECT_EQ(PVR_SUCCESS, storage::CheckDevAvailableForPvr(a->device()));
    EXPECT_EQ(PVR_CAPACITY_SMALLER_4G, storage::CheckDevAvailableForPvr(small->device()));
    EXPECT_EQ(PVR_FORMAT_UNUSABLE, storage::CheckDevAvailableForPvr(two->device()));
    EXPECT_EQ(PVR_FORMAT_UNUSABLE, storage::CheckDevAvailableForPvr(ntfs->device()));
    EXPECT_EQ(PVR_ERROR_PARAMS, storage::CheckDevAvailableForPvr(""));

    auto mark = [this](const std::string& data) {
        SStorageMarkPvrInfo m = {};
        EXPECT_EQ(sizeof(m), data.size());
        std::memcpy(&m, data.data(), sizeof(m) <= data.size() ? sizeof(m) : 0);
        return m;
    };
    SStorageMarkPvrInfo m = mark(Ask(SIG_ID_STORAGE_PVR_MARK_DEV, a->device(), VYR_TV_EVT_STORAGE_PVR_MARK));
    EXPECT_EQ(VYR_TRUE, m.is_pvr_partition);
    EXPECT_EQ(PVR_SUCCESS, m.pvr_flag);
    EXPECT_EQ(a->device(), m.partition_id);
    EXPECT_EQ((std::vector<unsigned int>{VYR_TV_EVT_STORAGE_PVR_MARK}), m_events.Codes());
    char identity[PROPERTY_VALUE_MAX];
    property_get("persist.pvr.identity.id", identity, "");
    ASSERT_EQ(17u, strlen(identity));
    M_DateTime now = {};
    ASSERT_TRUE(theRTC.GetCurrentDateTimeLocal(now));
    char date[16];
    std::snprintf(date, sizeof(date), ".%04d%02d%02d", now.Year, now.Month, now.Day);
    EXPECT_EQ(std::string(date), std::string(identity, 9));
    EXPECT_STREQ(".ide", identity + 13);
    const std::string mpA = MountPointOf(a->device());
    EXPECT_TRUE(m_root.exists("/mnt/pvr/shared/" + a->name() + "/" + identity));
    EXPECT_EQ(mpA, theStorageManagerService.GetPvrMountPath());

    // Marked again: the same identity.
    m_events.Clear();
    mark(Ask(SIG_ID_STORAGE_PVR_MARK_DEV, a->device(), VYR_TV_EVT_STORAGE_PVR_MARK));
    char again[PROPERTY_VALUE_MAX];
    property_get("persist.pvr.identity.id", again, "");
    EXPECT_STREQ(identity, again);
    int ide = 0;
    if (DIR* dir = opendir(mpA.c_str())) {
        while (struct dirent* ent = readdir(dir)) {
            ide += std::strstr(ent->d_name, ".ide") != nullptr ? 1 : 0;
        }
        closedir(dir);
    }
    EXPECT_EQ(1, ide);

    // Another device while one is marked: the change comes first, with the new mount point.
    m_events.Clear();
    m = mark(Ask(SIG_ID_STORAGE_PVR_MARK_DEV, b->device(), VYR_TV_EVT_STORAGE_PVR_MARK));
    EXPECT_EQ(PVR_SUCCESS, m.pvr_flag);
    EXPECT_EQ((std::vector<unsigned int>{VYR_TV_EVT_STORAGE_PVR_DEV_CHANGE, VYR_TV_EVT_STORAGE_PVR_MARK}),
              m_events.Codes());
    EXPECT_EQ(MountPointOf(b->device()), m_events.Of(VYR_TV_EVT_STORAGE_PVR_DEV_CHANGE)[0].data);
    EXPECT_EQ(MountPointOf(b->device()), theStorageManagerService.GetPvrMountPath());

    m = mark(Ask(SIG_ID_STORAGE_PVR_MARK_DEV, small->device(), VYR_TV_EVT_STORAGE_PVR_MARK, 2));
    EXPECT_EQ(VYR_FALSE, m.is_pvr_partition);
    EXPECT_EQ(PVR_CAPACITY_SMALLER_4G, m.pvr_flag);
    EXPECT_EQ(MountPointOf(b->device()), theStorageManagerService.GetPvrMountPath());
}

// The identity name is found on the stick, so the stick decides what holds it: a FIFO there
// fails the marking at once instead of stopping the worker for good.
TEST_F(LoopDiskTest, AnIdentityNameHeldByAFifoFailsTheMarkingAtOnce) {
    LoopDisk* a = AddDisk(64, {"mkfs.ext4", "-q"});
    StartAndMountAll();
    property_set("persist.pvr.rec.enable", "1");
    property_set("persist.pvr.device_size_limit", "32");
    const std::string fifo = MountPointOf(a->device()) + "/.202601010001.ide";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0644));
    ASSERT_TRUE(PostRequest(SIG_ID_STORAGE_PVR_MARK_DEV, a->device()));
    bool answered = m_events.WaitFor(VYR_TV_EVT_STORAGE_PVR_MARK, 1);
    if (!answered) {
        // A reader lets the waiting worker go, so the test fails instead of hanging.
        vyrhost::UniqueFd reader(open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_PVR_MARK, 1));
    }
    EXPECT_TRUE(answered) << "the marking waited on the FIFO";
    SStorageMarkPvrInfo m = {};
    std::string data = m_events.Of(VYR_TV_EVT_STORAGE_PVR_MARK)[0].data;
    ASSERT_EQ(sizeof(m), data.size());
    std::memcpy(&m, data.data(), sizeof(m));
    EXPECT_EQ(VYR_FALSE, m.is_pvr_partition);
    EXPECT_EQ(PVR_IDENTITY_FAIL, m.pvr_flag);
    EXPECT_FALSE(theStorageManagerService.GetPvrDevState());
}

TEST_F(LoopDiskTest, CreateDirMakesOpenFoldersWithTheMinuteOnlyUnderTheAllowedRoots) {
    const std::string root = m_root.mkdir("/mnt/pvr/shared");
    ASSERT_EQ(0, mount("vyrtest", root.c_str(), "tmpfs", 0, "size=1m")) << strerror(errno);
    m_tmpfs = root;
    theRTC.SetDateTimeFound(true);
    umask(022);
    const std::string old = root + "/old";
    ASSERT_EQ(0, mkdir(old.c_str(), 0755));
    struct timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(0, utimensat(AT_FDCWD, old.c_str(), past, 0));
    const std::string outside = m_images.dir() + "/outside";
    ASSERT_EQ(0, symlink(m_images.dir().c_str(), (root + "/link").c_str()));

    auto create = [](const std::string& p, int len) {
        return theStorageManagerService.CreateDir(p.c_str(), len);
    };
    time_t before = time(nullptr) / 60 * 60;
    EXPECT_TRUE(create(root + "/a/b/c", 10));
    time_t after = time(nullptr) / 60 * 60;
    EXPECT_TRUE(create(old, 3));
    EXPECT_FALSE(create(root + "/x", 0));
    EXPECT_FALSE(create(outside, 5));
    EXPECT_FALSE(create(root + "/../../outside2", 5));
    EXPECT_FALSE(create(root + "/link/escaped", 5));
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_CREATE_DIR, 6));
    std::string codes;
    for (const StorageEvent& e : m_events.Of(VYR_TV_EVT_STORAGE_CREATE_DIR)) {
        codes += e.data;
    }
    EXPECT_EQ(std::string("\x00\x00\x01\x02\x02\x02", 6), codes);

    struct stat st;
    ASSERT_EQ(0, stat((root + "/a/b/c").c_str(), &st));
    EXPECT_EQ(0777u, st.st_mode & 07777);
    EXPECT_TRUE(st.st_mtime == before || st.st_mtime == after) << st.st_mtime;
    ASSERT_EQ(0, stat(old.c_str(), &st));
    EXPECT_EQ(1000000000, st.st_mtime);  // kept
    EXPECT_NE(0, stat(outside.c_str(), &st));
    EXPECT_NE(0, stat((m_images.dir() + "/escaped").c_str(), &st));

    // Another allowed root, named by the setting.
    setenv("VYR_STORAGE_ALLOWED_ROOTS", (root + "/a:" + m_images.dir()).c_str(), 1);
    EXPECT_TRUE(create(outside, 5));
    EXPECT_FALSE(create(root + "/old/y", 5));
    unsetenv("VYR_STORAGE_ALLOWED_ROOTS");
}
