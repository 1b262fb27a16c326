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
#include <sys/types.h>

#include "vyrhost/unique_fd.h"

namespace storage {

// Who opened a descriptor: a number the hub gives each client token, or
// ClientOfPid for a caller that sent none.
using ClientId = uint64_t;
constexpr ClientId kNoClient = 0;
constexpr ClientId ClientOfPid(pid_t pid) {
    return (ClientId(1) << 63) | static_cast<uint32_t>(pid);
}
constexpr int kMaxFdsPerClient = 512;

class FileDescriptors {
public:
    // Each stores 0 in *err on success and the error number on failure.
    int VyrChmod(const char* pPath, int mode, int len, int* pErr);
    int VyrOpen(const char* pPath, int flags, int mode, int* pErr, ClientId client = kNoClient);
    int VyrClose(int fd, int* pErr);
    ssize_t VyrRead(int fd, void* pBuf, size_t bytes, int* pErr);
    ssize_t VyrWrite(int fd, const void* pBuf, size_t bytes, int* pErr);
    int VyrSync(int fd);

    // Closes every descriptor `client` opened; returns how many.
    int CloseClient(ClientId client);
    // Descriptors open for `client` (all clients with kNoClient).
    int OpenCount(ClientId client = kNoClient);

private:
    struct Entry {
        std::shared_ptr<vyrhost::UniqueFd> fd;
        ClientId owner;
    };
    // The descriptor while a call uses it: a racing close cannot free its number for reuse.
    std::shared_ptr<vyrhost::UniqueFd> Find(int fd);
    // Closes what callers without a token left when their process has gone.
    void ReapGonePids();

    std::mutex m_lock;
    std::map<int, Entry> m_fds;
    std::map<ClientId, int> m_counts;
};

}  // namespace storage
