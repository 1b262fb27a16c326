#pragma once
// Remote file primitives: descriptors live in the service's process and are
// shared by all clients. Only descriptors this table opened are closed, read,
// written or synced; any other number gives -1 with EBADF. Paths must be
// allowed client paths (-1 with EACCES otherwise); opens never follow a link
// in the last element.
#include <cstddef>
#include <mutex>
#include <set>
#include <sys/types.h>

namespace storage {

class FileDescriptors {
public:
    ~FileDescriptors();
    // Each stores 0 in *err on success and the error number on failure.
    int Chmod(const char* path, int mode, int len, int* err);
    int Open(const char* path, int flags, int mode, int* err);
    int Close(int fd, int* err);
    ssize_t Read(int fd, void* buf, size_t bytes, int* err);
    ssize_t Write(int fd, const void* buf, size_t bytes, int* err);
    int Sync(int fd);

private:
    bool Owns(int fd);

    std::mutex m_lock;
    std::set<int> m_fds;
};

}  // namespace storage
