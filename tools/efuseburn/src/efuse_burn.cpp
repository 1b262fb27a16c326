#include "efuse_burn.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "vyrhost/atomic_file.h"
#include "vyrhost/root_path.h"
#include "vyrhost/unique_fd.h"

namespace efuseburn {

namespace {

constexpr const char* kEfuseImage = "/atv/db/vyr.e";
constexpr const char* kEfuseNode = "/sys/class/efuse/amlogic_set";
constexpr const char* kBootImage = "/atv/db/vyr.u";
constexpr const char* kBootLocations[] = {"/dev/bootloader", "/dev/mmcblk0boot0", "/dev/mmcblk0boot1"};
constexpr size_t kEfuseLen = 1024;
constexpr off_t kBootOffset = 512;

ReadFn g_read = ::read;

// The images were placed by an earlier step: opened without waiting (a FIFO
// in their place must not hang the run) and only as regular files.
int openImage(const char* path) {
    vyrhost::UniqueFd fd(::open(vyrhost::rootPath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st;
    if (!fd || ::fstat(fd.get(), &st) != 0) {
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    return fd.release();
}

int openPath(const char* path, int flags) {
    return ::open(vyrhost::rootPath(path).c_str(), flags | O_CLOEXEC);
}

// Up to `len` bytes, fewer only at the end of the file; -1 on a read error.
ssize_t readUpTo(int fd, unsigned char* buf, size_t len) {
    size_t got = 0;
    while (got < len) {
        ssize_t n = g_read(fd, buf + got, len - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return -1;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

// The whole image or nothing: a boot loader cut short must never reach a location.
bool readImage(int fd, std::vector<unsigned char>* buf) {
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        return false;
    }
    buf->resize(static_cast<size_t>(st.st_size));
    ssize_t got = readUpTo(fd, buf->data(), buf->size());
    if (got >= 0 && static_cast<size_t>(got) != buf->size()) {
        errno = EIO;  // shorter than its size: the file changed under us
    }
    return got >= 0 && static_cast<size_t>(got) == buf->size();
}

// The efuse record: *count is what the image held of it (a short image is
// skipped later); -1 when the image cannot be opened or read.
int readEfuse(unsigned char (&buf)[kEfuseLen], ssize_t* count) {
    vyrhost::UniqueFd image(openImage(kEfuseImage));
    if (!image) {
        const int err = errno;
        std::printf("\n EFUSE open failed");
        std::printf("\nefuseburn: cannot open the eFuse image %s: %s\n",
                    vyrhost::rootPath(kEfuseImage).c_str(), std::strerror(err));
        return -1;
    }
    *count = readUpTo(image.get(), buf, kEfuseLen);
    if (*count < 0) {
        const int err = errno;
        std::printf("\n read efuse failed");
        std::printf("\nefuseburn: cannot read the eFuse image %s: %s\n",
                    vyrhost::rootPath(kEfuseImage).c_str(), std::strerror(err));
        return -1;
    }
    std::printf("\n buf size =%d\n", static_cast<int>(*count));
    return 0;
}

int burnEfuse(const unsigned char (&buf)[kEfuseLen], ssize_t count) {
    // An image of any other size is skipped: only a whole efuse record is burnt.
    if (count != static_cast<ssize_t>(kEfuseLen)) {
        return 0;
    }
    vyrhost::UniqueFd node(openPath(kEfuseNode, O_WRONLY));
    if (!node) {
        std::printf("\n open efuse dev failed");
        return -1;
    }
    std::printf("\n open efuse dev ok");
    if (::write(node.get(), buf, sizeof buf) != static_cast<ssize_t>(sizeof buf)) {
        std::printf("\n write efuse failed");
        return -1;
    }
    return 0;
}

int writeLocation(const char* path, const std::vector<unsigned char>& image) {
    vyrhost::UniqueFd dev(openPath(path, O_RDWR));
    if (!dev) {
        std::printf("\n open uboot dev failed");
        return -1;
    }
    off_t offset = ::lseek(dev.get(), kBootOffset, SEEK_SET);
    if (offset != kBootOffset || !vyrhost::writeFull(dev.get(), image.data(), image.size()) ||
        ::fsync(dev.get()) != 0 || ::close(dev.release()) != 0) {
        std::printf("\n write uboot failed");
        return -1;
    }
    std::printf("\n offset=%d,%s,size=%d\n", static_cast<int>(offset), path, static_cast<int>(image.size()));
    return 0;
}

}  // namespace

void setImageReader(ReadFn fn) {
    g_read = fn != nullptr ? fn : ::read;
}

int burnRun() {
    // Both images are read before anything is written: a read error of either
    // stops the run with the efuse, every location and both files untouched.
    unsigned char efuse[kEfuseLen] = {};
    ssize_t count = 0;
    if (readEfuse(efuse, &count) != 0) {
        return -1;
    }
    std::vector<unsigned char> image;
    {
        vyrhost::UniqueFd boot(openImage(kBootImage));
        if (!boot) {
            std::printf("\n uboot open failed");
            return -1;
        }
        if (!readImage(boot.get(), &image)) {
            const int err = errno;
            std::printf("\n read uboot failed");
            std::printf("\nefuseburn: cannot read the boot-loader image %s: %s\n",
                        vyrhost::rootPath(kBootImage).c_str(), std::strerror(err));
            return -1;
        }
    }
    if (burnEfuse(efuse, count) != 0) {
        return -1;
    }
    for (const char* location : kBootLocations) {
        if (writeLocation(location, image) != 0) {
            return -1;
        }
    }
    // Every location is on disk: the images may go.
    if (::unlink(vyrhost::rootPath(kBootImage).c_str()) == 0 &&
        ::unlink(vyrhost::rootPath(kEfuseImage).c_str()) == 0) {
        std::printf("\n rm uboot and efuse successfully");
    }
    return 0;
}

}  // namespace efuseburn
