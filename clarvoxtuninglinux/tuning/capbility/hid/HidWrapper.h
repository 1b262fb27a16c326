#pragma once
// The HID wrapper the engine uses: the HID layer running with its hot-plug
// callback posting every plug event to the plug queue, and at most one open
// dongle. Its lock serialises open, close and each report exchange; it is
// the innermost lock and is never held while calling out.
#include <atomic>
#include <cstdint>
#include <mutex>

#include "hid.h"

#define QV_HID_SERIAL_SIZE 64

typedef struct QvHidWrapperTag {
    int mFactoryInited;
    int mLogCounter;
    int mMsgQueueId;                // the plug queue
    std::atomic<int> mInitialized;  // 1 while the HID layer runs
    uint16_t mHidVendorId;
    uint16_t mHidProductId;
    char mHidSerialNo[QV_HID_SERIAL_SIZE];
    hid_device* mHidDevice;  // the open dongle, or null
    std::mutex mLock;        // guards the identity and mHidDevice

    int (*initialize)();
    int (*deinitialize)();
    int (*openHidDevice)(uint16_t vid, uint16_t pid, const char* serial, int flag);
    int (*isCurrentlyHidConnected)(uint16_t vid, uint16_t pid, const char* serial);
    int (*closeHidDevice)();
    // `timeout` is not used: every transfer waits 1000 ms.
    int (*readFromHidDevice)(unsigned char* buf, int len, int timeout);
    int (*writeToHidDevice)(const unsigned char* buf, int len);
    // Writes `request` and reads the answer into `answer` (zeroed first) as one
    // exchange that no open or close can interrupt; 0, or -1.
    int (*exchangeWithHidDevice)(const unsigned char* request, int requestLen, unsigned char* answer,
                                 int answerLen);
    int (*readProductInfo)(QvUsbDevInfo* record);
    int (*getHidMessageQueueId)();
} QvHidWrapper;

// The record; the first call creates the plug queue and fills the slots.
QvHidWrapper* getHidWrapperInstance();
