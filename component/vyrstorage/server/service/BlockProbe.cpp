#include "BlockProbe.h"

#include <blkid/blkid.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <mutex>
#include <sstream>
#include <sys/ioctl.h>
#include <unistd.h>

#include "StorageConfig.h"
#include "vyrhost/atomic_file.h"
#include "vyrhost/unique_fd.h"

namespace storage {
namespace {
std::mutex g_hookLock;
ProbeHook g_probeHook;
DeviceListHook g_listHook;

std::string probeValue(blkid_probe pr, const char* name) {
    const char* data = nullptr;
    size_t len = 0;
    if (blkid_probe_lookup_value(pr, name, &data, &len) != 0 || data == nullptr) {
        return "";
    }
    std::string v(data, len);
    while (!v.empty() && v.back() == '\0') {
        v.pop_back();
    }
    return v;
}
}  // namespace

bool ProbeBlockDevice(const std::string& devicePath, ProbeResult* out) {
    ProbeHook hook;
    {
        std::lock_guard<std::mutex> lk(g_hookLock);
        hook = g_probeHook;
    }
    *out = ProbeResult();
    if (hook) {
        return hook(devicePath, out);
    }
    blkid_probe pr = blkid_new_probe_from_filename(devicePath.c_str());
    if (pr == nullptr) {
        return false;
    }
    blkid_probe_enable_superblocks(pr, 1);
    blkid_probe_set_superblocks_flags(
        pr, BLKID_SUBLKS_LABELRAW | BLKID_SUBLKS_LABEL | BLKID_SUBLKS_UUID | BLKID_SUBLKS_TYPE);
    bool found = blkid_do_safeprobe(pr) == 0;
    if (found) {
        out->type = probeValue(pr, "TYPE");
        out->label = probeValue(pr, "LABEL");
        out->uuid = probeValue(pr, "UUID");
        found = !out->type.empty();
    }
    blkid_free_probe(pr);
    return found;
}

void SetBlockProbeHook(ProbeHook hook) {
    std::lock_guard<std::mutex> lk(g_hookLock);
    g_probeHook = std::move(hook);
}

std::vector<std::string> ListStorageDevices() {
    DeviceListHook hook;
    {
        std::lock_guard<std::mutex> lk(g_hookLock);
        hook = g_listHook;
    }
    return hook ? hook() : ReadKernelStorageDevices();
}

std::vector<std::string> ReadKernelStorageDevices() {
    std::string text;
    if (!vyrhost::readFile("/proc/partitions", &text)) {
        return {};
    }
    return ParseKernelStorageDevices(text);
}

std::vector<std::string> ParseKernelStorageDevices(const std::string& text) {
    std::vector<std::string> names;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string major, minor, blocks, name;
        if (f >> major >> minor >> blocks >> name && IsStorageDeviceName(name)) {
            names.push_back(name);
        }
    }
    return names;
}

void SetDeviceListHook(DeviceListHook hook) {
    std::lock_guard<std::mutex> lk(g_hookLock);
    g_listHook = std::move(hook);
}

unsigned long long BlockDeviceBytes(const std::string& devicePath) {
    vyrhost::UniqueFd fd(::open(devicePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd) {
        return 0;
    }
    unsigned long long bytes = 0;
    if (ioctl(fd.get(), BLKGETSIZE64, &bytes) != 0) {
        bytes = 0;
    }
    return bytes;
}

}  // namespace storage
