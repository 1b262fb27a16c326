#include "LocalSocketClient.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cJSON.h>

#include "earback_settings.h"
#include "qv_platform.h"
#include "vyrhost/sleep_seam.h"
#include "vyrhost/unique_fd.h"

namespace {

LocalSocketClient gClient;
const pthread_t kNoThread = static_cast<pthread_t>(-1);

// Connect results besides 0.
const int kConnectFailed = -1;
const int kPeerRefused = -2;

bool setTimeout(int fd, int option, int seconds) {
    struct timeval tv = {seconds, 0};
    return setsockopt(fd, SOL_SOCKET, option, &tv, sizeof tv) == 0;
}

int create_client_socket() {
    vyrhost::UniqueFd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd) {
        return -1;
    }
    if (!setTimeout(fd.get(), SO_SNDTIMEO, 5)) {
        QVLOGE("[%s]%s: set setsockopt send time out error!\n\n");
        return -1;
    }
    if (!setTimeout(fd.get(), SO_RCVTIMEO, 5)) {
        QVLOGE("[%s]%s: set setsockopt receive time out error!\n\n");
        return -1;
    }
    return fd.release();
}

// The abstract address of `name`: a zero byte, then the name without terminator.
int get_socket_make_sockaddr_un(const std::string& name, struct sockaddr_un* addr, socklen_t* len) {
    memset(addr, 0, sizeof *addr);
    if (name.empty() || name.size() + 1 > sizeof addr->sun_path) {
        return -1;
    }
    addr->sun_family = AF_UNIX;
    memcpy(addr->sun_path + 1, name.data(), name.size());
    *len = static_cast<socklen_t>(offsetof(struct sockaddr_un, sun_path) + 1 + name.size());
    return 0;
}

void storeSocket(vyrhost::UniqueFd fd) {
    std::lock_guard<std::mutex> lock(gClient.mMutex);
    if (gClient.mSockId >= 0) {
        close(gClient.mSockId);
    }
    gClient.mSockId = fd.release();
    QVLOGI("[%s]%s: connected with %d!\n\n", gClient.mSockId);
}

// Abstract names carry no permissions: only a server of the expected uid
// gets the engine's frames.
bool peerAllowed(int fd) {
    struct ucred cred;
    socklen_t len = sizeof cred;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) {
        QVLOGE("[%s]%s: cannot tell the server's uid, %s\n", strerror(errno));
        return false;
    }
    if (!qvEarBackServerUidAllowed(cred.uid)) {
        QVLOGE("[%s]%s: refusing server of uid %u\n", static_cast<unsigned>(cred.uid));
        return false;
    }
    return true;
}

// The socket is made and connected outside mMutex, so producers never wait
// on a slow connect; only storing it takes the lock.
int connectSocket(bool shortTimeouts) {
    vyrhost::UniqueFd fd(create_client_socket());
    if (!fd) {
        QVLOGE("[%s]%s: unable to create client socket!\n\n");
        return kConnectFailed;
    }
    struct sockaddr_un addr;
    socklen_t len = 0;
    if (get_socket_make_sockaddr_un(qvEarBackSocketName(), &addr, &len) != 0) {
        QVLOGE("[%s]%s: get_socket_make_sockaddr_un error!\n\n");
        return kConnectFailed;
    }
    if (shortTimeouts) {
        if (!setTimeout(fd.get(), SO_SNDTIMEO, 1)) {
            QVLOGW("[%s]%s: set setsockopt send time out error!\n\n");
        }
        if (!setTimeout(fd.get(), SO_RCVTIMEO, 1)) {
            QVLOGW("[%s]%s: set setsockopt recv time out error!\n\n");
        }
    }
    if (connect(fd.get(), reinterpret_cast<struct sockaddr*>(&addr), len) != 0) {
        QVLOGE("[%s]%s: failed to connect to server!\n\n");
        return kConnectFailed;
    }
    if (!peerAllowed(fd.get())) {
        return kPeerRefused;
    }
    storeSocket(std::move(fd));
    return 0;
}

int currentSocket() {
    std::lock_guard<std::mutex> lock(gClient.mMutex);
    return gClient.mSockId;
}

