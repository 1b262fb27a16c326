#include "VyrMailbox.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "vyrhost/retry_eintr.h"
#include "vyrhost/root_path.h"
#include "vyrhost/sleep_seam.h"
#include "vyrhost/unique_fd.h"

VyrMailbox::~VyrMailbox() {
    close();
}

int VyrMailbox::open(const std::string& path) {
    close();
    // Owner-only: whoever can write the mailbox can make the TV server act.
    vyrhost::UniqueFd fd(
        ::open(vyrhost::rootPath(path).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd) {
        return -1;
    }
    struct stat st;
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        errno = EPERM;
        return -1;
    }
    // The server maps the whole file: a fresh one is sized first.
    if (st.st_size < static_cast<off_t>(kSize) && ::ftruncate(fd.get(), kSize) != 0) {
        return -2;
    }
    m_fd = std::move(fd);
    return 0;
}

void VyrMailbox::close() {
    m_fd.reset();
}

// Whole reads and writes at an offset; a short one means the file shrank.
bool VyrMailbox::readWord(size_t offset, uint32_t* value) {
    return vyrhost::retryEintr([&] {
               return ::pread(m_fd.get(), value, sizeof *value, static_cast<off_t>(offset));
           }) == static_cast<ssize_t>(sizeof *value);
}

bool VyrMailbox::writeAt(size_t offset, const void* data, size_t len) {
    return vyrhost::retryEintr([&] { return ::pwrite(m_fd.get(), data, len, static_cast<off_t>(offset)); }) ==
           static_cast<ssize_t>(len);
}

int VyrMailbox::exchange(const uint8_t* request, size_t len, std::vector<uint8_t>* reply, unsigned pollMs,
                         unsigned timeoutMs) {
    if (!m_fd || len > kMaxPayload) {
        return -1;
    }
    // A write past the end would grow a truncated file again: check its size first.
    struct stat st;
    if (::fstat(m_fd.get(), &st) != 0 || st.st_size < static_cast<off_t>(kSize)) {
        return -1;
    }
    // Payload and length before the flags: the server reads them once it sees the request.
    const uint32_t len32 = static_cast<uint32_t>(len);
    const uint32_t pending = kRequestPending;
    if (!writeAt(kPayloadOffset, request, len) || !writeAt(4, &len32, sizeof len32) ||
        !writeAt(0, &pending, sizeof pending)) {
        return -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    uint32_t flags = 0;
    for (;;) {
        if (!readWord(0, &flags)) {
            return -1;
        }
        if ((flags & kReplyReady) != 0) {
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return -2;
        }
        vyrhost::sleepMs(pollMs);
    }
    uint32_t replyLen = 0;
    if (!readWord(4, &replyLen) || replyLen > kMaxPayload) {
        return -1;
    }
    reply->resize(replyLen);
    ssize_t n = vyrhost::retryEintr(
        [&] { return ::pread(m_fd.get(), reply->data(), replyLen, static_cast<off_t>(kPayloadOffset)); });
    if (n != static_cast<ssize_t>(replyLen)) {
        reply->clear();
        return -1;
    }
    return 0;
}
