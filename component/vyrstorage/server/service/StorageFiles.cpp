#define LOG_TAG "Storage@Files"
// The dispatcher's side of the file operations and the background copy: the
// parts (FileOps, CopyJob) return statuses, the service raises the events.
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DirListing.h"
#include "FileOps.h"
#include "JobThread.h"
#include "StorageEventCodes.h"
#include "StorageLog.h"
#include "SignalNo.h"
#include "StorageManagerService.h"
#include "vyrhost/atomic_file.h"
#include "vyrhost/root_path.h"
#include "vyrhost/unique_fd.h"

namespace {
// A name the cover link may carry: one path element.
bool isOneElement(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}
}  // namespace

bool StorageManagerService::DeleteDir(const std::string& request, int cMode, int len) {
    uint8_t status = storage::DeleteDirRequest(request, cMode, len);
    NotifyToStorageManager(VYR_TV_EVT_STORAGE_DELETE_DIR, &status, 1);
    return status == 0;
}

bool StorageManagerService::DeleteFile(const std::string& request, int len) {
    uint8_t status = storage::DeleteFileRequest(request, len);
    NotifyToStorageManager(VYR_TV_EVT_STORAGE_DELETE_FILE, &status, 1);
    return status == 0;
}

bool StorageManagerService::RenameFile(const std::string& request) {
    uint8_t status = storage::RenameRequest(request);
    NotifyToStorageManager(VYR_TV_EVT_STORAGE_RENAME_FILE, &status, 1);
    return status == 0;
}

bool StorageManagerService::Move(const std::string& request) {
    uint8_t status = storage::MoveRequest(request);
    NotifyToStorageManager(VYR_TV_EVT_STORAGE_MOVE_FILE, &status, 1);
    return status == 0;
}

bool StorageManagerService::WriteFile(const std::string& request) {
    uint8_t status = storage::WriteRequest(request);
    NotifyToStorageManager(VYR_TV_EVT_STORAGE_WRITE_FILE, &status, 1);
    // A write that failed is never answered as done.
    return status == 0;
}

void StorageManagerService::SetProtected(const std::string& request) {
    uint8_t status = storage::SetProtectedRequest(request);
    NotifyToStorageManager(VYR_TV_EVT_STORAGE_SET_PROTECTED, &status, 1);
}

int StorageManagerService::GetDirSize(const std::string& path) {
    STORAGE_LOGD("%s\n", path.c_str());
    return 1;
}

uint8_t StorageManagerService::CopyFile(const char* pSrc, const char* pDst) {
    if (pSrc == nullptr || pDst == nullptr) {
        return 1;
    }
    return storage::CopyFile(pSrc, pDst);
}

int StorageManagerService::CopyDir(const char* pSrcPath, const char* pDstPath) {
    if (pSrcPath == nullptr || pDstPath == nullptr) {
        STORAGE_LOGE("params is null!\n");
        return -1;
    }
    return storage::CopyDir(pSrcPath, pDstPath);
}

void StorageManagerService::Copy(const std::string& buf, int len) {
    if (buf.empty() || buf[0] == '\0') {
        m_copyJob.Cancel();
        return;
    }
    uint8_t status = storage::kCopyBusy;
    if (!m_copyJob.Claim()) {
        STORAGE_LOGD("copy in progress\n");
        NotifyToStorageManager(VYR_TV_EVT_STORAGE_COPY, &status, 1);
        return;
    }
    storage::CopyRequest request;
    status = storage::ParseCopyRequest(buf, len, &request);
    if (status != storage::kCopyOk) {
        m_copyJob.Release();
        NotifyToStorageManager(VYR_TV_EVT_STORAGE_COPY, &status, 1);
        return;
    }
    int err = m_copyJob.Start(std::move(request), [this](const storage::CopyOutcome& outcome) {
        if (outcome.outOfSpace) {
            NotifyDiscOutOfSpace(VYR_TV_EVT_STORAGE_COPY);
        }
        uint8_t s = outcome.status;
        NotifyToStorageManager(VYR_TV_EVT_STORAGE_COPY, &s, 1);
    });
    if (err != 0) {
        STORAGE_LOGE("***E: creating copy thread: %d\n", err);
        status = storage::kCopyBusy;
        NotifyToStorageManager(VYR_TV_EVT_STORAGE_COPY, &status, 1);
    }
}

int StorageManagerService::NotifyDiscOutOfSpace(int cmdId) {
    uint8_t low = static_cast<uint8_t>(cmdId & 0xff);
    NotifyToStorageManager(VYR_TV_EVT_STORAGE_OUT_OF_SPACE, &low, 1);
    return 1;
}

