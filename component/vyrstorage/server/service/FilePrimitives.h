#pragma once
// Remote file primitives: descriptors live in the service's process. Each
// belongs to the client that opened it and is closed when that client goes
// (CloseClient, on its binder death notice); a client holds at most
// kMaxFdsPerClient of them and all clients together at most half of the
// process's descriptor limit, so a greedy client gets EMFILE long before the
// service itself runs out. Only descriptors this table opened are closed,
// read, written or synced (by any client); any other number gives -1 with
// EBADF. Paths must be allowed client paths (-1 with EACCES otherwise),
// resolved beneath their root; opens never follow a link in the last element,
// never wait on a FIFO or device, and create without set-id or sticky bits.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <sys/types.h>
#include <vector>

#include "vyrhost/unique_fd.h"

namespace storage {

// Who opened a descriptor: a calling process, by its pid and its start time (so a reused
// pid is another client), whatever token it sends.
using ClientId = uint64_t;
constexpr ClientId kNoClient = 0;
constexpr int kMaxFdsPerClient = 512;
// The client of the live process `pid` (its start time read from /proc/<pid>/stat);
// kNoClient when it is gone.
ClientId ClientOfProcess(pid_t pid);

class FileDescriptors {
public:
    // Each stores 0 in *err on success and the error number on failure.
    int VyrChmod(const char* pPath, int mode, int len, int* pErr);
    // With `pid` the client is that process: its descriptors are closed as soon as it ends
    // (a process descriptor wakes the table's watcher; no other client's call is needed).
    int VyrOpen(const char* pPath, int flags, int mode, int* pErr, ClientId client = kNoClient,
                pid_t pid = 0);
    int VyrClose(int fd, int* pErr);
    ssize_t VyrRead(int fd, void* pBuf, size_t bytes, int* pErr);
    ssize_t VyrWrite(int fd, const void* pBuf, size_t bytes, int* pErr);
    int VyrSync(int fd);

    // Closes every descriptor `client` opened; returns how many.
    int CloseClient(ClientId client);
    // Descriptors open for `client` (all clients with kNoClient).
    int OpenCount(ClientId client = kNoClient);

    FileDescriptors() = default;
    ~FileDescriptors();
    FileDescriptors(const FileDescriptors&) = delete;
    FileDescriptors& operator=(const FileDescriptors&) = delete;

private:
    struct Entry {
        std::shared_ptr<vyrhost::UniqueFd> fd;
        ClientId owner;
    };
    struct Client {
        int count = 0;    // descriptors held and opens under way (the cap counts both)
        int pending = 0;  // opens under way
        bool gone = false;
        vyrhost::UniqueFd pidfd;
    };
    // The descriptor while a call uses it: a racing close cannot free its number for reuse.
    std::shared_ptr<vyrhost::UniqueFd> Find(int fd);
    // With m_lock held: the watcher of `pid`'s end for `client`; false when it is gone.
    bool watchLocked(ClientId client, pid_t pid, Client* c);
    int closeClientLocked(ClientId client, std::vector<std::shared_ptr<vyrhost::UniqueFd>>* gone);
    void watchLoop();

    std::mutex m_lock;
    std::map<int, Entry> m_fds;
    std::map<ClientId, Client> m_clients;
    int m_total = 0;  // all clients' counts
    vyrhost::UniqueFd m_epoll;
    vyrhost::UniqueFd m_stop;
    std::thread m_watcher;
};

}  // namespace storage
