// The client library's requests byte for byte and its reading of replies,
// against a recording stand-in of "VyrStorageService" in this process.
#include <gtest/gtest.h>

#include <binder/Binder.h>
#include <binder/IServiceManager.h>
#include <binder/Parcel.h>
#include <cerrno>
#include <cstring>
#include <functional>
#include <mutex>

#include "StorageModuleCmd.h"
#include "VyrStorageManager.h"

using android::Parcel;

namespace {
constexpr size_t kBinderRecord = 24;

class RecordingService : public android::BBinder {
public:
    const android::String16& getInterfaceDescriptor() const override { return m_descriptor; }
    void SetReply(std::function<void(Parcel&)> writer) {
        std::lock_guard<std::mutex> lk(m_lock);
        m_reply = std::move(writer);
    }
    std::string LastRequest() {
        std::lock_guard<std::mutex> lk(m_lock);
        return m_request;
    }
    bool TokenOk() {
        std::lock_guard<std::mutex> lk(m_lock);
        return m_tokenOk;
    }
    // The last request ended in a binder object (the open's client token).
    bool EndedInBinder() {
        std::lock_guard<std::mutex> lk(m_lock);
        return m_binder;
    }

protected:
    android::status_t onTransact(uint32_t code, const Parcel& data, Parcel* reply, uint32_t) override {
        std::lock_guard<std::mutex> lk(m_lock);
        EXPECT_EQ(1u, code);
        m_tokenOk = data.enforceInterface(m_descriptor);
        size_t pos = data.dataPosition();
        m_request.assign(reinterpret_cast<const char*>(data.data()) + pos, data.dataSize() - pos);
        m_binder = false;
        if (data.dataSize() >= pos + kBinderRecord) {
            data.setDataPosition(data.dataSize() - kBinderRecord);
            m_binder = data.readStrongBinder() != nullptr;
        }
        if (m_reply) {
            m_reply(*reply);
        }
        return android::NO_ERROR;
    }

private:
    android::String16 m_descriptor{"android.IStorageService"};
    std::mutex m_lock;
    std::function<void(Parcel&)> m_reply;
    std::string m_request;
    bool m_tokenOk = false;
    bool m_binder = false;
};

std::string bytes(const std::function<void(Parcel&)>& writer) {
    Parcel p;
    writer(p);
    return std::string(reinterpret_cast<const char*>(p.data()), p.dataSize());
}

struct WireCase {
    const char* name;
    std::function<void(Parcel&)> request;  // the code and arguments as the hub reads them
    std::function<void(Parcel&)> reply;
    std::function<std::string()> run;  // the call, its result as text
    std::string result;
    bool token = false;  // a binder record follows the arguments
};
}  // namespace

