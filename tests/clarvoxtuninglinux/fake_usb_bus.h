#pragma once
// USB devices behind the HID layer's libusb table: descriptors, string
// descriptors, opens that fail, kernel drivers, and hot-plug arrivals and
// departures delivered on the thread that handles the events, as libusb
// delivers them. A device's HID reports are answered by a FakeDongle.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "usb_api.h"
#include "vyrtest/fake_dongle.h"
#include "vyrtest/wait.h"

namespace karaoke_test {

struct FakeInterface {
    uint8_t number;
    std::vector<std::pair<uint8_t, uint8_t>> alts;  // (class, subclass) of each alternate setting
};

struct FakeUsbDevice {
    uint8_t bus = 1;
    uint8_t addr = 1;
    uint16_t vid = 0;
    uint16_t pid = 0;
    uint8_t deviceClass = 0;
    uint8_t deviceSubClass = 0;
    std::vector<FakeInterface> interfaces;
    std::string manufacturer;
    std::string product;
    std::string serial;
    int openFailures = 0;  // opens that fail first; -1: it never opens
    bool kernelDriver = false;
    bool detachFails = false;
    bool claimFails = false;
    FakeDongle* dongle = nullptr;  // answers the HID reports
};

// The dongle of `dongle` as a composite device: audio control, audio
// streaming and a HID interface (number 3) with a kernel driver bound.
FakeUsbDevice compositeDongle(FakeDongle& dongle);

// One call into the table.
struct UsbCall {
    UsbCall(const char* callName = "") : name(callName) {}
    std::string name;
    std::thread::id thread;
    bool inHotplugCallback = false;
    uint8_t bus = 0;
    uint8_t addr = 0;
    // Control transfers.
    uint8_t requestType = 0;
    uint8_t request = 0;
    uint16_t value = 0;
    uint16_t index = 0;
    uint16_t length = 0;
    unsigned int timeout = 0;
};

class FakeUsbBus {
public:
    FakeUsbBus();   // puts itself in place of libusb
    ~FakeUsbBus();  // libusb again
    FakeUsbBus(const FakeUsbBus&) = delete;
    FakeUsbBus& operator=(const FakeUsbBus&) = delete;

    // A device present from now on (reported at hot-plug registration).
    void add(const FakeUsbDevice& device);
    // A device that arrives: present, and announced on the event thread.
    void plug(const FakeUsbDevice& device);
    // The device leaves: announced on the event thread.
    void unplug(uint8_t bus, uint8_t addr);

    // libusb's init fails while set.
    void setInitFails(bool fails);

    std::vector<UsbCall> calls() const;
    // Waits until a call named `name` happened `n` times.
    bool waitCalls(const std::string& name, size_t n, int timeoutMs = vyrtest::kWaitMs);
    int count(const std::string& name, uint8_t bus, uint8_t addr) const;
    // Handles still open, and closes or releases that hit a transfer in flight.
    int openHandles() const;
    int closesDuringTransfer() const;

    // The table's calls.
    int init(libusb_context** ctx);
    void exit(libusb_context* ctx);
    int handleEvents(struct timeval* tv);
    int registerHotplug(int events, int flags, libusb_hotplug_callback_fn cb, void* user,
                        libusb_hotplug_callback_handle* handle);
    void deregisterHotplug(libusb_hotplug_callback_handle handle);
    ssize_t deviceList(libusb_device*** list);
    void freeDeviceList(libusb_device** list);
    int deviceDescriptor(libusb_device* dev, struct libusb_device_descriptor* desc);
    int configDescriptor(libusb_device* dev, struct libusb_config_descriptor** config);
    void freeConfigDescriptor(struct libusb_config_descriptor* config);
    uint8_t busNumber(libusb_device* dev);
    uint8_t deviceAddress(libusb_device* dev);
    int open(libusb_device* dev, libusb_device_handle** handle);
    void close(libusb_device_handle* handle);
    int kernelDriverActive(libusb_device_handle* handle, int itf);
    int detachKernelDriver(libusb_device_handle* handle, int itf);
    int claim(libusb_device_handle* handle, int itf);
    int release(libusb_device_handle* handle, int itf);
    int controlTransfer(libusb_device_handle* handle, uint8_t requestType, uint8_t request, uint16_t value,
                        uint16_t index, unsigned char* data, uint16_t length, unsigned int timeout);
    int stringDescriptor(libusb_device_handle* handle, uint8_t index, unsigned char* data, int length);

private:
    struct Node {
        FakeUsbDevice dev;
        bool present = true;
        int opens = 0;
        bool pending = false;  // a written report waits for its read
        uint8_t report[4] = {0, 0, 0, 0};
    };
    struct Handle {
        Node* node;
        int inFlight = 0;
    };
    struct Hotplug {
        int events;
        libusb_hotplug_callback_fn cb;
        void* user;
    };
    struct ConfigBlock;

    void record(UsbCall call);
    Node* node(libusb_device* dev) const { return reinterpret_cast<Node*>(dev); }
    Handle* handleOf(libusb_device_handle* h) const { return reinterpret_cast<Handle*>(h); }
    void dispatch(Node* n, libusb_hotplug_event event);

    mutable std::mutex m_mutex;
    std::condition_variable m_cond;
    std::list<Node> m_nodes;  // stable addresses; departed devices stay until the bus goes
    std::list<Handle> m_handles;
    std::map<int, Hotplug> m_hotplugs;
    int m_nextHotplug = 1;
    std::deque<std::pair<Node*, libusb_hotplug_event>> m_events;
    std::map<libusb_config_descriptor*, std::unique_ptr<ConfigBlock>> m_configs;
    std::vector<UsbCall> m_calls;
    int m_closesDuringTransfer = 0;
    bool m_initFails = false;
};

}  // namespace karaoke_test
