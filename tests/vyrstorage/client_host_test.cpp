// The client library and the storage host in two processes: calls reach the
// service and come back, events reach the client's listener, and a missing
// or dead host gives clean failures.
#include <gtest/gtest.h>

#include <binder/Binder.h>
#include <binder/IServiceManager.h>
#include <binder/Parcel.h>
#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <cutils/properties.h>
#include <vector>

#include "StorageModuleCmd.h"
#include "VyrStorageManager.h"
#include "vyrhost/atomic_file.h"
#include "vyrhost/unique_fd.h"
#include "vyrtest/capture.h"
#include "vyrtest/process.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/wait.h"

namespace {
vyrtest::Recorder<std::pair<int, std::string>> g_events;

void onStorageEvent(int event, void* data, unsigned int len, void*) {
    g_events.add({event, std::string(static_cast<const char*>(data), data != nullptr ? len : 0)});
}

bool waitEvent(int code) {
    return g_events.waitFor([code](const std::pair<int, std::string>& e) { return e.first == code; });
}

class StorageHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fake network tools first on the host's PATH: exit 3, p2p_find prints 3000 bytes.
        std::string script =
            "#!/bin/sh\n[ \"$1\" = p2p_find ] && head -c 3000 /dev/zero | tr '\\0' b\nexit 3\n";
        ASSERT_EQ(0, vyrhost::writeFileAtomic(m_bin.dir() + "/wpa_cli", script, 0755));
    }
    bool StartHost() { return StartHostIn(m_host); }
    bool StartHostIn(vyrtest::ChildProcess& host) {
        std::string path = m_bin.dir() + ":" + std::getenv("PATH");
        if (!host.start({vyrtest::builtProgram("vyrstoragehost")}, {"PATH=" + path})) {
            return false;
        }
        return host.waitForOutput("serving VyrStorageService");
    }

    vyrtest::TempRoot m_root;
    vyrtest::TempDir m_bin;
    vyrtest::ChildProcess m_host;
};
}  // namespace

TEST_F(StorageHostTest, CallsReachTheServiceAndEventsReachTheListener) {
    ASSERT_TRUE(StartHost()) << m_host.output();
    VyrStorageManager* m = VyrStorageManager::instance();
    ASSERT_TRUE(m->setListener(onStorageEvent));
    EXPECT_TRUE(m->getStorageVolumes());
    ASSERT_TRUE(waitEvent(VYR_TV_EVT_STORAGE_GET_STORAGE_VOLUMES));
    ASSERT_TRUE(waitEvent(VYR_TV_EVT_STORAGE_GET_DEV_TABLE));
    EXPECT_EQ("proc", m->GetPartitionFsType("/proc"));
    EXPECT_EQ("", m->GetPvrMountPath());
    EXPECT_FALSE(m->getPvrDevState());
    EXPECT_TRUE(m->startHdd());
    EXPECT_TRUE(m->format("/dev/sda1"));  // posted; no such disk here, so refused with its event
    ASSERT_TRUE(waitEvent(VYR_TV_EVT_STORAGE_FORMAT));

    SStoragePvrDevGuideInfo* info = new SStoragePvrDevGuideInfo();
    EXPECT_EQ(0, m->GetPvrDevGuideInfo(*info));
    EXPECT_EQ(PLUGIN_EVENT_BUTT, info->enEvt);
    delete info;

    property_set("persist.pvr.rec.enable", "1");
    m->pvrDevSizeLimit(1800);
    EXPECT_EQ(1800u, m->pvrDevSizeLimit());
    EXPECT_TRUE(m->removeListener());
}

TEST_F(StorageHostTest, NetworkCommandLinesRunInTheHost) {
    ASSERT_TRUE(StartHost()) << m_host.output();
    VyrStorageManager* m = VyrStorageManager::instance();
    EXPECT_EQ(3, m->systemCmd("wpa_cli scan", 12));
    EXPECT_EQ(-1, m->systemCmd("wpa_cli scan; reboot", 20));
    char buf[4];
    EXPECT_EQ(1024, m->systemCmd("wpa_cli p2p_find", 16, buf, sizeof(buf)));
    EXPECT_STREQ("bbb", buf);
}

