#pragma once
// The dongle engine: the HID connection to one karaoke dongle, a worker that
// runs queued commands on the dongle's microcontroller and, while none is
// queued, polls the microphone keys every 100 ms; and the status record with
// the version queries.
#include <atomic>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "qv_usb_types.h"

typedef enum {
    MCU_INIT = 0,
    MCU_HID_VERSION = 1,
    MCU_FW_VERSION = 2,
    MCU_GET_KEY = 4,
    MCU_MIC_STATUS = 5,
    MCU_HOST_CTRLS = 6,
    MCU_COUNT = 7,
} MCU_CMD;

// Key callback: runs on the worker thread.
typedef int (*OnDongleKeyEvent)(QvUsbDevInfo* device, int key, int state);

// One queued command, shared by the caller and the worker (the last of them
// frees it).
typedef struct QvHidRequestTag {
    int succes = 0;     // 1 when the command succeeded
    int processed = 0;  // 1 once the worker ran it
    int abandon = 0;    // 1 when the caller stopped waiting
    int cmd = 0;
    std::condition_variable cond;
    unsigned char real_data[2] = {0, 0};
    unsigned char extra_param[4] = {0, 0, 0, 0};
} QvHidRequest;

typedef struct DongleManagerTag {
    int mFactoryInited;
    std::atomic<int> mThreadkeepRunning;
    std::thread mMsgProcThreadId;
    int mMsgQueueId;   // the HID wrapper's queue id, -1 when stopped
    std::mutex mutex;  // guards mHidRequests; held by the worker for a whole queued command
    std::list<std::shared_ptr<QvHidRequest>> mHidRequests;  // oldest first
    // Guards the connection state below; never held while calling out.
    std::mutex mStateLock;
    int mKeyPolling;                 // 1: poll the keys while idle
    QvUsbDevInfo mCurrUsbDevInfo;    // the connected dongle, zero when none
    int mMicStat[QV_USB_KEY_COUNT];  // last reported key states; -1: not yet reported
    OnDongleKeyEvent mOnDongkeKeyEvent;

    int (*stopEngine)();
    int (*startEngine)();
    QvUsbDevInfo* (*getConnectedDevice)();
    int (*isConnectedTo)(QvUsbDevInfo* device);
    int (*makeConnectionTo)(QvUsbDevInfo* device);
    int (*interruptConnectionFrom)(QvUsbDevInfo* device);
    int (*interruptCurrentConnection)();
    int (*monitorKeyEvent)(QvUsbDevInfo* device, int enable, OnDongleKeyEvent callback);
    // Runs `cmd` on the worker (fresh rData first) and waits at most 1 s for
    // the worker to take it; `out` gets 2 bytes, `extra` gives 4 (both may be
    // null). 0, or -1.
    int (*executeMCUCommand)(int cmd, unsigned char* out, unsigned char* extra);
} DongleManager;

DongleManager* getDongleCommEngine();

// Version texts need this many bytes.
#define QV_DONGLE_VERSION_SIZE 16

typedef struct DongleHelperTag {
    int mFactoryInited;
    int (*getMicPower)(QvUsbDevInfo* device, int index);  // 1 when connected
    int (*checkConnected)(QvUsbDevInfo* device);          // 1 when connected
    // Each writes its text (QV_DONGLE_VERSION_SIZE bytes) and returns 0, or -1.
    int (*getMicHWVersion)(QvUsbDevInfo* device, char* out);
    int (*getMicFWVersion)(QvUsbDevInfo* device, char* out);
    int (*getDongleHWVersion)(QvUsbDevInfo* device, char* out);
    int (*getDongleFWVersion)(QvUsbDevInfo* device, char* out);
} DongleHelper;

DongleHelper* getDongleHelper();
