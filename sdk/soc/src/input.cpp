#include "vyrsoc/input.h"

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

#include "vyrhost/atomic_file.h"
#include "vyrhost/device_seam.h"
#include "vyrhost/root_path.h"
#include "vyrhost/unique_fd.h"
#include "vyrsoc/sim.h"

namespace vyrsoc::sim {
namespace {

struct Node {
    std::string name;
    bool evdev = true;
    int openCount = 0;
    std::vector<input_event> events;
};

struct Nodes {
    std::mutex lock;
    std::map<std::string, Node> byPath;

    Nodes() {
        addResetter([this] {
            std::lock_guard<std::mutex> lk(lock);
            for (auto& entry : byPath) {
                entry.second.events.clear();
            }
        });
    }
};

Nodes& nodes() {
    static Nodes* all = new Nodes();
    return *all;
}

// Runs f(Node&) for the node at `path` under the lock; false without one.
template <class F>
bool withNode(const std::string& path, F&& f) {
    Nodes& n = nodes();
    std::lock_guard<std::mutex> lk(n.lock);
    auto it = n.byPath.find(path);
    if (it == n.byPath.end()) {
        return false;
    }
    f(it->second);
    return true;
}

vyrhost::DeviceHook driverFor(const std::string& path) {
    vyrhost::DeviceHook driver;
    driver.open = [path](const std::string&, int) {
        int fd = memfd_create("evdev", MFD_CLOEXEC);
        if (fd >= 0 && !withNode(path, [](Node& node) { ++node.openCount; })) {
            ::close(fd);
            errno = ENODEV;
            return -1;
        }
        return fd;
    };
    driver.close = [path](int fd) {
        withNode(path, [](Node& node) { --node.openCount; });
        return ::close(fd);
    };
    driver.ioctl = [path](int, unsigned long request, void* arg) {
        int answer = -1;
        withNode(path, [&](Node& node) {
            if (!node.evdev) {
                return;
            }
            if (request == EVIOCGVERSION) {
                int version = EV_VERSION;
                std::memcpy(arg, &version, sizeof version);
                answer = 0;
            } else if (_IOC_TYPE(request) == 'E' && _IOC_NR(request) == _IOC_NR(EVIOCGNAME(0)) &&
                       _IOC_DIR(request) == _IOC_READ) {
                size_t room = _IOC_SIZE(request);
                size_t len = std::min(room, node.name.size() + 1);
                std::memcpy(arg, node.name.c_str(), len);
                answer = static_cast<int>(len);
            }
        });
        if (answer < 0) {
            errno = ENOTTY;
        }
        return answer;
    };
    driver.write = [path](int, const void* buf, size_t len) -> ssize_t {
        if (buf == nullptr || len != sizeof(input_event)) {
            errno = EINVAL;
            return -1;
        }
        input_event event{};
        std::memcpy(&event, buf, sizeof event);
        record("evdev_write", args(path, event.type, event.code, event.value));
        // A programmed answer below the record's size is a write taken in part.
        ssize_t taken = resultOr("evdev_write", static_cast<int>(len));
        if (taken == static_cast<ssize_t>(len)) {
            withNode(path, [&](Node& node) { node.events.push_back(event); });
        }
        return taken;
    };
    return driver;
}

}  // namespace

void installInputDevice(const std::string& path, const std::string& name, bool evdev) {
    {
        Nodes& n = nodes();
        std::lock_guard<std::mutex> lk(n.lock);
        Node& node = n.byPath[path];
        node.name = name;
        node.evdev = evdev;
        node.events.clear();
    }
    std::string file = vyrhost::rootPath(path);
    vyrhost::makeDirs(file.substr(0, file.rfind('/')));
    vyrhost::UniqueFd created(::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    vyrhost::takeOverDevice(path, driverFor(path));
}

void removeInputDevice(const std::string& path) {
    vyrhost::takeOverDevice(path, vyrhost::DeviceHook{});
    ::unlink(vyrhost::rootPath(path).c_str());
    Nodes& n = nodes();
    std::lock_guard<std::mutex> lk(n.lock);
    n.byPath.erase(path);
}

std::vector<input_event> inputEvents(const std::string& path) {
    std::vector<input_event> events;
    withNode(path, [&](Node& node) { events = node.events; });
    return events;
}

int inputOpenCount(const std::string& path) {
    int count = 0;
    withNode(path, [&](Node& node) { count = node.openCount; });
    return count;
}

}  // namespace vyrsoc::sim