TEST_F(StorageHostTest, HostRefusesOtherTransactionsAndWrongTokens) {
    ASSERT_TRUE(StartHost()) << m_host.output();
    android::sp<android::IBinder> binder =
        android::defaultServiceManager()->getService(android::String16("VyrStorageService"));
    ASSERT_NE(nullptr, binder.get());
    android::Parcel wrong;
    wrong.writeInterfaceToken(android::String16("android.ITVBaseService"));
    wrong.writeInt32(STORAGE_PVR_DEV_STATE);
    android::Parcel reply;
    EXPECT_EQ(android::PERMISSION_DENIED, binder->transact(1, wrong, &reply, 0));
    EXPECT_EQ(0u, reply.dataSize());
    android::Parcel other;
    other.writeInterfaceToken(android::String16("android.IStorageService"));
    other.writeInt32(STORAGE_PVR_DEV_STATE);
    EXPECT_EQ(android::UNKNOWN_TRANSACTION, binder->transact(2, other, &reply, 0));
    android::Parcel module;
    module.writeInterfaceToken(android::String16("android.IStorageService"));
    module.writeInt32(0x2001);
    EXPECT_EQ(android::BAD_VALUE, binder->transact(1, module, &reply, 0));
}

TEST_F(StorageHostTest, WithoutAHostTheClientLooksThreeTimesAndAnswersEmpty) {
    vyrtest::CaptureFd err(2);
    VyrStorageManager* m = VyrStorageManager::instance();
    EXPECT_FALSE(m->getStorageVolumes());
    EXPECT_EQ(0, m->getPartitionTotalSize("/mnt/pvr/shared/sda1"));
    EXPECT_EQ("", m->GetPvrMountPath());
    EXPECT_EQ(0, m->systemCmd("wpa_cli scan", 12));
    std::string log = err.finish();
    for (int n = 0; n < 3; ++n) {
        EXPECT_NE(std::string::npos,
                  log.find("Try get VyrStorageService next times [" + std::to_string(n) + "]"));
    }
    EXPECT_EQ(std::string::npos, log.find("next times [3]"));
    EXPECT_NE(std::string::npos, log.find("Get VyrStorageService failed"));
}

TEST_F(StorageHostTest, AfterTheHostDiesCallsFailCleanlyAndNoNewLookupIsMade) {
    ASSERT_TRUE(StartHost()) << m_host.output();
    VyrStorageManager* m = VyrStorageManager::instance();
    ASSERT_EQ("proc", m->GetPartitionFsType("/proc"));
    m_host.kill(SIGKILL);
    m_host.wait(10000);
    EXPECT_EQ("", m->GetPartitionFsType("/proc"));
    EXPECT_FALSE(m->startHdd());
    EXPECT_EQ(0, m->systemCmd("wpa_cli scan", 12));
    // A new host does not help this process: it keeps its dead proxy.
    vyrtest::ChildProcess second;
    ASSERT_TRUE(StartHostIn(second)) << second.output();
    EXPECT_EQ("", m->GetPartitionFsType("/proc"));
}

