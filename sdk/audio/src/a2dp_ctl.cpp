// A2DP control library stand-in: records calls and blocks, and delivers
// connection notices from a thread of its own, as the real library does from
// its bluez-alsa watch.
#include "a2dp_ctl.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "audio_standin.h"

namespace {

struct A2dpState {
    std::mutex lock;
    std::condition_variable cond;
    std::vector<std::string> calls;
    std::vector<audiostandin::PcmBlock> blocks;
    a2dp_ctl_callback callback = nullptr;
    std::deque<int> events;
    std::thread worker;
    bool running = false;
    bool pcmBlocking = false;
    std::function<void(const std::string&)> onCall;
    std::function<void(int)> onDelivered;
    std::function<void(const audiostandin::PcmBlock&)> onBlock;
    std::function<void()> onBlocked;

    // A process that never called a2dp_ctl_delinit still ends cleanly.
    ~A2dpState() {
        {
            std::lock_guard<std::mutex> lk(lock);
            running = false;
        }
        cond.notify_all();
        if (worker.joinable()) worker.join();
    }
};

A2dpState& state() {
    static A2dpState s;
    return s;
}

void record(const char* name) {
    A2dpState& s = state();
    std::function<void(const std::string&)> fn;
    {
        std::lock_guard<std::mutex> lk(s.lock);
        s.calls.push_back(name);
        fn = s.onCall;
    }
    if (fn) fn(name);
}

void deliverLoop() {
    A2dpState& s = state();
    std::unique_lock<std::mutex> lk(s.lock);
    for (;;) {
        s.cond.wait(lk, [&] { return !s.running || !s.events.empty(); });
        if (!s.running) return;
        int event = s.events.front();
        s.events.pop_front();
        a2dp_ctl_callback cb = s.callback;
        std::function<void(int)> done = s.onDelivered;
        lk.unlock();
        if (cb) cb(event, event == 1 ? "connected" : "disconnected");
        if (done) done(event);
        lk.lock();
    }
}

}  // namespace

extern "C" {

int a2dp_ctl_init(void) {
    record("a2dp_ctl_init");
    A2dpState& s = state();
    std::lock_guard<std::mutex> lk(s.lock);
    if (!s.running) {
        s.running = true;
        s.worker = std::thread(deliverLoop);
    }
    return 0;
}

int a2dp_ctl_delinit(void) {
    record("a2dp_ctl_delinit");
    A2dpState& s = state();
    std::thread worker;
    {
        std::lock_guard<std::mutex> lk(s.lock);
        s.running = false;
        s.callback = nullptr;
        s.events.clear();
        worker = std::move(s.worker);
    }
    s.cond.notify_all();
    if (worker.joinable() && worker.get_id() != std::this_thread::get_id()) worker.join();
    if (worker.joinable()) worker.detach();
    return 0;
}

int register_callback(a2dp_ctl_callback cb) {
    record("register_callback");
    A2dpState& s = state();
    std::lock_guard<std::mutex> lk(s.lock);
    s.callback = cb;
    return 0;
}

int next(void) {
    record("next");
    return 0;
}
int previous(void) {
    record("previous");
    return 0;
}
int volume_up(void) {
    record("volume_up");
    return 0;
}
int volume_down(void) {
    record("volume_down");
    return 0;
}
int pause_play(void) {
    record("pause_play");
    return 0;
}
int start_play(void) {
    record("start_play");
    return 0;
}
int stop_play(void) {
    record("stop_play");
    return 0;
}

int pcm_bluealsa_process(void* samples, int bytes) {
    A2dpState& s = state();
    audiostandin::PcmBlock block;
    block.address = samples;
    block.bytes = bytes;
    if (samples && bytes > 0) {
        const uint8_t* p = static_cast<const uint8_t*>(samples);
        block.data.assign(p, p + bytes);
    }
    std::function<void(const audiostandin::PcmBlock&)> fn;
    {
        std::lock_guard<std::mutex> lk(s.lock);
        s.blocks.push_back(block);
        fn = s.onBlock;
    }
    if (fn) fn(block);
    std::unique_lock<std::mutex> lk(s.lock);
    if (s.pcmBlocking) {
        std::function<void()> blocked = s.onBlocked;
        lk.unlock();
        if (blocked) blocked();
        lk.lock();
        s.cond.wait(lk, [&] { return !s.pcmBlocking; });
    }
    return bytes;
}

}  // extern "C"

namespace audiostandin {

std::vector<std::string> a2dpCalls() {
    std::lock_guard<std::mutex> lk(state().lock);
    return state().calls;
}

std::vector<PcmBlock> pcmBlocks() {
    std::lock_guard<std::mutex> lk(state().lock);
    return state().blocks;
}

bool raiseConnection(std::vector<int> events) {
    A2dpState& s = state();
    {
        std::lock_guard<std::mutex> lk(s.lock);
        if (!s.running) return false;
        s.events.insert(s.events.end(), events.begin(), events.end());
    }
    s.cond.notify_all();
    return true;
}

void onA2dpCall(std::function<void(const std::string&)> fn) {
    std::lock_guard<std::mutex> lk(state().lock);
    state().onCall = std::move(fn);
}

void onConnectionDelivered(std::function<void(int)> fn) {
    std::lock_guard<std::mutex> lk(state().lock);
    state().onDelivered = std::move(fn);
}

void onPcmBlock(std::function<void(const PcmBlock&)> fn) {
    std::lock_guard<std::mutex> lk(state().lock);
    state().onBlock = std::move(fn);
}

void onPcmBlocked(std::function<void()> fn) {
    std::lock_guard<std::mutex> lk(state().lock);
    state().onBlocked = std::move(fn);
}

void setPcmBlocking(bool block) {
    {
        std::lock_guard<std::mutex> lk(state().lock);
        state().pcmBlocking = block;
    }
    state().cond.notify_all();
}

}  // namespace audiostandin