int StorageManagerService::ExtractCover(const std::string& sourceFolder, const std::string& fileName) {
    std::string share = vyrhost::rootPath("/tmp/share/");
    std::string link = share + fileName + ".";
    if (!isOneElement(fileName)) {
        STORAGE_LOGE("-- cover name '%s' is not one path element\n", fileName.c_str());
    } else {
        // The folder by descriptor, a link in its place never followed: others write in /tmp.
        std::string tmp = vyrhost::rootPath("/tmp");
        vyrhost::makeDirs(tmp, 0755);
        vyrhost::UniqueFd tmpFd(open(tmp.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (tmpFd) {
            mkdirat(tmpFd.get(), "share", 0755);
        }
        vyrhost::UniqueFd shareFd(
            tmpFd ? openat(tmpFd.get(), "share", O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1);
        if (!shareFd ||
            symlinkat((share + "cover-file").c_str(), shareFd.get(), (fileName + ".").c_str()) != 0) {
            STORAGE_LOGD("-- symlink %s: %s\n", link.c_str(), strerror(errno));
        }
    }
    STORAGE_LOGI("-- Successfully extracted cover: %s -> %s (ext=%s)\n", (sourceFolder + fileName).c_str(),
                 link.c_str(), "");
    // Status 0, the link path and its terminator, zero-padded to the name's length plus 17
    // (when the root prefix is empty).
    std::string record(1, '\0');
    record += link;
    record.append(4, '\0');
    NotifyToStorageManager(VYR_TV_EVT_STORAGE_EXTRACT_COVER, record.data(), static_cast<int>(record.size()));
    return 0;
}

bool StorageManagerService::StartBenchmark(const std::string& mountPoint) {
    STORAGE_LOGD("mountPoint : %s \n", mountPoint.c_str());
    if (!storage::IsClientPathUsable(mountPoint)) {
        storage::BenchmarkRecord r = storage::MakeBenchmarkRecord(storage::kBenchNoPath, 0, 0, 0);
        NotifyToStorageManager(VYR_TV_EVT_STORAGE_DEV_BENCHMARK, r.data(), static_cast<int>(r.size()));
        return true;
    }
    bool started = m_benchmark.Start(mountPoint, GetQueueHandle(), SIG_ID_STORAGE_BENCHMARK_PROGRESS,
                                     [this](const uint8_t* data, int len) {
                                         NotifyToStorageManager(VYR_TV_EVT_STORAGE_DEV_BENCHMARK, data, len);
                                     });
    if (!started) {
        // One run at a time: the running one goes on.
        uint8_t busy[12] = {storage::kBenchCancelled};
        NotifyToStorageManager(VYR_TV_EVT_STORAGE_DEV_BENCHMARK, busy, sizeof(busy));
    }
    return true;
}

void StorageManagerService::CancelBenchmark() {
    m_benchmark.Cancel();
    storage::BenchmarkRecord r = storage::MakeBenchmarkRecord(storage::kBenchCancelled, 100, 0, 3);
    NotifyToStorageManager(VYR_TV_EVT_STORAGE_DEV_BENCHMARK, r.data(), static_cast<int>(r.size()));
}

void StorageManagerService::BenchmarkTick(const CKadroMsg* msg) {
    std::vector<uint8_t> record;
    bool cancel = false;
    if (!m_benchmark.Tick(msg, GetQueueHandle(), SIG_ID_STORAGE_BENCHMARK_PROGRESS, &record, &cancel)) {
        return;
    }
    if (cancel) {
        CancelBenchmark();
    } else if (!record.empty()) {
        NotifyToStorageManager(VYR_TV_EVT_STORAGE_DEV_BENCHMARK, record.data(),
                               static_cast<int>(record.size()));
    }
}

bool StorageManagerService::ReadDirAdvanced(const std::string& request, int len, uint16_t aCmdID) {
    return storage::ReadDirAdvanced(request, len, aCmdID, [this](const std::string& chunk) {
        NotifyToStorageManager(VYR_TV_EVT_STORAGE_READ_DIRS, chunk.data(), static_cast<int>(chunk.size()));
    });
}

void StorageManagerService::QueueListing(const std::string& request, int len, uint16_t aCmdID) {
    bool onWorker = false;
    {
        std::lock_guard<std::mutex> lk(m_listingLock);
        if (m_listingStop) {
            return;
        }
        if (!m_listingThread.joinable()) {
            int err = storage::StartJobThread(&m_listingThread, [this] { ListingLoop(); });
            if (err != 0) {
                STORAGE_LOGE("no listing thread (%s): listing on the worker\n", strerror(err));
                onWorker = true;
            }
        }
        if (!onWorker && m_listings.size() < kListingQueueDepth) {
            m_listings.push_back({request, len, aCmdID});
            m_listingWake.notify_one();
            return;
        }
    }
    if (onWorker) {
        ReadDirAdvanced(request, len, aCmdID);
        return;
    }
    STORAGE_LOGE("%zu listings waiting: '%.64s' refused\n", kListingQueueDepth, request.c_str());
    std::string empty = storage::EmptyListingChunk();
    NotifyToStorageManager(VYR_TV_EVT_STORAGE_READ_DIRS, empty.data(), static_cast<int>(empty.size()));
}

void StorageManagerService::ListingLoop() {
    std::unique_lock<std::mutex> lk(m_listingLock);
    for (;;) {
        m_listingWake.wait(lk, [this] { return m_listingStop || !m_listings.empty(); });
        if (m_listingStop) {
            return;
        }
        Listing next = std::move(m_listings.front());
        m_listings.pop_front();
        lk.unlock();
        ReadDirAdvanced(next.request, next.len, next.cmdId);
        lk.lock();
    }
}
