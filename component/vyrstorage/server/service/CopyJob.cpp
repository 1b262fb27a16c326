#define LOG_TAG "Storage@Copy"
#include "CopyJob.h"

#include <cerrno>

#include "FileOps.h"
#include "JobThread.h"
#include "StorageLog.h"

namespace storage {
namespace {
const char* const kCopyCompanions[] = {".desc", ".idx", ".idx.desc", ".xml"};

std::mutex g_hookLock;
std::function<void(const std::string&)> g_entryHook;

std::function<void(const std::string&)> entryHook() {
    std::lock_guard<std::mutex> lk(g_hookLock);
    return g_entryHook;
}

bool endsWithSlash(const std::string& s) {
    return !s.empty() && s.back() == '/';
}
}  // namespace

void SetCopyEntryHook(std::function<void(const std::string& path)> hook) {
    std::lock_guard<std::mutex> lk(g_hookLock);
    g_entryHook = std::move(hook);
}

uint8_t ParseCopyRequest(const std::string& buf, int len, CopyRequest* out) {
    *out = CopyRequest();
    // Only bytes both claimed and present count.
    size_t avail = len > 0 ? std::min(buf.size(), static_cast<size_t>(len)) : 0;
    std::string bytes = buf.substr(0, avail);
    size_t srcEnd = bytes.find('\0');
    out->src = bytes.substr(0, srcEnd);
    size_t dstEnd = std::string::npos;
    if (srcEnd != std::string::npos) {
        dstEnd = bytes.find('\0', srcEnd + 1);
        out->dst =
            bytes.substr(srcEnd + 1, dstEnd == std::string::npos ? std::string::npos : dstEnd - srcEnd - 1);
    }
    if (out->src.size() > kCopyPathMax || out->dst.size() > kCopyPathMax) {
        STORAGE_LOGE("***E: path too long\n");
        return kCopyInvalid;
    }
    if (endsWithSlash(out->src)) {
        out->type = kCopyDirType;
        return kCopyOk;
    }
    size_t typePos = dstEnd == std::string::npos ? std::string::npos : dstEnd + 1;
    if (typePos == std::string::npos || typePos >= bytes.size()) {
        return kCopyOk;
    }
    out->type = static_cast<uint8_t>(bytes[typePos]);
    if (out->type != 3) {
        return kCopyOk;
    }
    size_t cutArgLen = static_cast<size_t>(len) - typePos - 1;
    STORAGE_LOGD("cut_arg_len=%d (cut_arg_len MOD 4)=%d\n", static_cast<int>(cutArgLen),
                 static_cast<int>(cutArgLen % 4));
    // The cut part must lie in the real buffer too.
    if (cutArgLen % 4 != 2 || cutArgLen > 258 || typePos + 1 + cutArgLen > buf.size()) {
        STORAGE_LOGE("***E: invalid cut arguments\n");
        return kCopyInvalid;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(buf.data()) + typePos + 1;
    out->srcFlags = p[0];
    out->dstFlags = p[1];
    for (size_t i = 2; i + 4 <= cutArgLen; i += 4) {
        out->cuts.push_back(static_cast<int32_t>((uint32_t(p[i]) << 24) | (uint32_t(p[i + 1]) << 16) |
                                                 (uint32_t(p[i + 2]) << 8) | uint32_t(p[i + 3])));
    }
    return kCopyOk;
}

CopyOutcome RunCopy(const CopyRequest& request, const std::atomic<bool>& cancel) {
    STORAGE_LOGD("%s->%s t=%d\n", request.src.c_str(), request.dst.c_str(), request.type);
    int status = 0;
    switch (request.type) {
        case 0:
            status = CopyFile(request.src, request.dst);
            break;
        case 1:
        case 2:
            status = CopyFile(request.src, request.dst);
            if (status == 0) {
                for (const char* c : kCopyCompanions) {
                    STORAGE_LOGD("%s -> %s t=%d\n", (request.src + c).c_str(), (request.dst + c).c_str(),
                                 request.type);
                    CopyFile(request.src + c, request.dst + c);
                }
            }
            break;
        case kCopyDirType: {
            auto hook = entryHook();
            status = CopyDir(request.src, request.dst, &cancel, hook) & 0xff;
            break;
        }
        default:
            STORAGE_LOGD("***E: type: %d\n", request.type);
            status = kCopyInvalid;
            break;
    }
    CopyOutcome outcome;
    if (status == ENOSPC) {
        outcome.outOfSpace = true;
        status = kCopyInvalid;
    } else if (status == ENOEXEC) {
        status = 6;
    } else if (status == EMFILE) {
        status = kCopyBusy;
    }
    outcome.status = static_cast<uint8_t>(status);
    return outcome;
}

CopyJob::~CopyJob() {
    m_cancel = true;
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

bool CopyJob::Claim() {
    std::lock_guard<std::mutex> lk(m_lock);
    if (m_running) {
        return false;
    }
    m_running = true;
    return true;
}

void CopyJob::Release() {
    std::lock_guard<std::mutex> lk(m_lock);
    m_running = false;
}

bool CopyJob::Running() {
    std::lock_guard<std::mutex> lk(m_lock);
    return m_running;
}

int CopyJob::Start(CopyRequest request, std::function<void(const CopyOutcome&)> done) {
    // The previous copy has cleared its mark; its thread ends right after.
    if (m_thread.joinable()) {
        m_thread.join();
    }
    m_cancel = false;
    auto body = [this, r = std::move(request), d = std::move(done)]() mutable {
        copy_thread(this, std::move(r), std::move(d));
    };
    int err = StartJobThread(&m_thread, std::move(body));
    if (err != 0) {
        Release();
    }
    return err;
}

void CopyJob::copy_thread(CopyJob* job, CopyRequest request, std::function<void(const CopyOutcome&)> done) {
    CopyOutcome outcome = RunCopy(request, job->m_cancel);
    {
        std::lock_guard<std::mutex> lk(job->m_lock);
        job->m_running = false;
    }
    done(outcome);
}

}  // namespace storage
