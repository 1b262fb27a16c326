#include "JobThread.h"

#include <atomic>
#include <system_error>

namespace storage {
namespace {
std::atomic<int> g_failure{0};
}  // namespace

int StartJobThread(std::thread* thread, std::function<void()> body) {
    if (int err = g_failure.load()) {
        return err;
    }
    try {
        *thread = std::thread(std::move(body));
    } catch (const std::system_error& e) {
        return e.code().value() != 0 ? e.code().value() : EAGAIN;
    }
    return 0;
}

void SetJobThreadFailure(int err) {
    g_failure = err;
}

}  // namespace storage
