#include "usb_fixtures.h"

#include <chrono>

#include "HidWrapper.h"
#include "QvMsgQueue.h"
#include "vyrhost/sleep_seam.h"

namespace karaoke_test {

namespace {

RecordingListener* g_listener = nullptr;

void recordEvent(bool dongle, QvUsbDevInfo* device, int state) {
    g_listener->events.add(PlugEvent{dongle, state, *device, std::this_thread::get_id()});
}

int onDongle(QvUsbDevInfo* device, int state) {
    recordEvent(true, device, state);
    return 0;
}

int onStorage(QvUsbDevInfo* device, int state) {
    recordEvent(false, device, state);
    return 0;
}

constexpr uint64_t kQueuePollUs = 50000;

}  // namespace

RecordingListener::RecordingListener() : m_listener{onDongle, onStorage} {
    g_listener = this;
}

RecordingListener::~RecordingListener() {
    getUsbManagerInstance()->deregisterUsbEventLinstener();
    g_listener = nullptr;
}

std::vector<DongleMessage> drainPlugQueue() {
    std::vector<DongleMessage> out;
    const int id = getHidWrapperInstance()->getHidMessageQueueId();
    DongleMessage message;
    while (messageq_usb_queue_recv(id, &message, sizeof message, 0) == static_cast<int>(sizeof message)) {
        out.push_back(message);
    }
    return out;
}

SleepRecorder::SleepRecorder() {
    std::shared_ptr<Sleeps> sleeps = m_sleeps;
    vyrhost::setSleepHook([sleeps](uint64_t us) {
        sleeps->add({us, std::this_thread::get_id()});
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
}

SleepRecorder::~SleepRecorder() {
    vyrhost::setSleepHook({});
}

int SleepRecorder::count(uint64_t us) const {
    int n = 0;
    for (const auto& s : m_sleeps->values()) {
        n += s.first == us ? 1 : 0;
    }
    return n;
}

int SleepRecorder::countOn(uint64_t us, std::thread::id thread) const {
    int n = 0;
    for (const auto& s : m_sleeps->values()) {
        n += s.first == us && s.second == thread ? 1 : 0;
    }
    return n;
}

bool SleepRecorder::waitCount(uint64_t us, int n, int timeoutMs) {
    return m_sleeps->waitUntil(
        [&](const std::vector<std::pair<uint64_t, std::thread::id>>& v) {
            int seen = 0;
            for (const auto& s : v) {
                seen += s.first == us ? 1 : 0;
            }
            return seen >= n;
        },
        timeoutMs);
}

bool SleepRecorder::waitManagerIdle() {
    // The thread sleeps only on an empty queue. One sleep may already have
    // been due before the messages were posted; the one after it comes only
    // once they are all handled.
    return waitCount(kQueuePollUs, count(kQueuePollUs) + 2);
}

}  // namespace karaoke_test
