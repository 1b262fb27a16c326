#define LOG_TAG "Storage@FilePrimitives"
#include "FilePrimitives.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "FileOps.h"
#include "StorageLog.h"

namespace storage {

FileDescriptors::~FileDescriptors() {
    std::lock_guard<std::mutex> lk(m_lock);
    for (int fd : m_fds) {
        close(fd);
    }
}

bool FileDescriptors::Owns(int fd) {
    std::lock_guard<std::mutex> lk(m_lock);
    return m_fds.count(fd) != 0;
}

int FileDescriptors::Chmod(const char* path, int mode, int len, int* err) {
    STORAGE_LOGI("len:%d pPath:%s\n", len, path != nullptr ? path : "(null)");
    if (path == nullptr || len < 0) {
        STORAGE_LOGE("malloc failed or pPath is NULL!\n");
        *err = EINVAL;
        return -1;
    }
    std::string p(path, strnlen(path, static_cast<size_t>(len)));
    if (!IsClientPathUsable(p)) {
        *err = EACCES;
        return -1;
    }
    // Permission bits only: no set-id or sticky bit through this call.
    int rc = chmod(p.c_str(), static_cast<mode_t>(mode) & 0777);
    *err = rc == 0 ? 0 : errno;
    STORAGE_LOGI("chmod path: %s 0x%x, return: %d (%s)\n", p.c_str(), mode, rc, strerror(*err));
    return rc;
}

int FileDescriptors::Open(const char* path, int flags, int mode, int* err) {
    if (path == nullptr || !IsClientPathUsable(path)) {
        *err = EACCES;
        return -1;
    }
    int fd = open(path, flags | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
    *err = fd >= 0 ? 0 : errno;
    STORAGE_LOGI("open %s, return %d(%s)", path, fd, strerror(*err));
    if (fd >= 0) {
        std::lock_guard<std::mutex> lk(m_lock);
        m_fds.insert(fd);
    }
    return fd;
}

int FileDescriptors::Close(int fd, int* err) {
    {
        std::lock_guard<std::mutex> lk(m_lock);
        if (m_fds.erase(fd) == 0) {
            *err = EBADF;
            return -1;
        }
    }
    int rc = close(fd);
    *err = rc == 0 ? 0 : errno;
    STORAGE_LOGI("close %d, return %d(%s)", fd, rc, strerror(*err));
    return rc;
}

ssize_t FileDescriptors::Read(int fd, void* buf, size_t bytes, int* err) {
    if (!Owns(fd)) {
        *err = EBADF;
        return -1;
    }
    ssize_t n = read(fd, buf, bytes);
    *err = n >= 0 ? 0 : errno;
    STORAGE_LOGI("read %d, return %d(%s)", fd, static_cast<int>(n), strerror(*err));
    return n;
}

ssize_t FileDescriptors::Write(int fd, const void* buf, size_t bytes, int* err) {
    if (!Owns(fd)) {
        *err = EBADF;
        return -1;
    }
    ssize_t n = write(fd, buf, bytes);
    *err = n >= 0 ? 0 : errno;
    STORAGE_LOGI("write %d, return %d(%s)", fd, static_cast<int>(n), strerror(*err));
    return n;
}

int FileDescriptors::Sync(int fd) {
    if (!Owns(fd)) {
        errno = EBADF;
        return -1;
    }
    return syncfs(fd);
}

}  // namespace storage
