#pragma once
// The USB manager: the list of plugged USB audio and mass-storage devices,
// kept by its own thread from the plug queue, and the one listener (the
// active customer profile) told when a device arrives (state 0) or leaves (1).
//
// One lock guards the list and the listener. The manager's thread holds it
// while it updates the list and calls the listener, and registration holds it
// while it replays the known devices, so the listener sees the events in
// order and never after deregistration. It is taken before any lock of the
// dongle engine or the HID wrapper.
#include <atomic>
#include <list>
#include <mutex>
#include <thread>

#include "qv_usb_types.h"

typedef struct UsbPlugEventListenerTag {
    int (*onDongleConnectionEvent)(QvUsbDevInfo* device, int state);
    int (*onUsbStorageConnectionEvent)(QvUsbDevInfo* device, int state);
} UsbPlugEventListener;

typedef struct UsbManagerTag {
    int mFactoryInited;
    std::thread mMsgProcThreadId;
    std::atomic<int> mThreadkeepRunning;
    int mMessageQueueId;                        // -1 when stopped
    std::list<QvUsbDevInfo> mConnectedUsbDevs;  // newest first
    UsbPlugEventListener* mUsbPlugEventLinstener;
    std::mutex mLock;  // guards the list and the listener

    int (*stopEngine)();
    int (*startEngine)();
    int (*registerUsbEventLinstener)(UsbPlugEventListener* listener);
    int (*deregisterUsbEventLinstener)();
} UsbManager;

UsbManager* getUsbManagerInstance();

// The known device at that bus and address (a copy into `out`); 0, or -1
// when there is none.
int find_if_exist(uint8_t bus, uint8_t addr, QvUsbDevInfo* out);
