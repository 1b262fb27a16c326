#include "EventHandler.h"

#include "runner_queue.h"

namespace OHOS {
namespace AppExecFwk {

InnerEvent::Pointer InnerEvent::Get(uint32_t innerEventId, int64_t param) {
    Pointer e(new InnerEvent());
    e->m_id = innerEventId;
    e->m_param = param;
    return e;
}

InnerEvent::Pointer InnerEvent::Get(const Callback& task, const std::string& name) {
    Pointer e(new InnerEvent());
    e->m_task = task;
    e->m_name = name;
    return e;
}

EventHandler::EventHandler(const std::shared_ptr<EventRunner>& runner) : m_runner(runner) {}

EventHandler::~EventHandler() {
    if (m_runner) {
        m_runner->queue().forget(this);
    }
}

EventHandler::Priority EventHandler::toPriority(int priority) {
    if (priority <= 0) {
        return Priority::IMMEDIATE;
    }
    return priority >= 3 ? Priority::IDLE : static_cast<Priority>(priority);
}

bool EventHandler::SendEvent(InnerEvent::Pointer& event, int64_t delayTime, Priority priority) {
    if (!m_runner || !event) {
        return false;
    }
    return m_runner->queue().post(this, std::move(event), delayTime, priority);
}

bool EventHandler::SendEvent(InnerEvent::Pointer& event, int64_t delayTime, int priority) {
    return SendEvent(event, delayTime, toPriority(priority));
}

bool EventHandler::SendEvent(InnerEvent::Pointer&& event, int64_t delayTime, Priority priority) {
    InnerEvent::Pointer e = std::move(event);
    return SendEvent(e, delayTime, priority);
}

bool EventHandler::SendEvent(InnerEvent::Pointer&& event, int64_t delayTime, int priority) {
    InnerEvent::Pointer e = std::move(event);
    return SendEvent(e, delayTime, toPriority(priority));
}

bool EventHandler::SendEvent(uint32_t innerEventId, int64_t param, int64_t delayTime) {
    return SendEvent(InnerEvent::Get(innerEventId, param), delayTime, Priority::LOW);
}

bool EventHandler::PostTask(const Callback& callback, const std::string& name, int64_t delayTime,
                            Priority priority) {
    if (!callback) {
        return false;
    }
    return SendEvent(InnerEvent::Get(callback, name), delayTime, priority);
}

bool EventHandler::PostTask(const Callback& callback, const std::string& name, int64_t delayTime,
                            int priority) {
    return PostTask(callback, name, delayTime, toPriority(priority));
}

bool EventHandler::PostTask(const Callback& callback, int64_t delayTime, Priority priority) {
    return PostTask(callback, std::string(), delayTime, priority);
}

bool EventHandler::PostHighPriorityTask(const Callback& callback, const std::string& name, int64_t delayTime,
                                        const Caller&) {
    return PostTask(callback, name, delayTime, Priority::HIGH);
}

bool EventHandler::PostHighPriorityTask(const Callback& callback, int64_t delayTime) {
    return PostTask(callback, std::string(), delayTime, Priority::HIGH);
}

bool EventHandler::PostImmediateTask(const Callback& callback, const std::string& name) {
    return PostTask(callback, name, 0, Priority::IMMEDIATE);
}

void EventHandler::RemoveTask(const std::string& name) {
    if (m_runner) {
        m_runner->queue().remove(this,
                                 [&](const InnerEvent& e) { return e.HasTask() && e.GetTaskName() == name; });
    }
}

void EventHandler::RemoveEvent(uint32_t innerEventId) {
    if (m_runner) {
        m_runner->queue().remove(
            this, [&](const InnerEvent& e) { return !e.HasTask() && e.GetInnerEventId() == innerEventId; });
    }
}

void EventHandler::RemoveAllEvents() {
    if (m_runner) {
        m_runner->queue().remove(this, [](const InnerEvent&) { return true; });
    }
}

void EventHandler::ProcessEvent(const InnerEvent::Pointer&) {}

void EventHandler::DistributeEvent(const InnerEvent::Pointer& event) {
    if (event->HasTask()) {
        event->GetTaskCallback()();
    } else {
        ProcessEvent(event);
    }
}

}  // namespace AppExecFwk
}  // namespace OHOS
