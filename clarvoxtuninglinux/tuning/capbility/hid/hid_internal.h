#pragma once
// What the HID layer's files share: the one libusb context, the guards of
// libusb records, and opening a device with retries.
#include <mutex>

#include "hid.h"
#include "usb_api.h"

// Guards the context's life: hid_init and hid_exit create and end it, the
// device walks use it. Taken below the HID wrapper's lock, never above it.
std::mutex& hidContextLock();
// The context while `lock` (on hidContextLock()) is held, started when
// `start` is set and none runs; null when there is none.
libusb_context* hidContextLocked(bool start);

// Opens `dev` in up to 101 attempts 50 ms apart; 0, or -1 when all fail.
int hid_open_with_retries(libusb_device* dev, libusb_device_handle** handle);
// The ASCII string descriptor `index` into `buf` (HID_STRING_SIZE bytes);
// empty when the device has none or does not answer.
void hid_read_string(libusb_device_handle* handle, int index, char* buf);

// The device list of the context, freed (and its devices unreferenced) with the guard.
class UsbDeviceList {
public:
    explicit UsbDeviceList(libusb_context* ctx);
    ~UsbDeviceList();
    UsbDeviceList(const UsbDeviceList&) = delete;
    UsbDeviceList& operator=(const UsbDeviceList&) = delete;
    bool ok() const { return mCount >= 0; }
    ssize_t size() const { return mCount < 0 ? 0 : mCount; }
    libusb_device* operator[](ssize_t i) const { return mList[i]; }

private:
    libusb_device** mList = nullptr;
    ssize_t mCount = -1;
};

// The active configuration of a device, or configuration 0 when none is active.
class UsbConfig {
public:
    explicit UsbConfig(libusb_device* dev);
    ~UsbConfig();
    UsbConfig(const UsbConfig&) = delete;
    UsbConfig& operator=(const UsbConfig&) = delete;
    const libusb_config_descriptor* get() const { return mConfig; }

private:
    libusb_config_descriptor* mConfig = nullptr;
};

// An open device handle, closed by the guard unless released.
class UsbHandle {
public:
    UsbHandle() = default;
    ~UsbHandle();
    UsbHandle(const UsbHandle&) = delete;
    UsbHandle& operator=(const UsbHandle&) = delete;
    libusb_device_handle** out() { return &mHandle; }
    libusb_device_handle* get() const { return mHandle; }
    libusb_device_handle* release() {
        libusb_device_handle* h = mHandle;
        mHandle = nullptr;
        return h;
    }

private:
    libusb_device_handle* mHandle = nullptr;
};
