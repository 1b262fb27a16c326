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
// still present and whose device path contains it; once more after 5 s when
// nothing was unmounted.
UnmountPassResult RunUnmountPass(const char* pDevName);
// The MTP/PTP parts of the passes: the number mounted or unmounted.
int MountMtpDevices();
int UnmountMtpDevices();

}  // namespace storage