TEST_F(StorageHostTest, FilePrimitivesRunInTheHostOnItsOwnDescriptors) {
    // The host's mount root is a folder of the test root; no disk is mounted there.
    std::string dir = m_root.mkdir("/mnt/pvr/shared/usb1");
    ASSERT_TRUE(StartHost()) << m_host.output();
    VyrStorageManager* m = VyrStorageManager::instance();
    std::string path = dir + "/prim.bin";
    int fd = m->vyrOpen(path.c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0) << strerror(errno);
    char text[] = "written in the host";
    EXPECT_EQ(static_cast<ssize_t>(sizeof(text)), m->vyrWrite(fd, text, sizeof(text)));
    EXPECT_TRUE(m->vyrSync(fd));
    EXPECT_EQ(0, m->vyrClose(fd));

    fd = m->vyrOpen(path.c_str(), O_RDONLY, 0);
    ASSERT_GE(fd, 0);
    char back[64] = {};
    EXPECT_EQ(static_cast<ssize_t>(sizeof(text)), m->vyrRead(fd, back, sizeof(back)));
    EXPECT_STREQ(text, back);
    errno = 77;
    EXPECT_EQ(0, m->vyrRead(fd, back, sizeof(back)));
    EXPECT_EQ(77, errno);  // a result of 0 carries no error number
    EXPECT_EQ(0, m->vyrClose(fd));

    // Descriptors the host never handed out: 0, 1, 2 and a closed one.
    for (int foreign : {0, 1, 2, fd}) {
        errno = 0;
        EXPECT_EQ(-1, m->vyrRead(foreign, back, 1)) << foreign;
        EXPECT_EQ(EBADF, errno) << foreign;
        errno = 0;
        EXPECT_EQ(-1, m->vyrClose(foreign)) << foreign;
        EXPECT_EQ(EBADF, errno) << foreign;
    }
    errno = 0;
    EXPECT_EQ(-1, m->vyrOpen((m_root.dir() + "/outside").c_str(), O_RDWR | O_CREAT, 0644));
    EXPECT_EQ(EACCES, errno);
    EXPECT_FALSE(m_root.exists("/outside"));
    EXPECT_EQ(0, m->vyrChmod(path.c_str(), 0600));
    struct stat st;
    ASSERT_EQ(0, stat(path.c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 07777);
}

TEST_F(StorageHostTest, LargeReadsAndWritesGoThroughWholeAndInOrder) {
    std::string dir = m_root.mkdir("/mnt/pvr/shared/usb1");
    std::string data(8 << 20, '\0');
    for (size_t i = 0; i < data.size(); i += 4) {
        uint32_t v = static_cast<uint32_t>(i / 4);
        std::memcpy(&data[i], &v, 4);
    }
    ASSERT_EQ(0, vyrhost::writeFileAtomic(dir + "/big.bin", data, 0644));
    ASSERT_TRUE(StartHost()) << m_host.output();
    VyrStorageManager* m = VyrStorageManager::instance();
    int fd = m->vyrOpen((dir + "/big.bin").c_str(), O_RDONLY, 0);
    ASSERT_GE(fd, 0) << strerror(errno);
    std::vector<char> back(data.size() + 100);
    EXPECT_EQ(static_cast<ssize_t>(data.size()), m->vyrRead(fd, back.data(), back.size()));
    EXPECT_TRUE(std::equal(data.begin(), data.end(), back.begin()));
    EXPECT_EQ(0, m->vyrRead(fd, back.data(), back.size()));
    EXPECT_EQ(0, m->vyrClose(fd));

    fd = m->vyrOpen((dir + "/copy.bin").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0) << strerror(errno);
    EXPECT_EQ(static_cast<ssize_t>(3 << 20), m->vyrWrite(fd, &data[0], 3 << 20));
    EXPECT_EQ(0, m->vyrClose(fd));
    std::string written;
    ASSERT_TRUE(vyrhost::readFile(dir + "/copy.bin", &written));
    EXPECT_TRUE(written == data.substr(0, 3 << 20));
}

TEST_F(StorageHostTest, CreateDropsSetIdBitsAndADeadClientsDescriptorsAreClosed) {
    std::string dir = m_root.mkdir("/mnt/pvr/shared/usb1");
    ASSERT_TRUE(StartHost()) << m_host.output();
    VyrStorageManager* m = VyrStorageManager::instance();
    std::string path = dir + "/suid";
    umask(022);
    int fd = m->vyrOpen(path.c_str(), O_WRONLY | O_CREAT, 06755);
    ASSERT_GE(fd, 0) << strerror(errno);
    EXPECT_EQ(0, m->vyrClose(fd));
    struct stat st;
    ASSERT_EQ(0, stat(path.c_str(), &st));
    EXPECT_EQ(0755u, st.st_mode & 07777);

    long before = vyrtest::openFdCount(m_host.pid());
    ASSERT_GT(before, 0);
    vyrtest::ChildProcess client;
    ASSERT_TRUE(client.start({vyrtest::builtProgram("storage_open_client"), path, "500"}));
    // The host logs every open: its output is read while the client works, or its pipe fills.
    bool opened = false;
    for (long long end = vyrtest::nowMs() + 60000; !opened && vyrtest::nowMs() < end;) {
        m_host.output();
        opened = client.waitForOutput("opened 500", 20);
    }
    ASSERT_TRUE(opened) << client.output();
    EXPECT_GE(vyrtest::openFdCount(m_host.pid()), before + 500);
    client.kill(SIGKILL);
    client.wait(10000);
    ASSERT_TRUE(m_host.waitForOutput("500 descriptors closed")) << m_host.output();
    EXPECT_LE(vyrtest::openFdCount(m_host.pid()), before);
}

// The service clears the empty mount folders of its disks at start; a folder
// named like a development PC's own disk shows whether the host handed it.
TEST_F(StorageHostTest, HostHandsNoDiskUnlessThePatternIsSet) {
    const std::string folder = "/mnt/pvr/shared/sdb";
    m_root.mkdir(folder);
    std::string path = "PATH=" + m_bin.dir() + ":" + std::getenv("PATH");
    {
        vyrtest::ChildProcess host;
        ASSERT_TRUE(
            host.start({vyrtest::builtProgram("vyrstoragehost")}, {path, "VYR_STORAGE_DEVICE_PATTERN="}));
        ASSERT_TRUE(host.waitForOutput("serving VyrStorageService")) << host.output();
        EXPECT_NE(std::string::npos, host.output().find("no disks (VYR_STORAGE_DEVICE_PATTERN is not set)"));
        EXPECT_TRUE(m_root.exists(folder));
        EXPECT_EQ(0, host.stop());
    }
    vyrtest::ChildProcess host;
    ASSERT_TRUE(
        host.start({vyrtest::builtProgram("vyrstoragehost")}, {path, "VYR_STORAGE_DEVICE_PATTERN=^sdb$"}));
    ASSERT_TRUE(host.waitForOutput("serving VyrStorageService")) << host.output();
    EXPECT_NE(std::string::npos, host.output().find("disks and partitions matching '^sdb$'"));
    EXPECT_FALSE(m_root.exists(folder));
}

namespace {
// An open sent as the client library sends it, with `token` as the caller's object.
int rawOpen(const android::sp<android::IBinder>& service, const std::string& path,
            const android::sp<android::IBinder>& token) {
    android::Parcel p;
    p.writeInterfaceToken(android::String16("android.IStorageService"));
    p.writeInt32(STROAGE_VYR_OPEN);
    p.writeCString(path.c_str());
    p.writeInt32(O_RDONLY);
    p.writeInt32(0);
    p.writeStrongBinder(token);
    android::Parcel reply;
    if (service->transact(1, p, &reply, 0) != android::OK) {
        return -1;
    }
    reply.setDataPosition(0);
    return reply.readInt32();
}

constexpr int kPerClientCap = 512;
}  // namespace

TEST_F(StorageHostTest, OneProcessIsOneClientWhateverTokensItSends) {
    std::string dir = m_root.mkdir("/mnt/pvr/shared/usb1");
    ASSERT_EQ(0, vyrhost::writeFileAtomic(dir + "/f", "f", 0644));
    ASSERT_TRUE(StartHost()) << m_host.output();
    android::sp<android::IBinder> service =
        android::defaultServiceManager()->getService(android::String16("VyrStorageService"));
    ASSERT_NE(nullptr, service.get());
    // Fresh objects of this process, the service's own object and none at all, in turn.
    std::vector<android::sp<android::IBinder>> tokens;
    for (int i = 0; i < 21; ++i) {
        tokens.push_back(new android::BBinder());
    }
    tokens.push_back(service);
    tokens.push_back(nullptr);
    std::vector<int> fds;
    for (size_t i = 0; i < kPerClientCap + 2 * tokens.size(); ++i) {
        int fd = rawOpen(service, dir + "/f", tokens[i % tokens.size()]);
        if (fd >= 0) {
            fds.push_back(fd);
        }
        m_host.output();  // the host logs every open: its pipe must not fill
    }
    EXPECT_EQ(static_cast<size_t>(kPerClientCap), fds.size());
    VyrStorageManager* m = VyrStorageManager::instance();
    for (int fd : fds) {
        EXPECT_EQ(0, m->vyrClose(fd));
        m_host.output();
    }
    EXPECT_GE(m->vyrOpen((dir + "/f").c_str(), O_RDONLY, 0), 0);
}

TEST_F(StorageHostTest, ClientsKilledInTheMiddleOfTheirOpensLeaveNoDescriptors) {
    std::string dir = m_root.mkdir("/mnt/pvr/shared/usb1");
    std::string path = dir + "/f";
    ASSERT_EQ(0, vyrhost::writeFileAtomic(path, "f", 0644));
    ASSERT_TRUE(StartHost()) << m_host.output();
    VyrStorageManager* m = VyrStorageManager::instance();
    int fd = m->vyrOpen(path.c_str(), O_RDONLY, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(0, m->vyrClose(fd));
    const long before = vyrtest::openFdCount(m_host.pid());
    ASSERT_GT(before, 0);
    unsigned seed = 67;
    for (int round = 0; round < 10; ++round) {
        std::vector<std::unique_ptr<vyrtest::ChildProcess>> clients;
        for (int i = 0; i < 20; ++i) {
            clients.push_back(std::make_unique<vyrtest::ChildProcess>());
            ASSERT_TRUE(clients.back()->start({vyrtest::builtProgram("storage_open_client"), path, "300"}));
        }
        // Killed at scattered moments of their opens (the spread is only the stimulus).
        for (auto& c : clients) {
            std::this_thread::sleep_for(std::chrono::milliseconds(rand_r(&seed) % 4));
            m_host.output();
            c->kill(SIGKILL);
        }
        for (auto& c : clients) {
            c->wait(10000);
        }
    }
    bool back = false;
    for (long long end = vyrtest::nowMs() + 60000; !back && vyrtest::nowMs() < end;) {
        m_host.output();
        back = vyrtest::openFdCount(m_host.pid()) <= before;
        if (!back) {
            m_host.waitForOutput("descriptors closed", 20);
        }
    }
    EXPECT_TRUE(back) << vyrtest::openFdCount(m_host.pid()) << " descriptors, " << before << " before";
}

TEST_F(StorageHostTest, ANewProcessWithADeadClientsPidStartsWithNoDescriptors) {
    std::string dir = m_root.mkdir("/mnt/pvr/shared/usb1");
    std::string path = dir + "/f";
    ASSERT_EQ(0, vyrhost::writeFileAtomic(path, "f", 0644));
    ASSERT_TRUE(StartHost()) << m_host.output();
    auto opensAll = [&](vyrtest::ChildProcess& c, int n) {
        std::string want = "opened " + std::to_string(n);
        for (long long end = vyrtest::nowMs() + 60000; vyrtest::nowMs() < end;) {
            m_host.output();
            if (c.waitForOutput("opened", 20)) {
                return c.output().find(want) != std::string::npos;
            }
        }
        return false;
    };
    // Callers that send no token, as any binder client may.
    vyrtest::ChildProcess dead;
    ASSERT_TRUE(dead.start({vyrtest::builtProgram("storage_open_client"), path, "500", "bare"}));
    ASSERT_TRUE(opensAll(dead, 500)) << dead.output();
    const pid_t pid = dead.pid();
    dead.kill(SIGKILL);
    dead.wait(10000);
    // The next process is given the same pid (the kernel's last pid set just below it).
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string last = std::to_string(pid - 1);
        vyrhost::UniqueFd knob(open("/proc/sys/kernel/ns_last_pid", O_WRONLY | O_CLOEXEC));
        if (!knob || write(knob.get(), last.data(), last.size()) != static_cast<ssize_t>(last.size())) {
            GTEST_SKIP() << "the last pid cannot be set: " << strerror(errno);
        }
        knob.reset();
        vyrtest::ChildProcess reused;
        ASSERT_TRUE(reused.start(
            {vyrtest::builtProgram("storage_open_client"), path, std::to_string(kPerClientCap), "bare"}));
        if (reused.pid() != pid) {
            continue;  // another process took it first
        }
        EXPECT_TRUE(opensAll(reused, kPerClientCap)) << reused.output();
        return;
    }
    GTEST_SKIP() << "pid " << pid << " was never given again";
}

TEST_F(StorageHostTest, AVolumeQueryIsAnsweredWhileAHugePlaylistLists) {
    std::string dir = m_root.mkdir("/mnt/pvr/shared/usb1");
    std::string list;
    for (int i = 1; i <= 300000; ++i) {
        list += "e" + std::to_string(i) + ".mp3\n";
    }
    ASSERT_EQ(0, vyrhost::writeFileAtomic(dir + "/huge.m3u", list, 0644));
    ASSERT_TRUE(StartHost()) << m_host.output();
    VyrStorageManager* m = VyrStorageManager::instance();
    g_events.clear();
    ASSERT_TRUE(m->setListener(onStorageEvent));
    std::string path = dir + "/huge.m3u/";
    ASSERT_TRUE(m->readDir(path, static_cast<int>(path.size()), 7));
    ASSERT_TRUE(m->getStorageVolumes());
    // A chunk of the playlist's records: its header gives index 0 of 0xFFFF.
    auto firstRecords = [](const std::pair<int, std::string>& e) {
        return e.first == VYR_TV_EVT_STORAGE_READ_DIRS && e.second.compare(0, 4, "\0\0\xff\xff", 4) == 0;
    };
    auto seen = [&] {
        std::vector<std::pair<int, std::string>> v = g_events.values();
        return std::any_of(v.begin(), v.end(), firstRecords);
    };
    // The host logs every entry: its pipe is read while the listing runs.
    m_host.waitForOutputWhere([&](const std::string&) { return seen(); }, 120000);
    ASSERT_TRUE(g_events.waitFor(firstRecords));
    std::vector<std::pair<int, std::string>> v = g_events.values();
    auto volumes = std::find_if(v.begin(), v.end(), [](const std::pair<int, std::string>& e) {
        return e.first == VYR_TV_EVT_STORAGE_GET_STORAGE_VOLUMES;
    });
    EXPECT_TRUE(volumes < std::find_if(v.begin(), v.end(), firstRecords))
        << "the volume query waited for the listing";
    EXPECT_TRUE(m->removeListener());
}