TEST(StorageClientWireTest, EveryOperationSendsItsCodeAndArgumentsAndReadsItsReplyType) {
    android::sp<RecordingService> service = new RecordingService();
    ASSERT_EQ(android::NO_ERROR,
              android::defaultServiceManager()->addService(android::String16("VyrStorageService"), service));
    VyrStorageManager* m = VyrStorageManager::instance();
    auto b = [](bool v) { return std::string(v ? "true" : "false"); };
    auto boolReply = [](Parcel& p) { p.writeBool(true); };
    auto code = [](int c, std::function<void(Parcel&)> rest = nullptr) {
        return [c, rest](Parcel& p) {
            p.writeInt32(c);
            if (rest) {
                rest(p);
            }
        };
    };
    auto s = [](const char* text) { return [text](Parcel& p) { p.writeCString(text); }; };
    unsigned char disk[] = "/dev/sdb";
    char data[] = "abc";
    std::vector<WireCase> cases = {
        {"getAllocatableBytes", code(0x1003, s("7CAC-8644")), boolReply,
         [&] { return b(m->getAllocatableBytes("7CAC-8644")); }, "true"},
        {"getStorageVolume", code(0x1009, s("/dev/sda")), boolReply,
         [&] { return b(m->getStorageVolume("/dev/sda")); }, "true"},
        {"getStorageVolumes", code(0x100A), boolReply, [&] { return b(m->getStorageVolumes()); }, "true"},
        {"getUuidForPath", code(0x100B, s("/mnt/pvr/shared/sda1")), boolReply,
         [&] { return b(m->getUuidForPath("/mnt/pvr/shared/sda1")); }, "true"},
        {"format", code(0x100F, s("/dev/sda1")), boolReply, [&] { return b(m->format("/dev/sda1")); },
         "true"},
        {"benchmark", code(0x1010, s("/mnt/p")), boolReply, [&] { return b(m->benchmark("/mnt/p")); },
         "true"},
        {"cancelBenchmark", code(0x1011), boolReply, [&] { return b(m->cancelBenchmark()); }, "true"},
        {"setAllPartition",
         code(0x1012,
              [](Parcel& p) {
                  p.writeCString("/dev/sdb");
                  p.writeInt32(8);
              }),
         boolReply, [&] { return b(m->setAllPartition(disk, 8)); }, "true"},
        {"getDevSize",
         code(0x1005,
              [](Parcel& p) {
                  p.writeCString("/dev/sda");
                  p.writeInt32(9);
              }),
         boolReply, [&] { return b(m->getDevSize("/dev/sda", 9)); }, "true"},
        {"getDevUsedSize",
         code(0x1006,
              [](Parcel& p) {
                  p.writeCString("/dev/sda");
                  p.writeInt32(9);
              }),
         boolReply, [&] { return b(m->getDevUsedSize("/dev/sda", 9)); }, "true"},
        {"setProtected",
         code(0x102F,
              [](Parcel& p) {
                  p.writeCString("\x01/a");
                  p.writeInt32(3);
              }),
         boolReply, [&] { return b(m->setProtected("\x01/a", 3)); }, "true"},
        {"extractCover",
         code(0x1030,
              [](Parcel& p) {
                  p.writeCString("/d");
                  p.writeCString("f.mp3");
              }),
         boolReply, [&] { return b(m->extractCover("/d", "f.mp3")); }, "true"},
        {"startHdd", code(0x1031), boolReply, [&] { return b(m->startHdd()); }, "true"},
        {"shutdown", code(0x1032, [](Parcel& p) { p.writeChar(1); }), boolReply,
         [&] { return b(m->shutdown(1)); }, "true"},
        {"getVolumeState", code(0x1018, s("/m")), boolReply, [&] { return b(m->getVolumeState("/m")); },
         "true"},
        {"getStorageLowBytes", code(0x1019, s("/m")), boolReply,
         [&] { return b(m->getStorageLowBytes("/m")); }, "true"},
        {"getStorageFullBytes", code(0x101A, s("/m")), boolReply,
         [&] { return b(m->getStorageFullBytes("/m")); }, "true"},
        {"getPartitionTotalSize", code(0x101B, s("/m")), [](Parcel& p) { p.writeInt64(5000000000LL); },
         [&] { return std::to_string(m->getPartitionTotalSize("/m")); }, "5000000000"},
        {"getPartitionUsedSize", code(0x101C, s("/m")), [](Parcel& p) { p.writeInt64(7); },
         [&] { return std::to_string(m->getPartitionUsedSize("/m")); }, "7"},
        {"getPvrDevState", code(0x101D), boolReply, [&] { return b(m->getPvrDevState()); }, "true"},
        {"pvrDevSizeLimit set", code(0x101E, [](Parcel& p) { p.writeUint32(1800); }), nullptr,
         [&] {
             m->pvrDevSizeLimit(1800);
             return std::string("-");
         },
         "-"},
        {"pvrDevSizeLimit get", code(0x101F), [](Parcel& p) { p.writeUint32(4000000000u); },
         [&] { return std::to_string(m->pvrDevSizeLimit()); }, "4000000000"},
        {"GetDiskTotalSize", code(0x1020, s("/dev/sdb")), [](Parcel& p) { p.writeInt64(64); },
         [&] { return std::to_string(m->GetDiskTotalSize("/dev/sdb")); }, "64"},
        {"MarkPvrDev",
         code(0x1021,
              [](Parcel& p) {
                  p.writeCString("/dev/sdb1");
                  p.writeBool(true);
              }),
         boolReply, [&] { return b(m->MarkPvrDev("/dev/sdb1", true)); }, "true"},
        {"GetPvrMountPath", code(0x1022), [](Parcel& p) { p.writeCString("/mnt/pvr/shared/sdb1"); },
         [&] { return m->GetPvrMountPath(); }, "/mnt/pvr/shared/sdb1"},
        {"GetPartitionFsType", code(0x1015, s("/dev/sdb1")), [](Parcel& p) { p.writeCString("ext4"); },
         [&] { return m->GetPartitionFsType("/dev/sdb1"); }, "ext4"},
        {"CheckDevAvailForPvr", code(0x1023, s("/dev/sdb")), [](Parcel& p) { p.writeInt32(2); },
         [&] { return std::to_string(m->CheckDevAvailForPvr("/dev/sdb")); }, "2"},
        {"readDir",
         code(0x1025,
              [](Parcel& p) {
                  p.writeCString("/m");
                  p.writeInt32(2);
                  p.writeInt64(65535);
              }),
         boolReply, [&] { return b(m->readDir("/m", 2, 0xffff)); }, "true"},
        {"getDirSize", code(0x1028, s("/m")), boolReply, [&] { return b(m->getDirSize("/m")); }, "true"},
        {"copy",
         code(0x1029,
              [](Parcel& p) {
                  p.writeCString("/m/a");
                  p.writeInt32(4);
              }),
         boolReply, [&] { return b(m->copy("/m/a", 4)); }, "true"},
        {"writeFile",
         code(0x102E,
              [](Parcel& p) {
                  p.writeCString("/m/f");
                  p.writeInt32(3);
                  p.write("abc", 3);
              }),
         boolReply, [&] { return b(m->writeFile("/m/f", data, 3)); }, "true"},
        {"systemCmd",
         code(0x1033,
              [](Parcel& p) {
                  p.writeInt32(12);
                  p.writeCString("wpa_cli scan");
              }),
         [](Parcel& p) { p.writeInt32(3); }, [&] { return std::to_string(m->systemCmd("wpa_cli scan", 12)); },
         "3"},
        {"vyrChmod",
         code(0x1035,
              [](Parcel& p) {
                  p.writeCString("/m/f");
                  p.writeInt32(0644);
              }),
         [](Parcel& p) {
             p.writeInt32(-1);
             p.writeInt32(13);
         },
         [&] {
             errno = 0;
             int r = m->vyrChmod("/m/f", 0644);
             return std::to_string(r) + "/" + std::to_string(errno);
         },
         "-1/13"},
        {"mount", code(0x100D, s("sda")), boolReply, [&] { return b(m->mount("sda")); }, "true"},
        {"unmount", code(0x100E, s("sda")), boolReply, [&] { return b(m->unmount("sda")); }, "true"},
        {"vyrOpen",
         code(0x1036,
              [](Parcel& p) {
                  p.writeCString("/m/f");
                  p.writeInt32(2);
                  p.writeInt32(0600);
              }),
         [](Parcel& p) { p.writeInt32(7); }, [&] { return std::to_string(m->vyrOpen("/m/f", 2, 0600)); }, "7",
         true},
        {"vyrClose", code(0x1037, [](Parcel& p) { p.writeInt32(7); }),
         [](Parcel& p) {
             p.writeInt32(-1);
             p.writeInt32(9);
         },
         [&] {
             int r = m->vyrClose(7);
             return std::to_string(r) + "/" + std::to_string(errno);
         },
         "-1/9"},
        {"vyrWrite",
         code(0x1039,
              [](Parcel& p) {
                  p.writeInt32(7);
                  p.writeInt32(3);
                  p.write("abc", 3);
              }),
         [](Parcel& p) { p.writeInt32(3); }, [&] { return std::to_string(m->vyrWrite(7, data, 3)); }, "3"},
        {"vyrRead",
         code(0x1038,
              [](Parcel& p) {
                  p.writeInt32(7);
                  p.writeInt32(2);
              }),
         [](Parcel& p) {
             p.writeInt32(4);
             p.writeInt32(4);
             p.write("wxyz", 4);
         },
         [&] {
             char out[3] = {};
             ssize_t r = m->vyrRead(7, out, 2);
             return std::to_string(r) + "/" + out;
         },
         "4/wx"},
        {"vyrRead short block",
         code(0x1038,
              [](Parcel& p) {
                  p.writeInt32(7);
                  p.writeInt32(2);
              }),
         [](Parcel& p) {
             p.writeInt32(4);
             p.writeInt32(0x7fffffff);
             p.write("wxyz", 4);
         },
         [&] {
             char out[3] = {};
             ssize_t r = m->vyrRead(7, out, 2);
             return std::to_string(r) + "/" + out;
         },
         "-1/"},
        {"vyrRead error",
         code(0x1038,
              [](Parcel& p) {
                  p.writeInt32(7);
                  p.writeInt32(2);
              }),
         [](Parcel& p) {
             p.writeInt32(-1);
             p.writeInt32(9);
         },
         [&] {
             char out[3] = {};
             ssize_t r = m->vyrRead(7, out, 2);
             return std::to_string(r) + "/" + std::to_string(errno);
         },
         "-1/9"},
        {"copyFile",
         code(0x102A,
              [](Parcel& p) {
                  p.writeCString("/a");
                  p.writeCString("/b");
              }),
         boolReply, [&] { return b(m->copyFile("/a", "/b")); }, "true"},
        {"copyDir",
         code(0x102B,
              [](Parcel& p) {
                  p.writeCString("/a");
                  p.writeCString("/b");
              }),
         boolReply, [&] { return b(m->copyDir("/a", "/b")); }, "true"},
        {"createDir",
         code(0x102D,
              [](Parcel& p) {
                  p.writeCString("/a");
                  p.writeInt32(2);
              }),
         boolReply, [&] { return b(m->createDir("/a", 2)); }, "true"},
        {"deleteFile",
         code(0x1027,
              [](Parcel& p) {
                  p.writeCString("/a");
                  p.writeInt32(2);
              }),
         boolReply, [&] { return b(m->deleteFile("/a", 2)); }, "true"},
        {"deleteDir",
         code(0x1026,
              [](Parcel& p) {
                  p.writeCString("/a");
                  p.writeInt32(1);
                  p.writeInt32(2);
              }),
         boolReply, [&] { return b(m->deleteDir("/a", 1, 2)); }, "true"},
        {"move",
         code(0x103A,
              [](Parcel& p) {
                  p.writeCString("/a");
                  p.writeCString("/b");
                  p.writeBool(true);
              }),
         boolReply, [&] { return b(m->move("/a", "/b", true)); }, "true"},
        {"renameFile",
         code(0x102C,
              [](Parcel& p) {
                  p.writeCString("/a");
                  p.writeCString("/b");
                  p.writeBool(false);
              }),
         boolReply, [&] { return b(m->renameFile("/a", "/b", false)); }, "true"},
        {"vyrSync", code(0x103B, [](Parcel& p) { p.writeInt32(7); }), [](Parcel& p) { p.writeInt32(2); },
         [&] { return b(m->vyrSync(7)); }, "true"},
    };
    for (const WireCase& c : cases) {
        service->SetReply(c.reply);
        EXPECT_EQ(c.result, c.run()) << c.name;
        EXPECT_TRUE(service->TokenOk()) << c.name;
        std::string got = service->LastRequest();
        std::string want = bytes(c.request);
        if (c.token) {
            EXPECT_TRUE(service->EndedInBinder()) << c.name;
            EXPECT_EQ(want.size() + kBinderRecord, got.size()) << c.name;
            got = got.substr(0, want.size());
        }
        EXPECT_EQ(want, got) << c.name;
    }
}

