#include "ShmMsg.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "KadroTrace.h"
#include "vyrhost/retry_eintr.h"
#include "vyrhost/runtime_dir.h"

namespace {

constexpr unsigned int kBlockHead = sizeof(SShmMsgDataHead) + sizeof(uint32_t);

bool makeFifo(const std::string& path) {
    if (::mkfifo(path.c_str(), 0600) == 0) {
        return true;
    }
    struct stat st;
    return errno == EEXIST && ::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode) &&
           st.st_uid == ::geteuid();
}

// Opens the segment file without following links; it must be a regular file.
vyrhost::UniqueFd openSegment(const std::string& path, int flags) {
    vyrhost::UniqueFd fd(::open(path.c_str(), flags | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0600));
    struct stat st;
    if (fd && (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))) {
        fd.reset();
    }
    return fd;
}

uint8_t* mapSegment(int fd, unsigned int size) {
    void* map = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    return map == MAP_FAILED ? nullptr : static_cast<uint8_t*>(map);
}

uint32_t loadWord(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

}  // namespace

bool ShmSegmentPath(const char* name, std::string* path, std::string* error) {
    std::string file = name != nullptr ? name : "";
    while (!file.empty() && file[0] == '/') {
        file.erase(0, 1);
    }
    if (!vyrhost::isSafeFileName(file, 100)) {
        *error = "bad segment name";
        return false;
    }
    std::string dir;
    if (!vyrhost::runtimeSubdir("shm", &dir, error)) {
        return false;
    }
    *path = dir + "/" + file;
    return true;
}

CShmMsgDst::~CShmMsgDst() {
    DeInit();
}

