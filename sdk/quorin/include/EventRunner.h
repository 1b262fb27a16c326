#pragma once
// A runner owns one queue of events and tasks and the thread that works it off,
// one at a time.
#include <cstddef>
#include <memory>
#include <string>

namespace OHOS {
namespace AppExecFwk {

class EventHandler;
class RunnerQueue;

class EventRunner : public std::enable_shared_from_this<EventRunner> {
public:
    // inNewThread: the runner starts a thread of its own now (Run() then does
    // nothing more); otherwise Run() works the queue on the caller's thread.
    static std::shared_ptr<EventRunner> Create(bool inNewThread = true);
    static std::shared_ptr<EventRunner> Create(const std::string& threadName);

    ~EventRunner();
    EventRunner(const EventRunner&) = delete;
    EventRunner& operator=(const EventRunner&) = delete;

    // 0; for a runner without its own thread, returns after Stop().
    int Run();
    // Ends the loop; events and tasks not started are dropped. 0.
    int Stop();
    bool IsRunning() const;

    // Test hook: while held nothing starts and delays do not run out.
    // StepForTest runs everything queued (delayed items too) in due order on
    // the runner's thread and returns how many items ran.
    void HoldForTest(bool hold);
    size_t StepForTest();

    RunnerQueue& queue() { return *m_queue; }

private:
    EventRunner(bool inNewThread, const std::string& name);
    std::shared_ptr<RunnerQueue> m_queue;
};

}  // namespace AppExecFwk
}  // namespace OHOS
