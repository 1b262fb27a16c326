#pragma once
// The threads of the copy, benchmark and format jobs: a thread that cannot be
// started is an error number for the job to report, never a terminate.
#include <functional>
#include <thread>

namespace storage {

// Starts `body` on `*thread` (which must not be joinable); 0 or the error number.
int StartJobThread(std::thread* thread, std::function<void()> body);

// Test seam: a non-zero `err` makes every later start fail with it (0 restores).
void SetJobThreadFailure(int err);

}  // namespace storage
