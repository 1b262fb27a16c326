#include "qv_platform.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "vyrhost/root_path.h"
#include "vyrhost/unique_fd.h"

namespace {
// Configuration files are a few kilobytes; a file from a USB disk must not
// be able to take the process's memory.
const off_t kMaxConfigFileSize = 1024 * 1024;
}  // namespace

char* read_config_from_path(const char* path) {
    if (path == nullptr) {
        QVLOGE("[%s]%s, invalid params\n");
        return nullptr;
    }
    // O_NONBLOCK: a FIFO planted on a USB disk must not hang the engine.
    vyrhost::UniqueFd fd(open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st;
    if (!fd || fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        QVLOGE("[%s]%s: failed to open %s\n", path);
        return nullptr;
    }
    if (st.st_size > kMaxConfigFileSize) {
        QVLOGE("[%s]%s: failed to malloc buffer for config file %d\n", static_cast<int>(st.st_size));
        return nullptr;
    }
    size_t size = static_cast<size_t>(st.st_size);
    char* buf = static_cast<char*>(malloc(size + 1));
    if (buf == nullptr) {
        QVLOGE("[%s]%s: failed to malloc buffer for config file %d\n", static_cast<int>(size));
        return nullptr;
    }
    size_t got = 0;
    while (got < size) {
        ssize_t n = read(fd.get(), buf + got, size - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        got += static_cast<size_t>(n);
    }
    if (got != size) {
        QVLOGE("[%s]%s: failed to read from %s\n", path);
        free(buf);
        return nullptr;
    }
    buf[size] = '\0';
    QVLOGD("[%s]%s: load config from %s\n", path);
    return buf;
}

char* read_config_for_channel(const char* dir, const char* file) {
    if (dir == nullptr || file == nullptr) {
        QVLOGE("[%s]%s, invalid params\n");
        return nullptr;
    }
    char path[QV_CONFIG_PATH_MAX + 1];
    int n = snprintf(path, sizeof path, "%s/%s/%s", QV_CONFIG_BASE_DIR, dir, file);
    // A cut path would name another file.
    if (n < 0 || n > QV_CONFIG_PATH_MAX) {
        QVLOGE("[%s]%s, invalid params\n");
        return nullptr;
    }
    QVLOGD("[%s]%s: try config from %s\n", path);
    return read_config_from_path(vyrhost::rootPath(path).c_str());
}
