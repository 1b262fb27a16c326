#include "HidWrapper.h"

#include <cstdio>
#include <cstring>

#include "QvMsgQueue.h"
#include "qv_platform.h"

namespace {

QvHidWrapper gHidWrapperInstance;

bool sameIdentityLocked(uint16_t vid, uint16_t pid, const char* serial) {
    return gHidWrapperInstance.mHidDevice != nullptr && gHidWrapperInstance.mHidVendorId == vid &&
           gHidWrapperInstance.mHidProductId == pid &&
           strcmp(gHidWrapperInstance.mHidSerialNo, serial != nullptr ? serial : "") == 0;
}

void closeLocked() {
    hid_close(gHidWrapperInstance.mHidDevice);
    gHidWrapperInstance.mHidDevice = nullptr;
    gHidWrapperInstance.mHidVendorId = 0;
    gHidWrapperInstance.mHidProductId = 0;
    memset(gHidWrapperInstance.mHidSerialNo, 0, sizeof gHidWrapperInstance.mHidSerialNo);
}

int readLocked(unsigned char* buf, int len) {
    if (gHidWrapperInstance.mHidDevice == nullptr) {
        QVLOGV("[%s]%s: hid device is NULL\n");
        return -1;
    }
    // A short or empty transfer leaves zeros, never an earlier answer.
    memset(buf, 0, static_cast<size_t>(len));
    int res = hid_read(gHidWrapperInstance.mHidDevice, buf, len);
    if (res < 0) {
        QVLOGV("[%s]%s: failed to read from hid device\n");
        return -1;
    }
    QVLOGV("[%s]%s: read %x %x %x %x\n", len > 0 ? buf[0] : 0, len > 1 ? buf[1] : 0, len > 2 ? buf[2] : 0,
           len > 3 ? buf[3] : 0);
    return 0;
}

int writeLocked(const unsigned char* buf, int len) {
    if (gHidWrapperInstance.mHidDevice == nullptr) {
        QVLOGV("[%s]%s: hid device is NULL\n");
        return -1;
    }
    QVLOGV("[%s]%s: writing %x %x %x %x\n", len > 0 ? buf[0] : 0, len > 1 ? buf[1] : 0, len > 2 ? buf[2] : 0,
           len > 3 ? buf[3] : 0);
    if (hid_write(gHidWrapperInstance.mHidDevice, buf, len) < 0) {
        QVLOGE("[%s]%s: failed to write to hid device\n");
        return -1;
    }
    return 0;
}

int usb_hot_plug_callback_func(DongleMessage* message) {
    if (!gHidWrapperInstance.mInitialized.load()) {
        QVLOGE("[%s]%s: HidWrapper doesn't initialized\n");
        return -1;
    }
    return messageq_usb_queue_send(gHidWrapperInstance.mMsgQueueId, message, sizeof(DongleMessage));
}

int initialize() {
    if (!gHidWrapperInstance.mFactoryInited) {
        QVLOGE("[%s]%s: HidWrapper doesn't initialized\n");
        return -1;
    }
    if (gHidWrapperInstance.mInitialized.load()) {
        QVLOGI("[%s]%s: HidWrapper already initialized\n");
        return 0;
    }
    if (hid_init() != 0) {
        QVLOGE("[%s]%s: failed to do hid_inint!\n");
        return -1;
    }
    gHidWrapperInstance.mInitialized.store(1);
    if (hid_register_usb_hotplug_callback(usb_hot_plug_callback_func) != 0) {
        QVLOGE("[%s]%s: failed to register usb hotplug callback!\n");
    }
    return 0;
}

int deinitialize() {
    if (!gHidWrapperInstance.mFactoryInited) {
        QVLOGE("[%s]%s: HidWrapper doesn't factory initialized\n");
        return -1;
    }
    if (!gHidWrapperInstance.mInitialized.load()) {
        QVLOGI("[%s]%s: HidWrapper not initialized yet\n");
        return 0;
    }
    hid_unregister_usb_hotplug_callback();
    {
        // Waits for a report exchange in flight; no open can follow.
        std::lock_guard<std::mutex> lock(gHidWrapperInstance.mLock);
        gHidWrapperInstance.mInitialized.store(0);
        if (gHidWrapperInstance.mHidDevice != nullptr) {
            closeLocked();
        }
    }
    DongleMessage message;
    init_plug_message(&message, QV_USB_PLUG_DETACH_DEINIT, nullptr);
    messageq_usb_queue_send(gHidWrapperInstance.mMsgQueueId, &message, sizeof message);
    if (hid_exit() != 0) {
        QVLOGE("[%s]%s: failed to do hid_exit!\n");
        return -1;
    }
    QVLOGI("[%s]%s: gHidWrapperInstance deinitialized success\n");
    return 0;
}

int openHidDevice(uint16_t vid, uint16_t pid, const char* serial, int flag) {
    (void)flag;
    std::lock_guard<std::mutex> lock(gHidWrapperInstance.mLock);
    if (!gHidWrapperInstance.mInitialized.load()) {
        QVLOGE("[%s]%s: HidWrapper doesn't initialized\n");
        return -1;
    }
    if (gHidWrapperInstance.mHidDevice != nullptr) {
        QVLOGE("[%s]%s: vid:pid [%d:%d], serial:%s connected currently!\n", gHidWrapperInstance.mHidVendorId,
               gHidWrapperInstance.mHidProductId, gHidWrapperInstance.mHidSerialNo);
        return -1;
    }
    hid_device* device = hid_open(vid, pid, serial);
    if (device == nullptr) {
        QVLOGE("[%s]%s: unable to open hid device\n");
        return -1;
    }
    gHidWrapperInstance.mHidDevice = device;
    gHidWrapperInstance.mHidVendorId = vid;
    gHidWrapperInstance.mHidProductId = pid;
    snprintf(gHidWrapperInstance.mHidSerialNo, sizeof gHidWrapperInstance.mHidSerialNo, "%s",
             serial != nullptr ? serial : "");
    QVLOGI("[%s]%s: successful open hid device %x:%x %s\n", vid, pid, gHidWrapperInstance.mHidSerialNo);
    return 0;
}

int isCurrentlyHidConnected(uint16_t vid, uint16_t pid, const char* serial) {
    std::lock_guard<std::mutex> lock(gHidWrapperInstance.mLock);
    return gHidWrapperInstance.mInitialized.load() && sameIdentityLocked(vid, pid, serial) ? 1 : 0;
}

int closeHidDevice() {
    std::lock_guard<std::mutex> lock(gHidWrapperInstance.mLock);
    if (!gHidWrapperInstance.mInitialized.load()) {
        return -1;
    }
    if (gHidWrapperInstance.mHidDevice == nullptr) {
        QVLOGE("[%s]%s: no device to close\n");
        return -1;
    }
    closeLocked();
    return 0;
}

int readFromHidDevice(unsigned char* buf, int len, int timeout) {
    (void)timeout;
    if (buf == nullptr || len <= 0) {
        return -1;
    }
    std::lock_guard<std::mutex> lock(gHidWrapperInstance.mLock);
    return readLocked(buf, len);
}

int writeToHidDevice(const unsigned char* buf, int len) {
    if (buf == nullptr || len <= 0) {
        return -1;
    }
    std::lock_guard<std::mutex> lock(gHidWrapperInstance.mLock);
    return writeLocked(buf, len);
}

int exchangeWithHidDevice(const unsigned char* request, int requestLen, unsigned char* answer,
                          int answerLen) {
    if (request == nullptr || requestLen <= 0 || answer == nullptr || answerLen <= 0) {
        return -1;
    }
    std::lock_guard<std::mutex> lock(gHidWrapperInstance.mLock);
    if (writeLocked(request, requestLen) != 0) {
        return -1;
    }
    return readLocked(answer, answerLen);
}

int readProductInfo(QvUsbDevInfo* record) {
    return hid_read_usb_product_info(record);
}

int getHidMessageQueueId() {
    return gHidWrapperInstance.mMsgQueueId;
}

}  // namespace

