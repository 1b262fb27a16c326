#define LOG_TAG "Storage@ManagerService"
#include "StorageCmdUtils.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <strings.h>

#include "StorageConfig.h"
#include "StorageLog.h"
#include "StorageRecords.h"
#include "vyrhost/program_runner.h"
#include "vyrhost/root_path.h"

namespace storage {
namespace {
constexpr int kMaxCommandLine = 510;
constexpr int kMaxCaptureLine = 255;
constexpr size_t kLinePiece = 255;

// A stream closed by its owner on every path.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

File openForReading(const std::string& path) {
    return File(std::fopen(path.c_str(), "re"));
}

size_t lineLength(const Argv& argv) {
    size_t n = 0;
    for (const std::string& a : argv) {
        n += a.size() + (n > 0 ? 1 : 0);
    }
    return n;
}

bool capture(const Argv& argv, std::string* out) {
    if (lineLength(argv) > static_cast<size_t>(kMaxCaptureLine)) {
        STORAGE_LOGE("command too long: %s\n", joined(argv).c_str());
        return false;
    }
    vyrhost::RunOptions opts;
    opts.output = out;
    opts.captureStderr = false;  // the output read is the tool's standard output
    int rc = vyrhost::runProgram(argv, opts);
    if (rc < 0) {
        STORAGE_LOGE("cannot run '%s'\n", argv.empty() ? "" : argv[0].c_str());
    }
    return true;  // failures of the tool itself are ignored, as "|| true" would
}
}  // namespace

std::string joined(const Argv& argv) {
    std::string s;
    for (const std::string& a : argv) {
        s += (s.empty() ? "" : " ") + a;
    }
    return s;
}

int call_system(const Argv& argv) {
    if (lineLength(argv) > static_cast<size_t>(kMaxCommandLine)) {
        STORAGE_LOGE("buffer overflow\n");
        return -1;
    }
    int rc = vyrhost::runProgram(argv);
    if (rc != 0) {
        STORAGE_LOGW("system('%s'): rc=%d: %m\n", joined(argv).c_str(), rc);
    }
    return rc;
}

int buffer_read_from_command(char* buffer, int size, const Argv& argv) {
    if (buffer == nullptr || size <= 0) {
        return kReadBadBuffer;
    }
    buffer[0] = '\0';
    std::string out;
    if (!capture(argv, &out)) {
        return -1;
    }
    size_t n = out.size() < static_cast<size_t>(size - 1) ? out.size() : static_cast<size_t>(size - 1);
    std::memcpy(buffer, out.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

int buffer_read_from_file(char* buffer, int size, const std::string& path) {
    if (buffer == nullptr || size <= 0) {
        return kReadBadBuffer;
    }
    std::memset(buffer, 0, static_cast<size_t>(size));
    File f = openForReading(path);
    if (!f) {
        return 0;
    }
    size_t n = std::fread(buffer, 1, static_cast<size_t>(size - 1), f.get());
    buffer[n] = '\0';
    return static_cast<int>(n);
}

int parse_text_lines(LineHandler handler, void* context, const std::string& text) {
    size_t pos = 0;
    char piece[kLinePiece + 1];
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        size_t lineEnd = end == std::string::npos ? text.size() : end + 1;
        size_t n = lineEnd - pos < kLinePiece ? lineEnd - pos : kLinePiece;
        std::memcpy(piece, text.data() + pos, n);
        piece[n] = '\0';
        pos += n;
        trim_eol(piece);
        int rc = handler(context, piece);
        if (rc != 0) {
            return rc;
        }
    }
    return 0;
}

int parse_output_lines(LineHandler handler, void* context, const Argv& argv) {
    std::string out;
    if (!capture(argv, &out)) {
        return -1;
    }
    return parse_text_lines(handler, context, out);
}

int line_read_from_file(char* buffer, int size, const std::string& path) {
    if (buffer == nullptr || size <= 0) {
        return kReadBadBuffer;
    }
    std::memset(buffer, 0, static_cast<size_t>(size));
    File f = openForReading(path);
    if (!f) {
        return kReadNoLine;
    }
    if (std::fgets(buffer, size, f.get()) == nullptr) {
        buffer[0] = '\0';
        return kReadNoLine;
    }
    return trim_eol(buffer);
}

int mtp_read_procfs(int slot, const char* name, char* buffer, int size) {
    char path[260];
    std::snprintf(path, sizeof(path), "%s/%d/%s", MtpDir().c_str(), slot, name != nullptr ? name : "");
    return line_read_from_file(buffer, size, path);
}

bool get_dev_sys_path(const char* diskName, char* buffer, int size) {
    if (buffer == nullptr || size <= 0 || diskName == nullptr) {
        return false;
    }
    std::string link = vyrhost::rootPath(std::string("/sys/block/") + diskName + "/device");
    char target[PATH_MAX];
    if (realpath(link.c_str(), target) == nullptr) {
        STORAGE_LOGE("-- Could not determine link destination of '%s': %s(%d)\n", link.c_str(),
                     std::strerror(errno), errno);
        return false;
    }
    std::string t = target;
    size_t colon = t.find(':');
    if (colon != std::string::npos) {
        size_t slash = t.rfind('/', colon);
        if (slash != std::string::npos) {
            t = t.substr(0, slash + 1);
        }
    }
    std::snprintf(buffer, static_cast<size_t>(size), "%s", t.c_str());
    return true;
}

int get_dev_connection_type(const char* device) {
    if (device == nullptr) {
        return AS_HD_DISK_TYPE_NONE;
    }
    if (std::strncmp(device, "VEN", 3) == 0) {
        STORAGE_LOGD("pDev=%s / devConnType=AS_HD_DISK_TYPE_PTP\n", device);
        return AS_HD_DISK_TYPE_PTP;
    }
    if (std::strncmp(device, "/dev/", 5) != 0 || !IsWholeDiskName(device + 5)) {
        return AS_HD_DISK_TYPE_NONE;
    }
    char dir[256];
    if (!get_dev_sys_path(device + 5, dir, sizeof(dir))) {
        STORAGE_LOGE("***E: GetDevSysPath() returned with error\n");
        return AS_HD_DISK_TYPE_NONE;
    }
    char value[50];
    static const char* const kFiles[] = {"idVendor", "idProduct", "product"};
    for (const char* file : kFiles) {
        if (line_read_from_file(value, sizeof(value), std::string(dir) + file) < 0) {
            STORAGE_LOGW("***E: reading %s\n", file);
        }
    }
    STORAGE_LOGD("rdbuf=%s / devConnType=%d\n", dir, AS_HD_DISK_TYPE_USB_EXTERNAL);
    return AS_HD_DISK_TYPE_USB_EXTERNAL;
}

int trim_eol(char* text) {
    if (text == nullptr) {
        return 0;
    }
    size_t n = std::strlen(text);
    if (n > 0 && text[n - 1] == '\n') {
        text[--n] = '\0';
    }
    return static_cast<int>(n);
}

bool is_valid_utf8(const char* text) {
    if (text == nullptr) {
        return true;
    }
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
        unsigned c = *p;
        int extra;
        unsigned value;
        if (c < 0x80) {
            ++p;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            value = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            value = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            value = c & 0x07;
        } else {
            return false;
        }
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) {
                return false;
            }
            value = (value << 6) | (p[i] & 0x3F);
        }
        static const unsigned kMin[] = {0, 0x80, 0x800, 0x10000};
        if (value < kMin[extra] || value >= 0x110000 || (value >= 0xD800 && value <= 0xDFFF)) {
            return false;
        }
        p += extra + 1;
    }
    return true;
}

