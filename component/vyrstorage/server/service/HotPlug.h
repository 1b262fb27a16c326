#pragma once
// The block-device hot-plug watcher: once at start it looks for disks that
// are present already, then it turns the kernel's add and remove events of
// removable disks into plug signals for the observer queues.
#include <cstddef>
#include <memory>
#include <mutex>

#include "ObservableCallbackQueue.h"
#include "ThreadObject.h"
#include "vyrhost/uevent_source.h"

namespace storage {
// 580 for a disk added, 579 for one removed, 0 to ignore; `len` bytes of `buffer`.
int ClassifyUevent(const char* buffer, size_t len);
// Kernel names of the service's disks and partitions listed in /proc/diskstats.
int CountPresentDisks();
// True when /proc/diskstats lists one of them (the start-up scan).
bool proc_devs_exist();
}  // namespace storage

class CHotPlug : public CThreadObject, public CObservableCallbackQueue {
public:
    CHotPlug() = default;
    ~CHotPlug() override;
    void ThreadWorkFunction() override;

protected:
    void WakeThread() override;

private:
    std::mutex m_sourceLock;
    std::unique_ptr<vyrhost::UeventSource> m_source;
};