QvHidWrapper* getHidWrapperInstance() {
    static bool filled = [] {
        gHidWrapperInstance.mLogCounter = 0;
        gHidWrapperInstance.mInitialized.store(0);
        gHidWrapperInstance.mHidDevice = nullptr;
        gHidWrapperInstance.mMsgQueueId = create_usb_message_queue();
        if (gHidWrapperInstance.mMsgQueueId < 0) {
            QVLOGE("[%s]%s: failed to create message queue!\n");
        }
        gHidWrapperInstance.initialize = initialize;
        gHidWrapperInstance.deinitialize = deinitialize;
        gHidWrapperInstance.openHidDevice = openHidDevice;
        gHidWrapperInstance.isCurrentlyHidConnected = isCurrentlyHidConnected;
        gHidWrapperInstance.closeHidDevice = closeHidDevice;
        gHidWrapperInstance.readFromHidDevice = readFromHidDevice;
        gHidWrapperInstance.writeToHidDevice = writeToHidDevice;
        gHidWrapperInstance.exchangeWithHidDevice = exchangeWithHidDevice;
        gHidWrapperInstance.readProductInfo = readProductInfo;
        gHidWrapperInstance.getHidMessageQueueId = getHidMessageQueueId;
        gHidWrapperInstance.mFactoryInited = 1;
        return true;
    }();
    (void)filled;
    return &gHidWrapperInstance;
}
