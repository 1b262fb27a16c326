#define LOG_TAG "Storage@ManagerService"
#include "Partitioning.h"

#include <cstring>
#include <sstream>

#include "JobThread.h"
#include "StorageLog.h"

namespace storage {
namespace {
const GuidPartitionInfo _partition_info[] = {
    {"ext2", "8300", "0FC63DAF-8483-4772-8E79-3D69D8477DE4", "Linux filesystem", "mkfs.ext4 -T largefile %s"},
    {"ntfs", "0700", "EBD0A0A2-B9E5-4433-87C0-68B6B72699C7", "Microsoft basic data",
     "/orvell/middleware/bin/mkntfs -Q -F --verbose %s"},
    {"vfat", "0700", "EBD0A0A2-B9E5-4433-87C0-68B6B72699C7", "Microsoft basic data",
     "mkfs -V -t vfat -F 32  %s"},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

void putBe32(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}
}  // namespace

const GuidPartitionInfo* GetPartitionInfo(const char* fstype) {
    if (fstype == nullptr) {
        return nullptr;
    }
    for (const GuidPartitionInfo* row = _partition_info; row->fstype != nullptr; ++row) {
        if (std::strcmp(row->fstype, fstype) == 0) {
            return row;
        }
    }
    return nullptr;
}

Argv FormatCommand(const GuidPartitionInfo& row, const std::string& device) {
    Argv argv;
    std::istringstream words(row.format);
    std::string w;
    while (words >> w) {
        argv.push_back(w == "%s" ? device : w);
    }
    return argv;
}

bool BuildPartitionLayout(const std::string& path, uint32_t sizePart1, unsigned char (&buf)[65], int* len) {
    std::memset(buf, 0, sizeof(buf));
    size_t l = path.size() + 1;
    if (path.empty() || l > 30) {
        return false;
    }
    std::memcpy(buf, path.c_str(), l);
    putBe32(buf + l, sizePart1);
    putBe32(buf + l + 4, sizePart1 == 0 ? 2 : 3);
    for (size_t part = 1; part < 4; ++part) {
        putBe32(buf + l + 8 * part, 0);
        putBe32(buf + l + 8 * part + 4, 2);
    }
    *len = static_cast<int>(l + 32);
    return true;
}

std::vector<unsigned char> SetAllPartitionsRecord(unsigned char status, const std::string& path,
                                                  uint32_t newSize) {
    std::vector<unsigned char> rec(1 + path.size() + 1 + (status == 0 ? 16 : 0), 0);
    rec[0] = status;
    std::memcpy(rec.data() + 1, path.data(), path.size());
    if (status == 0) {
        putBe32(rec.data() + 1 + path.size() + 1, newSize);  // then three zero sizes
    }
    return rec;
}

SStorageFormatInfo FormatRecord(const std::string& path, int result) {
    SStorageFormatInfo info = {};
    size_t n = path.size() < sizeof(info.devName) - 1 ? path.size() : sizeof(info.devName) - 1;
    std::memcpy(info.devName, path.data(), n);
    info.result = static_cast<uint32_t>(result);
    return info;
}

FormatJob::~FormatJob() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

bool FormatJob::Claim(const std::string& device, std::string* running) {
    std::lock_guard<std::mutex> lk(m_lock);
    if (!m_FormatDev.empty()) {
        *running = m_FormatDev;
        return false;
    }
    // An empty path still makes the job busy until it ends.
    m_FormatDev = device.empty() ? std::string(1, '\0') : device;
    return true;
}

void FormatJob::StartTimer(unsigned int ms, int signalId, int queueHandle) {
    TosvFormat.StartTimer(ms, signalId, queueHandle, 0);
}

int FormatJob::Start(std::function<void()> work) {
    // The previous job has released the state; its thread ends right after.
    if (m_thread.joinable()) {
        m_thread.join();
    }
    int err = StartJobThread(&m_thread, [this, work] {
        work();
        Release();
    });
    if (err != 0) {
        Release();
    }
    return err;
}

void FormatJob::Release() {
    std::lock_guard<std::mutex> lk(m_lock);
    m_FormatDev.clear();
    TosvFormat.StopTimer();
}

bool FormatJob::IsTimeOut(const CKadroMsg* msg, std::string* device) {
    std::lock_guard<std::mutex> lk(m_lock);
    if (!TosvFormat.TimerIsValid(msg)) {
        return false;
    }
    *device = m_FormatDev.c_str();
    return true;
}

std::string FormatJob::Device() {
    std::lock_guard<std::mutex> lk(m_lock);
    return m_FormatDev.c_str();
}

}  // namespace storage
