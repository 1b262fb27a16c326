#include "EventRunner.h"

#include "runner_queue.h"

namespace OHOS {
namespace AppExecFwk {

EventRunner::EventRunner(bool inNewThread, const std::string& name)
    : m_queue(std::make_shared<RunnerQueue>(name)) {
    if (inNewThread) {
        m_queue->startThread();
    }
}

EventRunner::~EventRunner() {
    m_queue->stop();
}

std::shared_ptr<EventRunner> EventRunner::Create(bool inNewThread) {
    return std::shared_ptr<EventRunner>(new EventRunner(inNewThread, "runner"));
}

std::shared_ptr<EventRunner> EventRunner::Create(const std::string& threadName) {
    return std::shared_ptr<EventRunner>(new EventRunner(true, threadName));
}

int EventRunner::Run() {
    if (!m_queue->hasOwnThread()) {
        m_queue->runHere();
    }
    return 0;
}

int EventRunner::Stop() {
    m_queue->stop();
    return 0;
}

bool EventRunner::IsRunning() const {
    return m_queue->running();
}

void EventRunner::HoldForTest(bool hold) {
    m_queue->hold(hold);
}

size_t EventRunner::StepForTest() {
    return m_queue->step();
}

}  // namespace AppExecFwk
}  // namespace OHOS
