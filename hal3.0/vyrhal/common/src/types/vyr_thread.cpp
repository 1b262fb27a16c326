#include <cerrno>
#include <ctime>

#include "vyr_tool.h"

VyrThread::VyrThread(VyrThreadFunc func, const void* arg, int delay)
    : mVyrThreadFunc(func), mArg(arg), mDelay(delay), mId(), mFlag(false), mExit(false) {
    pthread_mutex_init(&mLock, nullptr);
    pthread_condattr_t attr;
    pthread_condattr_init(&attr);
    pthread_condattr_setclock(&attr, CLOCK_MONOTONIC);
    pthread_cond_init(&mSignal, &attr);
    pthread_condattr_destroy(&attr);
}

VyrThread::~VyrThread() {
    pthread_mutex_lock(&mLock);
    mExit = true;
    pthread_cond_broadcast(&mSignal);
    bool started = mFlag;
    pthread_mutex_unlock(&mLock);
    if (started) {
        pthread_join(mId, nullptr);
    }
    pthread_cond_destroy(&mSignal);
    pthread_mutex_destroy(&mLock);
}

S32 VyrThread::run() {
    pthread_mutex_lock(&mLock);
    S32 result = -1;
    if (!mFlag && !mExit && pthread_create(&mId, nullptr, &VyrThread::loop, this) == 0) {
        mFlag = true;
        result = 0;
    }
    pthread_mutex_unlock(&mLock);
    return result;
}

void VyrThread::run(const void* arg) {
    if (mVyrThreadFunc != nullptr) {
        mVyrThreadFunc(arg);
    }
}

void* VyrThread::loop(void* self) {
    static_cast<VyrThread*>(self)->task();
    return nullptr;
}

void VyrThread::task() {
    pthread_mutex_lock(&mLock);
    if (mDelay > 0) {
        timespec deadline;
        clock_gettime(CLOCK_MONOTONIC, &deadline);
        deadline.tv_sec += mDelay / 1000;
        deadline.tv_nsec += static_cast<long>(mDelay % 1000) * 1000000L;
        if (deadline.tv_nsec >= 1000000000L) {
            deadline.tv_sec += 1;
            deadline.tv_nsec -= 1000000000L;
        }
        // Destruction cuts the delay short and skips the body.
        while (!mExit && pthread_cond_timedwait(&mSignal, &mLock, &deadline) != ETIMEDOUT) {
        }
    }
    bool skip = mExit;
    pthread_mutex_unlock(&mLock);
    if (!skip) {
        run(mArg);
    }
}