// The whole buffer or false. MSG_NOSIGNAL: a server that went away must
// fail the write, not raise SIGPIPE in the engine's process.
bool sendAll(int fd, const char* buf, int len) {
    int done = 0;
    while (done < len) {
        ssize_t n = send(fd, buf + done, static_cast<size_t>(len - done), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<int>(n);
    }
    return true;
}

ssize_t readSome(int fd, char* buf, size_t len) {
    ssize_t n;
    do {
        n = read(fd, buf, len);
    } while (n < 0 && errno == EINTR);
    return n;
}

int connectToLocalSockServer() {
    return connectSocket(true) == 0 ? 0 : -1;
}

int disconnectFromServer() {
    std::lock_guard<std::mutex> lock(gClient.mMutex);
    if (gClient.mSockId >= 0) {
        QVLOGI("[%s]%s: close socket id!\n\n");
        close(gClient.mSockId);
        gClient.mSockId = -1;
    }
    return 0;
}

int sendMessageAsync(char* buf, int size) {
    if (buf == nullptr || size <= 0) {
        return -1;
    }
    SOQvMessage* msg = static_cast<SOQvMessage*>(calloc(1, sizeof(SOQvMessage)));
    char* copy = static_cast<char*>(malloc(static_cast<size_t>(size)));
    if (msg == nullptr || copy == nullptr) {
        QVLOGE("[%s]%s: failed to malloc \n");
        free(msg);
        free(copy);
        return -1;
    }
    memcpy(copy, buf, static_cast<size_t>(size));
    msg->buffer = copy;
    msg->size = size;
    std::lock_guard<std::mutex> lock(gClient.mMutex);
    if (gClient.mLastMessage != nullptr) {
        gClient.mLastMessage->next = msg;
    } else {
        gClient.mMessages = msg;
    }
    gClient.mLastMessage = msg;
    return 0;
}

int sendMessage(char* buf, int len) {
    std::lock_guard<std::mutex> lock(gClient.mMutex);
    if (gClient.mSockId < 0) {
        QVLOGE("[%s]%s: invalid socket id to send \n");
        return -1;
    }
    if (!sendAll(gClient.mSockId, buf, len)) {
        QVLOGE("[%s]%s: failed to write errno:%d\n", errno);
        return -1;
    }
    QVLOGD("[%s]%s: send %d bytes\n", len);
    return len;
}

int sendMessageRetry(char* buf, int len) {
    int r = -1;
    for (int attempt = 0; attempt < 3; ++attempt) {
        r = sendMessage(buf, len);
        if (r == len) {
            break;
        }
        vyrhost::sleepMs(50);
        disconnectFromServer();
        connectToLocalSockServer();
    }
    return r;
}

int recvMessage(char* buf, int len) {
    std::lock_guard<std::mutex> lock(gClient.mMutex);
    if (gClient.mSockId < 0) {
        QVLOGE("[%s]%s: invalid socket id to recv \n");
        return -1;
    }
    ssize_t n = readSome(gClient.mSockId, buf, static_cast<size_t>(len));
    if (n <= 0) {
        QVLOGE("[%s]%s: failed to read \n");
        return -1;
    }
    return static_cast<int>(n);
}

int setupLSockEBCommListener(onEarBackCommunicationResetCB cb) {
    std::lock_guard<std::mutex> lock(gClient.mMutex);
    gClient.mCallback = cb;
    return 0;
}

bool hasMessages() {
    std::lock_guard<std::mutex> lock(gClient.mMutex);
    return gClient.mMessages != nullptr;
}

SOQvMessage* takeMessage(int* fd) {
    std::lock_guard<std::mutex> lock(gClient.mMutex);
    SOQvMessage* msg = gClient.mMessages;
    if (msg != nullptr) {
        gClient.mMessages = msg->next;
        if (gClient.mMessages == nullptr) {
            gClient.mLastMessage = nullptr;
        }
    }
    *fd = gClient.mSockId;
    return msg;
}

// Writes the queue; after a failed write the connection is gone and the
// frames left in this pass are dropped.
void flushMessages() {
    int fd = -1;
    while (SOQvMessage* msg = takeMessage(&fd)) {
        if (fd >= 0 && !sendAll(fd, msg->buffer, msg->size)) {
            QVLOGE("[%s]%s: failed to write errno:%d\n", errno);
            disconnectFromServer();
        }
        free(msg->buffer);
        free(msg);
    }
}

void readServerMessage(int fd) {
    char buf[1024] = {0};
    if (readSome(fd, buf, sizeof buf - 1) <= 0) {
        QVLOGE("[%s]%s: failed to read \n");
        disconnectFromServer();
        return;
    }
    long long token = 0;
    if (!earBackServerToken(buf, &token)) {
        return;
    }
    QVLOGI("[%s]%s: token %lld, stored %lld\n", token, gClient.mSOPid);
    if (token != gClient.mSOPid) {
        QVLOGE("[%s]%s: SO pid changed!! %lu -> %lu \n", static_cast<unsigned long>(gClient.mSOPid),
               static_cast<unsigned long>(token));
        onEarBackCommunicationResetCB cb;
        {
            std::lock_guard<std::mutex> lock(gClient.mMutex);
            cb = gClient.mCallback;
        }
        if (cb != nullptr) {
            cb();
        }
    }
    gClient.mSOPid = token;
}

void* clientRoutine(void*) {
    while (gClient.mKeepRuning) {
        int fd = currentSocket();
        if (fd < 0) {
            int r = connectSocket(false);
            if (r != 0) {
                if (r == kConnectFailed) {
                    QVLOGE("[%s]%s: failed to connect to local socket server!\n");
                }
                vyrhost::sleepMs(1000);
            }
            continue;
        }
        struct pollfd p = {fd, POLLIN | POLLOUT, 0};
        int r = poll(&p, 1, 1000);
        if (r < 0 && errno == EINTR) {
            continue;
        }
        if (r < 0) {
            QVLOGE("[%s]%s: error happens when select, %s \n\n", strerror(errno));
            break;
        }
        if ((p.revents & POLLOUT) && hasMessages()) {
            flushMessages();
        } else {
            vyrhost::sleepMs(50);
        }
        fd = currentSocket();
        if (fd >= 0 && (p.revents & (POLLIN | POLLHUP | POLLERR))) {
            readServerMessage(fd);
        }
    }
    QVLOGI("[%s]%s: exit!\n");
    return nullptr;
}

int startRoutine() {
    QVLOGI("[%s]%s: \n");
    if (gClient.mThreadId != kNoThread) {
        return 0;
    }
    gClient.mKeepRuning = 1;
    if (pthread_create(&gClient.mThreadId, nullptr, clientRoutine, nullptr) != 0) {
        QVLOGE("[%s]%s: failed to start client routine!\n");
        gClient.mKeepRuning = 0;
        gClient.mThreadId = kNoThread;
        return -1;
    }
    return 0;
}

int stopRoutine() {
    QVLOGI("[%s]%s: \n");
    gClient.mKeepRuning = 0;
    if (gClient.mThreadId != kNoThread) {
        pthread_join(gClient.mThreadId, nullptr);
        gClient.mThreadId = kNoThread;
    }
    return 0;
}

}  // namespace

bool earBackServerToken(const char* text, long long* token) {
    cJSON* root = cJSON_Parse(text);
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(root, "token");
    bool ok = cJSON_IsNumber(item) && std::isfinite(item->valuedouble) && item->valuedouble >= -9.2e18 &&
              item->valuedouble <= 9.2e18;
    if (ok) {
        *token = static_cast<long long>(item->valuedouble);
    }
    cJSON_Delete(root);
    return ok;
}

LocalSocketClient* getLocalSocketClient() {
    static bool filled = [] {
        gClient.setupLSockEBCommListener = setupLSockEBCommListener;
        gClient.disconnectFromServer = disconnectFromServer;
        gClient.connectToLocalSockServer = connectToLocalSockServer;
        gClient.sendMessageAsync = sendMessageAsync;
        gClient.sendMessageRetry = sendMessageRetry;
        gClient.sendMessage = sendMessage;
        gClient.recvMessage = recvMessage;
        gClient.startRoutine = startRoutine;
        gClient.stopRoutine = stopRoutine;
        gClient.mFactoryInited = 1;
        return true;
    }();
    (void)filled;
    return &gClient;
}
