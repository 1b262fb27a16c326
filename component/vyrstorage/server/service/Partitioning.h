#pragma once
// Formatting a storage device whole: the partition-type table, the layout
// record handed to set-all-partitions, the records of its events, and the
// format job's state (the device being formatted and its time-out timer).
// The service runs the passes and raises the events.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "StorageCmdUtils.h"
#include "StorageRecords.h"
#include "TimeOutTimer.h"

namespace storage {

typedef struct _GuidPartitionInfo {
    const char* fstype;
    const char* typecode;
    const char* guid;
    const char* name;
    const char* format;  // command line with one "%s" for the device path
} GuidPartitionInfo;

// The first row whose fstype is `fstype`, or null.
const GuidPartitionInfo* GetPartitionInfo(const char* fstype);
// The row's command as an argument vector, the device path one argument of its own.
Argv FormatCommand(const GuidPartitionInfo& row, const std::string& device);

// The 65-byte layout buffer of `Format` for one partition of `sizePart1` MB; `len` is
// L + 32 (L the path with its terminator). False for a path of 30 characters or more.
bool BuildPartitionLayout(const std::string& path, uint32_t sizePart1, unsigned char (&buf)[65], int* len);
// The set-all-partitions record: status, path with terminator, on success the new size and 12 zero bytes.
std::vector<unsigned char> SetAllPartitionsRecord(unsigned char status, const std::string& path,
                                                  uint32_t newSize);
// The format record: the path cut to 29 bytes, and the result.
SStorageFormatInfo FormatRecord(const std::string& path, int result);

// At most one format at a time. The worker claims the job; the job (or a
// synchronous format) releases it when done.
class FormatJob {
public:
    ~FormatJob();
    // Claims the busy state for `device`; false, with the running device, when a format runs.
    bool Claim(const std::string& device, std::string* running);
    // Starts the time-out timer of the claimed job.
    void StartTimer(unsigned int ms, int signalId, int queueHandle);
    // Runs `work` on the job's own thread and releases the job after it; 0, or the error
    // number of a thread that cannot be started (the job released then).
    int Start(std::function<void()> work);
    // Back to idle: no device, the timer stopped.
    void Release();
    // True when `msg` is the current run's time-out; `device` is the running device then.
    bool IsTimeOut(const CKadroMsg* msg, std::string* device);
    std::string Device();
    const TimeOutTimer& Timer() const { return TosvFormat; }

private:
    std::mutex m_lock;
    std::string m_FormatDev;
    TimeOutTimer TosvFormat;
    std::thread m_thread;
};

}  // namespace storage
