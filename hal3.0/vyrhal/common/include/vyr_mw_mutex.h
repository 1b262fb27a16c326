#ifndef VYR_MW_MUTEX_H
#define VYR_MW_MUTEX_H
// Non-recursive mutex of the hardware layer. The default constructor is
// constexpr so that the static locks of the singletons are usable before any
// other static initialiser of the library runs.
#include <pthread.h>

#include "vyr_type.h"

class VyrMutex {
public:
    constexpr VyrMutex() noexcept = default;
    // The name only documents the lock; the mutex is the same.
    explicit VyrMutex(const char* name) noexcept;
    ~VyrMutex();

    S32 lock();
    S32 tryLock();  // 0 when the mutex was taken
    void unlock();

private:
    VyrMutex(const VyrMutex&);
    VyrMutex& operator=(const VyrMutex&);

    pthread_mutex_t mMutex = PTHREAD_MUTEX_INITIALIZER;
};

class Autolock {
public:
    explicit Autolock(VyrMutex& mutex) : mLock(mutex) { mLock.lock(); }
    explicit Autolock(VyrMutex* mutex) : mLock(*mutex) { mLock.lock(); }
    ~Autolock() { mLock.unlock(); }
    Autolock(const Autolock&) = delete;
    Autolock& operator=(const Autolock&) = delete;

private:
    VyrMutex& mLock;
};

#endif  // VYR_MW_MUTEX_H
