#include "vyrhost/sleep_seam.h"

#include <cerrno>
#include <mutex>
#include <time.h>

namespace vyrhost {
namespace {
std::mutex g_hookLock;
std::function<void(uint64_t)> g_sleepHook;
}  // namespace

void setSleepHook(std::function<void(uint64_t)> hook) {
    std::lock_guard<std::mutex> lk(g_hookLock);
    g_sleepHook = std::move(hook);
}

void sleepUs(uint64_t us) {
    std::function<void(uint64_t)> hook;
    {
        std::lock_guard<std::mutex> lk(g_hookLock);
        hook = g_sleepHook;
    }
    if (hook) {
        hook(us);
        return;
    }
    struct timespec ts;
    ts.tv_sec = static_cast<time_t>(us / 1000000u);
    ts.tv_nsec = static_cast<long>((us % 1000000u) * 1000u);
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

void sleepMs(uint32_t ms) {
    sleepUs(static_cast<uint64_t>(ms) * 1000u);
}

}  // namespace vyrhost