bool copy_dir_name(char* destination, int size, const char* name) {
    if (destination == nullptr || name == nullptr || size < 2) {
        return false;
    }
    size_t n = std::strlen(name);
    if (n > static_cast<size_t>(size - 2)) {
        STORAGE_LOGE("***E: directory name too long\n");
        return false;
    }
    std::memset(destination, 0, static_cast<size_t>(size));
    std::memcpy(destination, name, n);
    if (n == 0 || name[n - 1] != '/') {
        STORAGE_LOGW("***W: directory name shall end with '/' ('0x%02x')\n", n > 0 ? name[n - 1] & 0xff : 0);
        destination[n] = '/';
    }
    if (destination[0] != '/') {
        STORAGE_LOGD("***W: directory name shall start with '/' ('%c'/0x%02x)\n", destination[0],
                     destination[0] & 0xff);
        return false;
    }
    return true;
}

bool is_playlist_file(const char* name) {
    if (name == nullptr) {
        return false;
    }
    const char* dot = std::strrchr(name, '.');
    return dot != nullptr && (strcasecmp(dot, ".m3u") == 0 || strcasecmp(dot, ".m3u/") == 0);
}

int filter_old(const struct dirent* entry) {
    const char* n = entry->d_name;
    if (n[0] != '.') {
        return 1;
    }
    return std::strcmp(n, ".archive") == 0 || std::strcmp(n, "..archive") == 0 ||
           std::strncmp(n, ".tsb", 4) == 0;
}

}  // namespace storage
