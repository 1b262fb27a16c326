#pragma once
// What the block-device probe tells about one device: file-system type,
// label and UUID, each read as its own value so that a label can never pose
// as another field. Tests may replace the probe.
#include <functional>
#include <string>
#include <vector>

namespace storage {

struct ProbeResult {
    std::string type;
    std::string label;
    std::string uuid;
};

// True when a file system was found on the device node.
bool ProbeBlockDevice(const std::string& devicePath, ProbeResult* out);

using ProbeHook = std::function<bool(const std::string& devicePath, ProbeResult* out)>;
void SetBlockProbeHook(ProbeHook hook);

// Kernel names of the service's disks and partitions, in the kernel's order.
using DeviceListHook = std::function<std::vector<std::string>()>;
std::vector<std::string> ListStorageDevices();
// The same from the kernel's partition list, whatever hook is set.
std::vector<std::string> ReadKernelStorageDevices();
// The same from the text of a partition list (the kernel's format).
std::vector<std::string> ParseKernelStorageDevices(const std::string& text);
void SetDeviceListHook(DeviceListHook hook);

// Size of a block device in bytes (0 when it cannot be read).
unsigned long long BlockDeviceBytes(const std::string& devicePath);

}  // namespace storage
