#include "vyrtest/vbi_slicer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "vyrhost/atomic_file.h"
#include "vyrhost/device_seam.h"
#include "vyrhost/root_path.h"
#include "vyrsoc/vbi.h"

namespace vyrtest {

VbiSlicer::VbiSlicer() {
    vyrhost::DeviceHook hook;
    hook.open = [this](const std::string& path, int flags) {
        int fd = ::open(vyrhost::rootPath(path).c_str(), flags | O_CLOEXEC);
        opens.add(fd);
        return fd;
    };
    hook.read = [this](int fd, void* buf, size_t len) {
        ssize_t n = ::read(fd, buf, len);
        reads.add(n);
        return n;
    };
    vyrhost::setDeviceHook(hook);
}

VbiSlicer::~VbiSlicer() {
    vyrhost::setDeviceHook(vyrhost::DeviceHook{});
}

bool VbiSlicer::make() {
    std::string path = vyrhost::rootPath(VBI_DEVICE_PATH);
    if (vyrhost::makeDirs(path.substr(0, path.rfind('/'))) != 0 || ::mkfifo(path.c_str(), 0600) != 0) {
        return false;
    }
    m_writer.reset(::open(path.c_str(), O_RDWR | O_CLOEXEC));
    return m_writer.valid();
}

bool VbiSlicer::send(const void* bytes, size_t len) const {
    return ::write(m_writer.get(), bytes, len) == static_cast<ssize_t>(len);
}

}  // namespace vyrtest