TEST(StorageClientWireTest, OutputCommandIsCutToTheCallersBuffer) {
    android::sp<RecordingService> service = new RecordingService();
    ASSERT_EQ(android::NO_ERROR,
              android::defaultServiceManager()->addService(android::String16("VyrStorageService"), service));
    VyrStorageManager* m = VyrStorageManager::instance();
    service->SetReply([](Parcel& p) {
        p.writeInt32(6);
        p.writeCString("abcdef");
    });
    char buf[8] = "zzzzzzz";
    EXPECT_EQ(6, m->systemCmd("wpa_cli scan", 12, buf, 4));
    EXPECT_STREQ("abc", buf);
    Parcel want;
    want.writeInt32(0x1034);
    want.writeCString("wpa_cli scan");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(want.data()), want.dataSize()),
              service->LastRequest());

    service->SetReply([](Parcel& p) { p.writeInt32(0); });
    std::strcpy(buf, "keep");
    EXPECT_EQ(0, m->systemCmd("wpa_cli scan", 12, buf, 4));
    EXPECT_STREQ("keep", buf);
    service->SetReply([](Parcel& p) { p.writeInt32(-5); });
    EXPECT_EQ(-1, m->systemCmd("wpa_cli scan", 12, buf, 4));
    EXPECT_EQ(-1, m->systemCmd(nullptr, 0, buf, 4));
    EXPECT_EQ(-1, m->systemCmd("x", 1, nullptr, 4));
    EXPECT_FALSE(m->writeFile("/a", nullptr, -1));
    EXPECT_FALSE(m->setListener(nullptr));
}
