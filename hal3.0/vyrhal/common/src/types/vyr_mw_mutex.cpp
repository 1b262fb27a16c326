#include "vyr_mw_mutex.h"

VyrMutex::VyrMutex(const char* /*name*/) noexcept {}

VyrMutex::~VyrMutex() {
    pthread_mutex_destroy(&mMutex);
}

S32 VyrMutex::lock() {
    return pthread_mutex_lock(&mMutex);
}

S32 VyrMutex::tryLock() {
    return pthread_mutex_trylock(&mMutex);
}

void VyrMutex::unlock() {
    pthread_mutex_unlock(&mMutex);
}
