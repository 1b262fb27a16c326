#pragma once
// Posts events and tasks to a runner and handles its events. Derive and
// override ProcessEvent for events; tasks run their own callback.
#include <cstdint>
#include <memory>
#include <string>

#include "EventQueue.h"
#include "EventRunner.h"
#include "InnerEvent.h"

namespace OHOS {
namespace AppExecFwk {

class EventHandler : public std::enable_shared_from_this<EventHandler> {
public:
    using Callback = InnerEvent::Callback;
    using Priority = EventQueue::Priority;
    // Where a task was posted from (kept for diagnostics).
    struct Caller {
        Caller(const char* file = __builtin_FILE(), int line = __builtin_LINE(),
               const char* func = __builtin_FUNCTION())
            : file(file), line(line), func(func) {}
        const char* file;
        int line;
        const char* func;
    };

    explicit EventHandler(const std::shared_ptr<EventRunner>& runner = nullptr);
    // Drops this handler's queued work and waits for its running one.
    virtual ~EventHandler();
    EventHandler(const EventHandler&) = delete;
    EventHandler& operator=(const EventHandler&) = delete;

    // Delays are milliseconds. False without a runner or after it stopped.
    bool SendEvent(InnerEvent::Pointer& event, int64_t delayTime = 0, Priority priority = Priority::LOW);
    bool SendEvent(InnerEvent::Pointer& event, int64_t delayTime, int priority);
    bool SendEvent(InnerEvent::Pointer&& event, int64_t delayTime = 0, Priority priority = Priority::LOW);
    bool SendEvent(InnerEvent::Pointer&& event, int64_t delayTime, int priority);
    bool SendEvent(uint32_t innerEventId, int64_t param = 0, int64_t delayTime = 0);

    bool PostTask(const Callback& callback, const std::string& name = std::string(), int64_t delayTime = 0,
                  Priority priority = Priority::LOW);
    bool PostTask(const Callback& callback, const std::string& name, int64_t delayTime, int priority);
    bool PostTask(const Callback& callback, int64_t delayTime, Priority priority = Priority::LOW);
    bool PostHighPriorityTask(const Callback& callback, const std::string& name = std::string(),
                              int64_t delayTime = 0, const Caller& caller = Caller());
    bool PostHighPriorityTask(const Callback& callback, int64_t delayTime);
    bool PostImmediateTask(const Callback& callback, const std::string& name = std::string());

    // Drops queued tasks of that name (and events of that id) that have not started.
    void RemoveTask(const std::string& name);
    void RemoveEvent(uint32_t innerEventId);
    void RemoveAllEvents();

    std::shared_ptr<EventRunner> GetEventRunner() const { return m_runner; }

    virtual void ProcessEvent(const InnerEvent::Pointer& event);

    // Runs one queued item on the runner's thread.
    void DistributeEvent(const InnerEvent::Pointer& event);

private:
    static Priority toPriority(int priority);

    std::shared_ptr<EventRunner> m_runner;
};

}  // namespace AppExecFwk
}  // namespace OHOS
