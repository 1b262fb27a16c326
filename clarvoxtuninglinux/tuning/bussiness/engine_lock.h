#pragma once
// The engine-wide lock: it guards the hot parameters, the configurations and
// the profile's held dongle against the host, event, dongle-worker,
// USB-manager and socket threads.
//
// Order: the USB manager's list lock, then this lock, then the dongle
// engine's, the HID wrapper's and the socket client's locks. It is never held
// across executeMCUCommand (a version query would stall a key event for up to
// 1 s), while the host's callbacks run, while the USB listener is registered
// or deregistered (the registration replays known devices into the profile's
// handlers, which take it), or while an engine thread is stopped and joined.
// Recursive: shared operations call one another.
#include <mutex>

std::recursive_mutex& qvEngineLock();

using QvEngineGuard = std::lock_guard<std::recursive_mutex>;
