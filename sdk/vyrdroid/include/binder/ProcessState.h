#pragma once
// ProcessState: the process's side of the binder runtime. Objects this
// process exports are served from the moment they are exported, by the
// runtime's own threads, whether or not a thread pool is ever started;
// startThreadPool() adds a pool thread (once; repeated calls are harmless).
#include <cstddef>

#include <utils/Errors.h>
#include <utils/RefBase.h>

namespace android {

class IBinder;

class ProcessState : public virtual RefBase {
public:
    static sp<ProcessState> self();
    static sp<ProcessState> selfOrNull();

    void startThreadPool();
    // Most threads the runtime starts on its own to serve calls (at least 1).
    status_t setThreadPoolMaxThreadCount(size_t maxThreads);
    size_t getThreadPoolMaxThreadCount() const;
    void giveThreadPoolName();
    void spawnPooledThread(bool isMain);
    bool isThreadPoolStarted() const;

private:
    ProcessState();
    ~ProcessState() override;
    bool mThreadPoolStarted = false;
    size_t mMaxThreads;
};

}  // namespace android
