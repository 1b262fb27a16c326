#include <binder/IPCThreadState.h>
#include <binder/ProcessState.h>

#include <mutex>
#include <unistd.h>

#include "binder/runtime.h"

namespace android {

namespace {
std::mutex g_processLock;
ProcessState* g_process = nullptr;
pid_t g_processPid = 0;
constexpr size_t kDefaultMaxThreads = 15;
}  // namespace

ProcessState::ProcessState() : mMaxThreads(kDefaultMaxThreads) {
    detail::Runtime::self().loop().setMaxThreads(mMaxThreads + 1);
}

ProcessState::~ProcessState() = default;

sp<ProcessState> ProcessState::self() {
    std::lock_guard<std::mutex> lock(g_processLock);
    if (g_process == nullptr || g_processPid != ::getpid()) {
        g_process = new ProcessState();
        // One reference that is never dropped: the state lives as long as the process.
        g_process->incStrong(&g_process);
        g_processPid = ::getpid();
    }
    return g_process;
}

sp<ProcessState> ProcessState::selfOrNull() {
    std::lock_guard<std::mutex> lock(g_processLock);
    return g_processPid == ::getpid() ? g_process : nullptr;
}

void ProcessState::startThreadPool() {
    {
        std::lock_guard<std::mutex> lock(g_processLock);
        if (mThreadPoolStarted) {
            return;
        }
        mThreadPoolStarted = true;
    }
    spawnPooledThread(true);
}

bool ProcessState::isThreadPoolStarted() const {
    std::lock_guard<std::mutex> lock(g_processLock);
    return mThreadPoolStarted;
}

void ProcessState::spawnPooledThread(bool) {
    detail::IoLoop& loop = detail::Runtime::self().loop();
    loop.start();
    loop.spawnWorker();
}

status_t ProcessState::setThreadPoolMaxThreadCount(size_t maxThreads) {
    std::lock_guard<std::mutex> lock(g_processLock);
    mMaxThreads = maxThreads;
    // One runtime thread more than asked: calls are served even with 0.
    detail::Runtime::self().loop().setMaxThreads(maxThreads + 1);
    return NO_ERROR;
}

size_t ProcessState::getThreadPoolMaxThreadCount() const {
    std::lock_guard<std::mutex> lock(g_processLock);
    return mMaxThreads;
}

void ProcessState::giveThreadPoolName() {}

}  // namespace android
