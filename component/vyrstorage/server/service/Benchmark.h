#pragma once
// The disk benchmark: one run at a time of the outside tool "iozone" on a
// mount directory, in the job's own thread, its standard output going into
// the report file. The job owns the run's state (thread, child, progress,
// tick count, mount path and the tick timer) behind its own lock and returns
// records; the service raises them.
#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

#include "TimeOutTimer.h"

namespace storage {

// The 10-byte status record: status, percent, write throughput, tool threads (big-endian).
using BenchmarkRecord = std::array<uint8_t, 10>;
BenchmarkRecord MakeBenchmarkRecord(uint8_t status, uint8_t percent, uint32_t speed, uint32_t threads);

constexpr uint8_t kBenchProgress = 8;
constexpr uint8_t kBenchCancelled = 1;
constexpr uint8_t kBenchNoPath = 2;
// Ticks handled before a run counts as hung and is cancelled.
constexpr uint32_t kBenchMaxTicks = 450;
constexpr unsigned kBenchFirstTickMs = 2000;
constexpr unsigned kBenchTickMs = 4000;

// The report "/tmp/iozone.txt" under the root prefix.
std::string BenchmarkReportPath();
// The tool's command line for a mount directory, and its thread count (2 under "/pvr/", else 3).
std::vector<std::string> BenchmarkCommand(const std::string& mountPath, uint32_t* threads);
// Parses the first 1999 bytes of `report`: 0 with the speed, or 17 to 21.
int ParseBenchmarkResult(const std::string& report, uint32_t* writeSpeed, uint32_t* readSpeed);
// The result in the report file: as ParseBenchmarkResult.
int ReadBenchmarkResult(uint32_t* pWriteSpeed, uint32_t* pReadSpeed);
// The next progress stage the report shows after `progress` (at most one step).
uint8_t NextBenchmarkProgress(uint8_t progress, const std::string& report);

class BenchmarkJob {
public:
    using Raise = std::function<void(const uint8_t* data, int len)>;
    ~BenchmarkJob();
    // Starts a run; false when one runs already. `raise` gets the thread's records.
    bool Start(const std::string& mountPath, int queueHandle, int tickSignal, Raise raise);
    // One tick (worker): the record to raise when the progress moved, `cancel` set when the
    // run has had its ticks. False when the tick is stale or no run exists.
    bool Tick(const CKadroMsg* msg, int queueHandle, int tickSignal, std::vector<uint8_t>* record,
              bool* cancel);
    // Ends a run: kills the job's own child, joins the thread, removes the tool's files.
    // The cancel record is raised by the caller in any case.
    void Cancel();
    bool Running();
    const TimeOutTimer& Timer() const { return TosvBenchmarkProgress; }

private:
    // The run's thread body, on its own copy of the mount directory text.
    void benchmark_thread(std::string mountPath, Raise raise);
    // One progress read (lock held): 2 when the report holds nothing, else 0, with the
    // record to raise when the progress moved; the next tick is armed below 100.
    int ReadBenchmarkProgress(int queueHandle, int tickSignal, std::vector<uint8_t>* record);
    void Reset();

    std::mutex m_lock;
    std::thread m_thread;
    bool m_running = false;
    bool m_cancelled = false;
    pid_t m_child = -1;
    uint8_t m_progress = 0;
    uint32_t m_counter = 0;
    std::string m_mountPath;
    TimeOutTimer TosvBenchmarkProgress;
};

}  // namespace storage
