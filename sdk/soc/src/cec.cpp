#include "vyrsoc/cec.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

#include "vyrhost/device_seam.h"

// The caller's record (the hardware layer defines it); absent in programs
// that use the library alone.
extern aml_cec_hal* hal_info __attribute__((weak));

namespace vyrsoc::sim {

Family<CecState>& cec() {
    static Family<CecState>* family = new Family<CecState>();  // lives through exit
    return *family;
}

}  // namespace vyrsoc::sim

using vyrsoc::sim::args;
using vyrsoc::sim::cec;
using vyrsoc::sim::CecState;
using vyrsoc::sim::record;
using vyrsoc::sim::resultOr;

namespace {

aml_cec_hal* callerRecord() {
    return &hal_info != nullptr ? hal_info : nullptr;
}

int load(const int& word) {
    return __atomic_load_n(&word, __ATOMIC_ACQUIRE);
}

// Frames on the bus and the library's thread, with their waits.
struct Bus {
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::vector<unsigned char>> frames;
    bool readerBack = true;  // the reader found the queue empty since the last frame went in
    bool stopping = false;   // the thread will set `exited`
    bool running = false;
    std::thread thread;
};

Bus& bus() {
    static Bus* instance = new Bus();  // never destroyed: the thread may outlive main
    return *instance;
}

struct ResetAtStart {
    ResetAtStart() {
        vyrsoc::sim::addResetter([] {
            Bus& b = bus();
            std::lock_guard<std::mutex> lk(b.lock);
            b.frames.clear();
            b.readerBack = true;
        });
    }
} gResetAtStart;

// The library's own thread: runs until the caller drops `run`.
void libraryThread(aml_cec_hal* hal, bool exits) {
    while (load(hal->run) != 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Bus& b = bus();
    std::lock_guard<std::mutex> lk(b.lock);
    if (exits) {
        __atomic_store_n(&hal->exited, 1, __ATOMIC_RELEASE);
    }
    b.stopping = false;
    b.running = false;
    b.changed.notify_all();
}

void joinLibraryThread() {
    Bus& b = bus();
    std::thread thread;
    {
        std::lock_guard<std::mutex> lk(b.lock);
        thread = std::move(b.thread);
    }
    if (thread.joinable()) {
        thread.join();
    }
}

// --- the driver behind "/dev/cec" ---

int driverOpen(const std::string&, int flags) {
    record("cec_open", vyrsoc::sim::hex(static_cast<unsigned>(flags)));
    int result = resultOr("cec_open", 0);
    if (result < 0) {
        errno = ENOENT;
        return -1;
    }
    return memfd_create("cec", MFD_CLOEXEC);
}

int driverIoctl(int, unsigned long request, void* arg) {
    record("cec_ioctl", vyrsoc::sim::hex(request));
    int result = resultOr("cec_ioctl", 0);
    if (result < 0 || arg == nullptr) {
        errno = EIO;
        return -1;
    }
    switch (request) {
        case CEC_IOC_SET_DEV_TYPE: {
            int type = 0;
            std::memcpy(&type, arg, sizeof type);
            cec().edit([&](CecState& s) { s.deviceType = type; });
            return 0;
        }
        case CEC_IOC_GET_PORT_NUM: {
            int count = cec().get().portCount;
            std::memcpy(arg, &count, sizeof count);
            return 0;
        }
        case CEC_IOC_GET_PORT_INFO: {
            // A driver writes its whole table: the caller sizes the room.
            int count = cec().get().portCount;
            auto* table = static_cast<hdmi_port_info*>(arg);
            for (int i = 0; i < count; ++i) {
                table[i] = hdmi_port_info{HDMI_INPUT, i + 1, 1, i == 0 ? 1 : 0,
                                          static_cast<uint16_t>(0x1000 * (i + 1))};
            }
            return 0;
        }
        default:
            errno = ENOTTY;
            return -1;
    }
}

ssize_t driverWrite(int, const void* buf, size_t len) {
    if (len != 1 || buf == nullptr) {
        errno = EINVAL;
        return -1;
    }
    unsigned char header = *static_cast<const unsigned char*>(buf);
    record("cec_write", vyrsoc::sim::hex(header));
    cec().edit([&](CecState& s) { s.pings.push_back(header); });
    return resultOr("cec_write", 0);
}

}  // namespace

namespace vyrsoc::sim {

void installCecDevice() {
    vyrhost::DeviceHook driver;
    driver.open = driverOpen;
    driver.ioctl = driverIoctl;
    driver.write = driverWrite;
    vyrhost::takeOverDevice("/dev/cec", driver);
}

void removeCecDevice() {
    vyrhost::takeOverDevice("/dev/cec", vyrhost::DeviceHook{});
}

void feedCecFrame(const std::vector<unsigned char>& frame) {
    Bus& b = bus();
    std::lock_guard<std::mutex> lk(b.lock);
    b.frames.push_back(frame);
    b.readerBack = false;
    b.changed.notify_all();
}

bool waitCecFramesTaken(int timeoutMs) {
    Bus& b = bus();
    std::unique_lock<std::mutex> lk(b.lock);
    return b.changed.wait_for(lk, std::chrono::milliseconds(timeoutMs), [&] { return b.readerBack; });
}

bool waitCecLibraryStopped(int timeoutMs) {
    aml_cec_hal* hal = callerRecord();
    Bus& b = bus();
    std::unique_lock<std::mutex> lk(b.lock);
    return b.changed.wait_for(lk, std::chrono::milliseconds(timeoutMs),
                              [&] { return !b.stopping || hal == nullptr || load(hal->run) != 0; });
}

}  // namespace vyrsoc::sim

// --- the library ---

int init() {
    record("init");
    int result = resultOr("init", 0);
    aml_cec_hal* hal = callerRecord();
    if (result < 0 || hal == nullptr) {
        return result;
    }
    bool exits = cec().get().libraryExits;
    Bus& b = bus();
    {
        std::lock_guard<std::mutex> lk(b.lock);
        if (b.running) {
            return result;  // its thread is still there
        }
    }
    joinLibraryThread();  // one that stopped without unInit
    std::lock_guard<std::mutex> lk(b.lock);
    b.stopping = exits;
    b.running = true;
    b.thread = std::thread(libraryThread, hal, exits);
    hal->ThreadId = b.thread.native_handle();
    return result;
}

void unInit() {
    record("unInit");
    joinLibraryThread();
}

int hdmi_option_system_cec_control(int value) {
    record("hdmi_option_system_cec_control", args(value));
    int result = resultOr("hdmi_option_system_cec_control", 0);
    if (result >= 0) {
        cec().edit([&](CecState& s) { s.systemControl.push_back(value); });
    }
    return result;
}

int setOption(int option, int value) {
    record("setOption", args(option, value));
    int result = resultOr("setOption", 0);
    if (result >= 0) {
        cec().edit([&](CecState& s) { s.options[option] = value; });
    }
    return result;
}

int readRxMessage(unsigned char* buffer, int maximum) {
    Bus& b = bus();
    std::unique_lock<std::mutex> lk(b.lock);
    // A bus without traffic: wait a little, as the driver's read does.
    b.changed.wait_for(lk, std::chrono::milliseconds(20), [&] { return !b.frames.empty(); });
    bool programmed = vyrsoc::sim::hasResult("readRxMessage");
    if (b.frames.empty()) {
        b.readerBack = true;
        b.changed.notify_all();
        if (!programmed) {
            return 0;  // an idle poll is not logged
        }
    }
    const std::vector<unsigned char>* frame = b.frames.empty() ? nullptr : &b.frames.front();
    std::string text = frame != nullptr ? vyrsoc::sim::hexBytes(frame->data(), frame->size()) : std::string();
    record("readRxMessage", args(text, maximum));
    size_t taken = frame != nullptr ? std::min<size_t>(frame->size(), maximum > 0 ? maximum : 0) : 0;
    int result = resultOr("readRxMessage", static_cast<int>(taken));
    if (result >= 0 && frame != nullptr) {
        // An empty frame has no bytes to copy (and may have no storage).
        if (buffer != nullptr && taken > 0) {
            std::memcpy(buffer, frame->data(), taken);
        }
        b.frames.pop_front();
    }
    return result;
}

int sendMessage(const cec_message_t* message, FPI_CEC_MSG_LIST opcode) {
    if (message == nullptr) {
        record("sendMessage", "(null)");
        return resultOr("sendMessage", 3);
    }
    record("sendMessage", args(message->initiator, message->destination, message->length,
                               vyrsoc::sim::hexBytes(message->body, static_cast<size_t>(std::min(
                                                                        std::max(message->length, 0), 16))),
                               vyrsoc::sim::hex(static_cast<unsigned>(opcode))));
    cec().edit([&](CecState& s) { s.sent.push_back({*message, opcode}); });
    return resultOr("sendMessage", 0);
}

int setARCEnable(int enable) {
    record("setARCEnable", args(enable));
    int result = resultOr("setARCEnable", 0);
    if (result >= 0) {
        cec().edit([&](CecState& s) { s.arcEnable = enable; });
    }
    return result;
}
