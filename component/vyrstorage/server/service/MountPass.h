#pragma once
// The mount and unmount passes: which partitions and MTP/PTP devices are
// mounted under the mount root or let go, with the tools they take. A pass
// reports what it did; the service raises the events.
#include <string>
#include <vector>

#include "StorageRecords.h"

namespace storage {

struct MountPassResult {
    int mounted = 0;                           // partitions and MTP/PTP devices newly mounted
    std::vector<SStorageHotPlugInfo> volumes;  // one record per partition newly mounted, in order
};

struct UnmountPassResult {
    int unmounted = 0;                     // file systems unmounted, MTP/PTP ones included
    std::vector<std::string> mountPoints;  // partitions unmounted by the general rule, in order
};

// Mounts the probed partitions and the MTP/PTP devices not mounted yet; when
// nothing was mounted, probes once more after 5 s.
MountPassResult RunMountPass();
// Unmounts what is gone under the mount root and, with a name, also what is
// still present and named by it (DeviceNamedBy); once more after 5 s when
// nothing was unmounted.
UnmountPassResult RunUnmountPass(const char* pDevName);
// True when `device` ("/dev/sda1") is the device `name` gives ("sda1" or
// "/dev/sda1"), or a partition of that disk ("sda" takes "sda1", "loop5"
// takes "loop5p1"): whole names only, so "loop5" never takes "loop50" and an
// empty name takes nothing.
bool DeviceNamedBy(const std::string& device, const std::string& name);
// True when `name` gives a disk or partition the service lists (as DeviceNamedBy), or is
// the id of an attached MTP/PTP device.
bool NamesStorageDevice(const std::string& name);
// True when `name` gives a device mounted under the mount root (or a
// partition of it, as DeviceNamedBy).
bool NamesMountedDevice(const std::string& name);
// True when the device `name` itself is mounted under the mount root.
bool IsMountedDevice(const std::string& name);
// A job that rewrites a device (the format) holds it from the passes: passes run one at a
// time, and a mount pass leaves a held device (a disk with its partitions) alone. Holding
// waits for a pass under way to end, so no pass mounts the device after Hold returns.
void HoldDeviceFromPasses(const std::string& device);
void ReleaseDeviceToPasses(const std::string& device);

// The MTP/PTP parts of the passes: the number mounted or unmounted.
int MountMtpDevices();
int UnmountMtpDevices();

}  // namespace storage
