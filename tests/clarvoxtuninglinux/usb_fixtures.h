#pragma once
// What the USB-side tests share: a listener that records what the USB
// manager reports, the plug queue read directly, and the fixed sleeps of the
// engine recorded (and shortened) through the sleep seam.
#include <cstdint>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "UsbManager.h"
#include "vyrtest/wait.h"

namespace karaoke_test {

struct PlugEvent {
    bool dongle;  // onDongleConnectionEvent, else onUsbStorageConnectionEvent
    int state;    // 0 arrived, 1 left
    QvUsbDevInfo info;
    std::thread::id thread;
};

// The one UsbPlugEventListener of a test (a process has one listener record).
class RecordingListener {
public:
    RecordingListener();
    ~RecordingListener();
    UsbPlugEventListener* listener() { return &m_listener; }
    vyrtest::Recorder<PlugEvent> events;

private:
    UsbPlugEventListener m_listener;
};

// Every message now in the plug queue, oldest first (the queue is emptied).
std::vector<DongleMessage> drainPlugQueue();

// While it lives, every sleep of the engine is recorded with its length and
// lasts 1 ms.
class SleepRecorder {
public:
    SleepRecorder();
    ~SleepRecorder();
    int count(uint64_t us) const;
    int countOn(uint64_t us, std::thread::id thread) const;
    bool waitCount(uint64_t us, int n, int timeoutMs = vyrtest::kWaitMs);
    // Waits until the USB manager's thread found the plug queue empty after
    // everything posted before this call.
    bool waitManagerIdle();

private:
    using Sleeps = vyrtest::Recorder<std::pair<uint64_t, std::thread::id>>;
    // Shared with the hook: a thread may still be inside it after the hook is removed.
    std::shared_ptr<Sleeps> m_sleeps = std::make_shared<Sleeps>();
};

}  // namespace karaoke_test
