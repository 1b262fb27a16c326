#pragma once
// The one retry of a system call that a signal interrupted.
#include <cerrno>

namespace vyrhost {

// Calls fn() again while it fails with EINTR; returns its last result.
template <typename Fn>
auto retryEintr(Fn&& fn) -> decltype(fn()) {
    decltype(fn()) rc;
    do {
        rc = fn();
    } while (rc == -1 && errno == EINTR);
    return rc;
}

}  // namespace vyrhost
