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

int openPath(const char* path, int flags) {
    return ::open(vyrhost::rootPath(path).c_str(), flags | O_CLOEXEC);
}

// The whole image or nothing: a boot loader cut short must never reach a location.
bool readImage(int fd, std::vector<unsigned char>* buf) {
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        return false;
    }
    buf->resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < buf->size()) {
        ssize_t n = g_read(fd, buf->data() + got, buf->size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        got += static_cast<size_t>(n);
    }
    return true;
}

int burnEfuse() {
    vyrhost::UniqueFd image(openPath(kEfuseImage, O_RDONLY));
    if (!image) {
        const int err = errno;
        std::printf("\n EFUSE open failed");
        std::printf("\nefuseburn: cannot open the eFuse image %s: %s\n",
                    vyrhost::rootPath(kEfuseImage).c_str(), std::strerror(err));
        return -1;
    }
    unsigned char buf[kEfuseLen] = {};
    ssize_t count = ::read(image.get(), buf, sizeof buf);
    std::printf("\n buf size =%d\n", static_cast<int>(count));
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
    int rc = burnEfuse();
    if (rc != 0) {
        return rc;
    }
    std::vector<unsigned char> image;
    {
        vyrhost::UniqueFd boot(openPath(kBootImage, O_RDONLY));
        if (!boot) {
            std::printf("\n uboot open failed");
            return -1;
        }
        if (!readImage(boot.get(), &image)) {
            std::printf("\n read uboot failed");
            return -1;
        }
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
