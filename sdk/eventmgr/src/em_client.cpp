#include "vyremclient.h"

#include "em_datagram.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "vyrhost/runtime_dir.h"
#include "vyrhost/unix_socket.h"

// Layout under <runtime>/em/:
//   <pid>.sock            datagram socket of a listening process
//   c<class-hex>/<pid>    one empty file per subscription
// A notifier lists the class folder and sends one datagram per subscriber;
// entries of processes that are gone are removed on the way.

namespace {

const uint32_t kMagic = 0x454d414cu;  // "EMAL"

struct FrameHeader {
    uint32_t magic;
    uint32_t code;
    uint32_t len;
};

std::mutex g_lock;
std::map<uint32_t, EMAL_ComponentNotify> g_handlers;
// Held while a listener runs, so that a removal returns only once no call of
// the removed listener is still going on.
std::mutex g_dispatchLock;
std::thread::id g_receiverThread;
int g_sock = -1;
std::string g_dir;

// A subscriber whose queue is full gets a short grace to make room (a burst of
// events to a listener that reads them); one that still takes nothing loses
// the event and counts as stuck, getting no grace again until it takes one, so
// a stopped or dead subscriber costs a sender one grace, never a wait per event.
constexpr int kGraceMs = 200;

struct SubscriberState {
    unsigned long dropped = 0;
    bool stuck = false;
};
std::mutex g_dropLock;
std::map<std::string, SubscriberState> g_subscribers;

bool isStuck(const std::string& pid) {
    std::lock_guard<std::mutex> lock(g_dropLock);
    auto it = g_subscribers.find(pid);
    return it != g_subscribers.end() && it->second.stuck;
}

void markTaken(const std::string& pid) {
    std::lock_guard<std::mutex> lock(g_dropLock);
    auto it = g_subscribers.find(pid);
    if (it != g_subscribers.end()) {
        it->second.stuck = false;
    }
}

void countDrop(const std::string& pid) {
    std::lock_guard<std::mutex> lock(g_dropLock);
    SubscriberState& st = g_subscribers[pid];
    st.stuck = true;
    if (st.dropped++ == 0) {
        std::fprintf(stderr, "[EMAL] subscriber %s does not read its events; dropping them\n", pid.c_str());
    }
}

// Waits up to kGraceMs for room in the subscriber's queue, then sends once more without waiting.
ssize_t sendAfterGrace(const sockaddr_un& addr, socklen_t addrLen, msghdr* msg) {
    vyrhost::UniqueFd s(socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    // Connected, poll() reports when the peer's queue has room.
    if (!s || connect(s.get(), reinterpret_cast<const sockaddr*>(&addr), addrLen) != 0) {
        return -1;
    }
    pollfd p{s.get(), POLLOUT, 0};
    if (vyrhost::retryEintr([&] { return poll(&p, 1, kGraceMs); }) <= 0) {
        errno = EAGAIN;
        return -1;
    }
    msghdr connected = *msg;
    connected.msg_name = nullptr;
    connected.msg_namelen = 0;
    return vyrhost::retryEintr([&] { return sendmsg(s.get(), &connected, MSG_NOSIGNAL | MSG_DONTWAIT); });
}

uint32_t classOf(uint32_t code) {
    return code & 0xFFFF0000u;
}

std::string classDir(const std::string& dir, uint32_t cls) {
    char name[32];
    std::snprintf(name, sizeof name, "/c%08x", cls);
    return dir + name;
}

bool emDir(std::string* dir) {
    std::string err;
    if (!vyrhost::runtimeSubdir("em", dir, &err)) {
        std::fprintf(stderr, "[EMAL] %s\n", err.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool EmDecodeDatagram(const char* buf, size_t n, EmDatagram* out) {
    FrameHeader h;
    if (n < sizeof h) {
        return false;
    }
    std::memcpy(&h, buf, sizeof h);
    if (h.magic != kMagic || h.len > EMAL_MAX_DATA_LEN || n != sizeof h + h.len) {
        return false;
    }
    out->code = h.code;
    out->len = h.len;
    out->data = h.len > 0 ? buf + sizeof h : nullptr;
    return true;
}

namespace {

void receiveLoop(int sock) {
    std::vector<char> buf(sizeof(FrameHeader) + EMAL_MAX_DATA_LEN + 1);
    for (;;) {
        char ctrl[CMSG_SPACE(sizeof(struct ucred))];
        struct iovec iov = {buf.data(), buf.size()};
        struct msghdr msg;
        std::memset(&msg, 0, sizeof msg);
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        msg.msg_control = ctrl;
        msg.msg_controllen = sizeof ctrl;
        ssize_t n = vyrhost::retryEintr([&] { return recvmsg(sock, &msg, 0); });
        if (n < 0) {
            return;
        }
        // Only this user's processes may raise events here.
        bool trusted = false;
        for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c != nullptr; c = CMSG_NXTHDR(&msg, c)) {
            if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_CREDENTIALS) {
                struct ucred cred;
                std::memcpy(&cred, CMSG_DATA(c), sizeof cred);
                trusted = cred.uid == geteuid();
            }
        }
        EmDatagram ev;
        if (!trusted || !EmDecodeDatagram(buf.data(), static_cast<size_t>(n), &ev)) {
            continue;
        }
        std::lock_guard<std::mutex> dispatching(g_dispatchLock);
        EMAL_ComponentNotify handler = nullptr;
        {
            std::lock_guard<std::mutex> lk(g_lock);
            auto it = g_handlers.find(classOf(ev.code));
            if (it != g_handlers.end()) {
                handler = it->second;
            }
        }
        if (handler != nullptr) {
            handler(ev.code, const_cast<char*>(ev.data), ev.len, nullptr);
        }
    }
}

// Opens this process's socket and receiver thread once; caller holds g_lock.
bool ensureReceiver() {
    if (g_sock >= 0) {
        return true;
    }
    if (!emDir(&g_dir)) {
        return false;
    }
    std::string path = g_dir + "/" + std::to_string(getpid()) + ".sock";
    sockaddr_un addr;
    socklen_t addrLen;
    if (!vyrhost::unixAddress(path, &addr, &addrLen)) {
        return false;
    }
    vyrhost::UniqueFd s(socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (!s) {
        return false;
    }
    int one = 1;
    setsockopt(s.get(), SOL_SOCKET, SO_PASSCRED, &one, sizeof one);
    int rcv = 4 * 1024 * 1024;
    setsockopt(s.get(), SOL_SOCKET, SO_RCVBUF, &rcv, sizeof rcv);
    unlink(path.c_str());  // a socket left by an earlier process with this pid
    if (bind(s.get(), reinterpret_cast<sockaddr*>(&addr), addrLen) != 0) {
        return false;
    }
    // Kept for the life of the process: the receiver thread reads it until exit.
    g_sock = s.release();
    std::thread receiver(receiveLoop, g_sock);
    g_receiverThread = receiver.get_id();
    receiver.detach();
    return true;
}

}  // namespace

extern "C" int EMAL_AddListener(unsigned int eventClass, EMAL_ComponentNotify handler) {
    if (handler == nullptr) {
        return -1;
    }
    std::lock_guard<std::mutex> lk(g_lock);
    if (!ensureReceiver()) {
        return -1;
    }
    std::string cdir = classDir(g_dir, classOf(eventClass));
    if (mkdir(cdir.c_str(), 0700) != 0 && errno != EEXIST) {
        return -1;
    }
    std::string entry = cdir + "/" + std::to_string(getpid());
    vyrhost::UniqueFd fd(open(entry.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd) {
        return -1;
    }
    g_handlers[classOf(eventClass)] = handler;
    return 0;
}

extern "C" int EMAL_RemoveListener(unsigned int eventClass) {
    bool fromListener;
    {
        std::lock_guard<std::mutex> lk(g_lock);
        auto it = g_handlers.find(classOf(eventClass));
        if (it == g_handlers.end()) {
            return -1;
        }
        g_handlers.erase(it);
        unlink((classDir(g_dir, classOf(eventClass)) + "/" + std::to_string(getpid())).c_str());
        fromListener = std::this_thread::get_id() == g_receiverThread;
    }
    // Wait out a call already in progress (a listener removing itself cannot wait for itself).
    if (!fromListener) {
        std::lock_guard<std::mutex> wait(g_dispatchLock);
    }
    return 0;
}

extern "C" int EMAL_Notify(unsigned int eventCode, void* data, unsigned int len) {
    if (len > EMAL_MAX_DATA_LEN || (data == nullptr && len > 0)) {
        return -1;
    }
    std::string dir;
    if (!emDir(&dir)) {
        return -1;
    }
    std::string cdir = classDir(dir, classOf(eventCode));
    DIR* d = opendir(cdir.c_str());
    if (d == nullptr) {
        return 0;
    }
    std::vector<std::string> pids;
    while (struct dirent* e = readdir(d)) {
        if (e->d_name[0] != '.') {
            pids.emplace_back(e->d_name);
        }
    }
    closedir(d);
    if (pids.empty()) {
        return 0;
    }
    vyrhost::UniqueFd s(socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (!s) {
        return -1;
    }
    FrameHeader h = {kMagic, eventCode, len};
    struct iovec iov[2] = {{&h, sizeof h}, {data, len}};
    int sent = 0;
    for (const auto& pid : pids) {
        sockaddr_un addr;
        socklen_t addrLen;
        if (!vyrhost::unixAddress(dir + "/" + pid + ".sock", &addr, &addrLen)) {
            continue;
        }
        struct msghdr msg;
        std::memset(&msg, 0, sizeof msg);
        msg.msg_name = &addr;
        msg.msg_namelen = addrLen;
        msg.msg_iov = iov;
        msg.msg_iovlen = len ? 2 : 1;
        // Never waits: a subscriber that is stopped or does not read loses this event, not the sender.
        ssize_t n = vyrhost::retryEintr([&] { return sendmsg(s.get(), &msg, MSG_NOSIGNAL | MSG_DONTWAIT); });
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && !isStuck(pid)) {
            n = sendAfterGrace(addr, addrLen, &msg);
        }
        if (n >= 0) {
            ++sent;
            markTaken(pid);
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            countDrop(pid);
        } else if (errno == ECONNREFUSED || errno == ENOENT) {
            // The listener is gone: drop its subscription.
            unlink((cdir + "/" + pid).c_str());
        }
    }
    return sent;
}
