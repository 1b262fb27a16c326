#include "VyrMailbox.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "vyrhost/root_path.h"
#include "vyrhost/sleep_seam.h"
#include "vyrhost/unique_fd.h"

namespace {
// The header words are shared with another process: the payload is published
// by the release store of the flags and seen after their acquire load.
uint32_t loadWord(const uint8_t* at) {
    return __atomic_load_n(reinterpret_cast<const uint32_t*>(at), __ATOMIC_ACQUIRE);
}
void storeWord(uint8_t* at, uint32_t v) {
    __atomic_store_n(reinterpret_cast<uint32_t*>(at), v, __ATOMIC_RELEASE);
}
}  // namespace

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
    // A fresh file has no pages behind the mapping until it is sized.
    if (st.st_size < static_cast<off_t>(kSize) && ::ftruncate(fd.get(), kSize) != 0) {
        return -2;
    }
    // The mapping outlives the descriptor.
    void* map = ::mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd.get(), 0);
    if (map == MAP_FAILED) {
        return -2;
    }
    m_map = static_cast<uint8_t*>(map);
    return 0;
}

void VyrMailbox::close() {
    if (m_map != nullptr) {
        ::munmap(m_map, kSize);
        m_map = nullptr;
    }
}

int VyrMailbox::exchange(const uint8_t* request, size_t len, std::vector<uint8_t>* reply, unsigned pollMs) {
    if (m_map == nullptr || len > kMaxPayload) {
        return -1;
    }
    std::memcpy(m_map + kPayloadOffset, request, len);
    storeWord(m_map + 4, static_cast<uint32_t>(len));
    storeWord(m_map, kRequestPending);
    while ((loadWord(m_map) & kReplyReady) == 0) {
        vyrhost::sleepMs(pollMs);
    }
    uint32_t replyLen = loadWord(m_map + 4);
    if (replyLen > kMaxPayload) {
        return -1;
    }
    reply->assign(m_map + kPayloadOffset, m_map + kPayloadOffset + replyLen);
    return 0;
}
