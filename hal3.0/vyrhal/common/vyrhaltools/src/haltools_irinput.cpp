#include "haltools_irinput.h"

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/input.h>
#include <memory>
#include <string>

#include "vyrhost/device_seam.h"
#include "vyrhost/root_path.h"

namespace {

const char kInputDir[] = "/dev/input";

// Opened read-write and answering the evdev version request.
vyrhost::DeviceFd openEventDevice(const std::string& path) {
    vyrhost::DeviceFd fd(vyrhost::deviceOpen(path, O_RDWR));
    int version = 0;
    if (fd && vyrhost::deviceIoctl(fd.get(), EVIOCGVERSION, &version) < 0) {
        fd.reset();
    }
    return fd;
}

bool writeEvent(int fd, unsigned short type, unsigned short code, int value) {
    input_event event{};
    event.type = type;
    event.code = code;
    event.value = value;
    return vyrhost::deviceWrite(fd, &event, sizeof event) == static_cast<ssize_t>(sizeof event);
}

}  // namespace

extern "C" {

HAL_S32 haltools_irInput_getDev(char* irDev, ssize_t size, char* irName) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(vyrhost::rootPath(kInputDir).c_str()), ::closedir);
    if (!dir) {
        return -1;
    }
    while (struct dirent* entry = ::readdir(dir.get())) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
            continue;
        }
        std::string path = std::string(kInputDir) + "/" + entry->d_name;
        vyrhost::DeviceFd fd = openEventDevice(path);
        if (!fd) {
            continue;
        }
        char name[80] = {};
        if (vyrhost::deviceIoctl(fd.get(), EVIOCGNAME(sizeof name - 1), name) < 1) {
            name[0] = '\0';
        }
        if (irName != nullptr && std::strcmp(name, irName) == 0 && irDev != nullptr && size > 0) {
            std::strncpy(irDev, path.c_str(), static_cast<size_t>(size));
            return 0;
        }
    }
    return 0;
}

HAL_S32 haltools_irInput_reportKey(char* irDev, int iKeyValue, int iStatus) {
    if (irDev == nullptr) {
        return -1;
    }
    vyrhost::DeviceFd fd = openEventDevice(irDev);
    if (!fd) {
        return -1;
    }
    bool written = writeEvent(fd.get(), EV_KEY, static_cast<unsigned short>(iKeyValue), iStatus != 0 ? 1 : 0);
    written = writeEvent(fd.get(), EV_SYN, SYN_REPORT, 0) && written;
    return written ? 0 : -1;
}
}
