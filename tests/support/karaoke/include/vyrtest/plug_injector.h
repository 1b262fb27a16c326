#pragma once
// Plug messages posted into the engine's real plug queue, as the HID layer's
// hot-plug callbacks post them: attach and detach carry the descriptors only.
// While it lives, the HID wrapper's product-info slot answers for the devices
// it attached (their strings), as reading the plugged device would.
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

#include "qv_usb_types.h"

namespace karaoke_test {

// A device record (strings may be null).
QvUsbDevInfo usbDevice(uint8_t bus, uint8_t addr, uint16_t vid, uint16_t pid, uint8_t usbClass,
                       const char* vname, const char* product, const char* serial = "");

class PlugInjector {
public:
    PlugInjector();
    ~PlugInjector();
    PlugInjector(const PlugInjector&) = delete;
    PlugInjector& operator=(const PlugInjector&) = delete;

    // Posts {PLUG, ATTACH} for `device`; reading it gives its strings.
    bool attach(const QvUsbDevInfo& device);
    // Posts {PLUG, ATTACH} for a device that never opens.
    bool attachUnopenable(const QvUsbDevInfo& device);
    // Posts {PLUG, DETACH} without strings: the device is gone.
    bool detach(const QvUsbDevInfo& device);
    // Posts {PLUG, DETACH_DEINIT}: every device left.
    bool allLeft();
    // Posts `size` bytes as they are.
    bool sendRaw(const void* data, int size);

    // The product-info slot's answer for `record`.
    int readProductInfo(QvUsbDevInfo* record);

private:
    bool post(int category, const QvUsbDevInfo& device);

    std::mutex m_mutex;
    std::map<std::pair<uint8_t, uint8_t>, QvUsbDevInfo>
        m_devices;  // by bus and address; unopenable ones absent
    int (*m_savedSlot)(QvUsbDevInfo*) = nullptr;
};

}  // namespace karaoke_test
