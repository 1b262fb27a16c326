#pragma once
// The background copy: one copy at a time on the job's own thread. The job
// owns its running mark, its cancel flag and its thread; it returns the final
// status to the service, which raises the events.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace storage {

// Copy statuses.
constexpr uint8_t kCopyOk = 0;
constexpr uint8_t kCopyInvalid = 1;
constexpr uint8_t kCopyBusy = 5;
// Type of a directory copy (the source ends in "/").
constexpr int kCopyDirType = -1;
// Longest source or destination path taken.
constexpr size_t kCopyPathMax = 256;

struct CopyRequest {
    int type = 0;
    std::string src;
    std::string dst;
    uint8_t srcFlags = 0;
    uint8_t dstFlags = 0;
    std::vector<int32_t> cuts;
};

// Parses a copy request (`buf` the real bytes, `len` the length the client claims). 0 with
// `out` filled, or the status to refuse it with (1).
uint8_t ParseCopyRequest(const std::string& buf, int len, CopyRequest* out);

// The status of a finished copy, and whether it ran out of space first.
struct CopyOutcome {
    uint8_t status = 0;
    bool outOfSpace = false;
};

// Carries out a parsed request (on any thread); a set `cancel` stops a directory copy.
CopyOutcome RunCopy(const CopyRequest& request, const std::atomic<bool>& cancel);

class CopyJob {
public:
    ~CopyJob();
    // Marks a copy as running; false when one runs.
    bool Claim();
    // Gives a claim up without running.
    void Release();
    // Runs the claimed request; `done` gets the outcome after the mark is cleared. 0, or the
    // error number of a thread that cannot be started (the claim is given up then).
    int Start(CopyRequest request, std::function<void(const CopyOutcome&)> done);
    // Asks a running directory copy to stop at its next entry.
    void Cancel() { m_cancel = true; }
    bool Running();

private:
    // The copy thread's body: the request, then the running mark cleared, then `done`.
    static void copy_thread(CopyJob* job, CopyRequest request, std::function<void(const CopyOutcome&)> done);

    std::mutex m_lock;
    bool m_running = false;
    std::atomic<bool> m_cancel{false};
    std::thread m_thread;
};

// Test seam: called with each entry a directory copy reaches, before it is copied.
void SetCopyEntryHook(std::function<void(const std::string& path)> hook);

}  // namespace storage