int CShmMsgDst::Init(const char* name, unsigned int size, int /*flags*/) {
    std::string error;
    if (m_map != nullptr) {
        TraceFormattedString(TRACE_KADROMSG, TRACELEVEL_ERROR, "E/ShmMsgDst: %s is open already\n",
                             m_path.c_str());
        return -1;
    }
    if (size < kShmControlBytes + kBlockHead) {
        TraceFormattedString(TRACE_KADROMSG, TRACELEVEL_ERROR, "E/ShmMsgDst: segment size %u too small\n",
                             size);
        return -1;
    }
    std::string path;
    if (!ShmSegmentPath(name, &path, &error)) {
        TraceFormattedString(TRACE_KADROMSG, TRACELEVEL_ERROR, "E/ShmMsgDst: %s\n", error.c_str());
        return -1;
    }
    vyrhost::UniqueFd fd = openSegment(path, O_CREAT);
    uint8_t* map = nullptr;
    int pipeFds[2];
    if (!fd || ::ftruncate(fd.get(), 0) != 0 || ::ftruncate(fd.get(), size) != 0 ||
        (map = mapSegment(fd.get(), size)) == nullptr || !makeFifo(path + ".ready") ||
        !makeFifo(path + ".taken")) {
        TraceFormattedString(TRACE_KADROMSG, TRACELEVEL_ERROR, "E/ShmMsgDst: cannot make %s: %s\n",
                             path.c_str(), std::strerror(errno));
        if (map != nullptr) {
            ::munmap(map, size);
        }
        return -1;
    }
    // Read-write opens keep a writer on each FIFO: no end-of-file, no blocking open.
    vyrhost::UniqueFd ready(::open((path + ".ready").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
    vyrhost::UniqueFd taken(::open((path + ".taken").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
    if (!ready || !taken || ::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        TraceFormattedString(TRACE_KADROMSG, TRACELEVEL_ERROR, "E/ShmMsgDst: cannot open the FIFOs of %s\n",
                             path.c_str());
        ::munmap(map, size);
        return -1;
    }
    m_wakeRead.reset(pipeFds[0]);
    m_wakeWrite.reset(pipeFds[1]);
    m_ready = std::move(ready);
    m_taken = std::move(taken);
    m_path = path;
    m_size = size;
    m_map = map;
    m_copy.reserve(size);
    m_thread = std::thread([this] { Run(); });
    return 0;
}

void CShmMsgDst::setDataArrivedCallback(ShmDataArrivedCallback fn, void* user) {
    std::lock_guard<std::mutex> lk(m_lock);
    m_callback = fn;
    m_user = user;
}

void CShmMsgDst::DeInit() {
    if (m_thread.joinable()) {
        char b = 1;
        (void)!::write(m_wakeWrite.get(), &b, 1);
        m_thread.join();
    }
    if (m_map != nullptr) {
        ::munmap(m_map, m_size);
        m_map = nullptr;
        ::unlink(m_path.c_str());
        ::unlink((m_path + ".ready").c_str());
        ::unlink((m_path + ".taken").c_str());
    }
    m_ready.reset();
    m_taken.reset();
    m_wakeRead.reset();
    m_wakeWrite.reset();
    std::lock_guard<std::mutex> lk(m_lock);
    m_callback = nullptr;
    m_user = nullptr;
}

void CShmMsgDst::Run() {
    for (;;) {
        struct pollfd fds[2] = {{m_ready.get(), POLLIN, 0}, {m_wakeRead.get(), POLLIN, 0}};
        if (vyrhost::retryEintr([&] { return ::poll(fds, 2, -1); }) < 0 || fds[1].revents != 0) {
            return;
        }
        char marks[64];
        ssize_t n = ::read(m_ready.get(), marks, sizeof marks);
        for (ssize_t i = 0; i < n; ++i) {
            Deliver();
            char b = 1;
            (void)!::write(m_taken.get(), &b, 1);
        }
    }
}

void CShmMsgDst::Deliver() {
    uint32_t committed = loadWord(m_map);
    if (committed < kBlockHead || committed > m_size - kShmControlBytes) {
        TraceFormattedString(TRACE_KADROMSG, TRACELEVEL_ERROR, "E/ShmMsgDst: block of %u bytes dropped\n",
                             committed);
        return;
    }
    m_copy.assign(m_map + kShmControlBytes, m_map + kShmControlBytes + committed);
    SShmMsgDataHead head;
    std::memcpy(&head, m_copy.data(), sizeof head);
    uint32_t length = loadWord(m_copy.data() + sizeof head);
    if (length > committed - kBlockHead) {
        TraceFormattedString(TRACE_KADROMSG, TRACELEVEL_ERROR,
                             "E/ShmMsgDst: block length %u exceeds the %u bytes committed\n", length,
                             committed);
        return;
    }
    ShmDataArrivedCallback fn;
    void* user;
    {
        std::lock_guard<std::mutex> lk(m_lock);
        fn = m_callback;
        user = m_user;
    }
    if (fn != nullptr) {
        fn(head, m_copy.data() + kBlockHead, length, user);
    }
}

CShmMsgSrc::~CShmMsgSrc() {
    DeInit();
}

int CShmMsgSrc::Init(const char* name) {
    std::string path, error;
    if (m_map != nullptr || !ShmSegmentPath(name, &path, &error)) {
        return -1;
    }
    vyrhost::UniqueFd fd = openSegment(path, 0);
    struct stat st;
    if (!fd || ::fstat(fd.get(), &st) != 0 ||
        st.st_size < static_cast<off_t>(kShmControlBytes + kBlockHead)) {
        return -1;
    }
    vyrhost::UniqueFd ready(::open((path + ".ready").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    vyrhost::UniqueFd taken(::open((path + ".taken").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    uint8_t* map = ready && taken ? mapSegment(fd.get(), static_cast<unsigned int>(st.st_size)) : nullptr;
    if (map == nullptr) {
        return -1;
    }
    m_size = static_cast<unsigned int>(st.st_size);
    m_map = map;
    m_ready = std::move(ready);
    m_taken = std::move(taken);
    return 0;
}

bool CShmMsgSrc::Write(const SShmMsgDataHead& head, const void* data, unsigned int length, int timeoutMs) {
    std::vector<uint8_t> bytes(kBlockHead + length);
    std::memcpy(bytes.data(), &head, sizeof head);
    std::memcpy(bytes.data() + sizeof head, &length, sizeof length);
    if (length > 0) {
        std::memcpy(bytes.data() + kBlockHead, data, length);
    }
    return WriteRaw(bytes, static_cast<uint32_t>(bytes.size()), timeoutMs);
}

bool CShmMsgSrc::WriteRaw(const std::vector<uint8_t>& bytes, uint32_t committed, int timeoutMs) {
    if (m_map == nullptr) {
        return false;
    }
    char stale[64];
    while (::read(m_taken.get(), stale, sizeof stale) > 0) {
    }
    size_t n = std::min<size_t>(bytes.size(), m_size - kShmControlBytes);
    std::memcpy(m_map + kShmControlBytes, bytes.data(), n);
    std::memcpy(m_map, &committed, sizeof committed);
    char b = 1;
    if (::write(m_ready.get(), &b, 1) != 1) {
        return false;
    }
    struct pollfd fd = {m_taken.get(), POLLIN, 0};
    if (vyrhost::retryEintr([&] { return ::poll(&fd, 1, timeoutMs); }) != 1) {
        return false;
    }
    return ::read(m_taken.get(), &b, 1) == 1;
}

void CShmMsgSrc::DeInit() {
    if (m_map != nullptr) {
        ::munmap(m_map, m_size);
        m_map = nullptr;
    }
    m_ready.reset();
    m_taken.reset();
}
