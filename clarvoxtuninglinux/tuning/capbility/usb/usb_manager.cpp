#include "UsbManager.h"

#include <cstring>
#include <new>

#include "HidWrapper.h"
#include "QvMsgQueue.h"
#include "qv_platform.h"
#include "vyrhost/sleep_seam.h"

namespace {

constexpr uint32_t kQueuePollMs = 50;

// Never destroyed: a process may exit with the thread still running.
UsbManager& mgr() {
    static UsbManager* instance = new UsbManager();
    return *instance;
}

bool factoryInited() {
    if (!mgr().mFactoryInited) {
        QVLOGE("[%s]%s: usb mananger engine is not factory initialized!!\n");
        return false;
    }
    return true;
}

QvUsbDevInfo* findLocked(uint8_t bus, uint8_t addr) {
    for (QvUsbDevInfo& dev : mgr().mConnectedUsbDevs) {
        if (dev.bus == bus && dev.addr == addr) {
            return &dev;
        }
    }
    return nullptr;
}

// Tells the listener (when one is registered) that `record` arrived (0) or left (1).
void reportLocked(QvUsbDevInfo* record, int state, bool othersToStorage) {
    UsbPlugEventListener* listener = mgr().mUsbPlugEventLinstener;
    if (listener == nullptr) {
        return;
    }
    if (record->usb_class == QV_USB_CLASS_AUDIO) {
        if (listener->onDongleConnectionEvent != nullptr) {
            listener->onDongleConnectionEvent(record, state);
        }
    } else if (record->usb_class == QV_USB_CLASS_MASS_STORAGE || othersToStorage) {
        if (listener->onUsbStorageConnectionEvent != nullptr) {
            listener->onUsbStorageConnectionEvent(record, state);
        }
    }
}

void handleUsbDevicePlugEvent(DongleMessage* message) {
    const int category = message->payload.msgCategory;
    QvUsbDevInfo* record = &message->payload.info;
    record->next = nullptr;
    std::lock_guard<std::mutex> lock(mgr().mLock);
    QvUsbDevInfo* known = findLocked(record->bus, record->addr);
    const bool attach = category == QV_USB_PLUG_ATTACH;
    if (attach && known == nullptr) {
        try {
            mgr().mConnectedUsbDevs.push_front(*record);
        } catch (const std::bad_alloc&) {
            QVLOGE("[%s]%s: not enough memory, usb device %d:%d dropped\n", record->bus, record->addr);
            return;
        }
        QVLOGI("[%s]%s: usb device %d:%d %s,  class:%d, size:%d!\n", record->bus, record->addr, "connected",
               record->usb_class, static_cast<int>(mgr().mConnectedUsbDevs.size()));
        reportLocked(&mgr().mConnectedUsbDevs.front(), QV_USB_PLUG_ATTACH, false);
        return;
    }
    if (attach || known == nullptr) {
        QVLOGW("[%s]%s: usb device %d:%d %s, exist:%s, irgnored!!!!\n", record->bus, record->addr,
               attach ? "connected" : "disconnected", known != nullptr ? "true" : "false");
        return;
    }
    QVLOGI("[%s]%s: removing usb bus device %d:%d!\n", record->bus, record->addr);
    // The stored record carries the strings and the interface class.
    *record = *known;
    record->next = nullptr;
    for (auto it = mgr().mConnectedUsbDevs.begin(); it != mgr().mConnectedUsbDevs.end(); ++it) {
        if (&*it == known) {
            mgr().mConnectedUsbDevs.erase(it);
            break;
        }
    }
    reportLocked(record, QV_USB_PLUG_DETACH, false);
}

void handleUsbDeviceDeinitPlugOutEvent() {
    std::lock_guard<std::mutex> lock(mgr().mLock);
    while (!mgr().mConnectedUsbDevs.empty()) {
        QvUsbDevInfo record = mgr().mConnectedUsbDevs.front();
        mgr().mConnectedUsbDevs.pop_front();
        reportLocked(&record, QV_USB_PLUG_DETACH, true);
    }
}

void startParsePlugMessageRoutine() {
    while (mgr().mThreadkeepRunning.load()) {
        DongleMessage message;
        memset(&message, 0, sizeof message);
        const int size = static_cast<int>(sizeof message);
        int ret = messageq_usb_queue_recv(mgr().mMessageQueueId, &message, size, 0);
        if (ret < 0) {
            vyrhost::sleepMs(kQueuePollMs);
            continue;
        }
        if (ret != size) {
            QVLOGE("[%s]%s: ret[%d] != read_size[%d]!\n", ret, size);
            vyrhost::sleepMs(kQueuePollMs);
            continue;
        }
        QVLOGI("[%s]%s: usb mananger received plug event %ld!\n", message.type);
        if (message.type != MESSAGE_TYPE_PLUG) {
            continue;
        }
        switch (message.payload.msgCategory) {
            case QV_USB_PLUG_ATTACH:
                // Opens the device (with retries) and reads its strings; a
                // device that never opens is dropped here.
                if (getHidWrapperInstance()->readProductInfo(&message.payload.info) != 0) {
                    QVLOGE("[%s]%s: no product info for usb device %d:%d, dropped\n",
                           message.payload.info.bus, message.payload.info.addr);
                    break;
                }
                handleUsbDevicePlugEvent(&message);
                break;
            case QV_USB_PLUG_DETACH:
                handleUsbDevicePlugEvent(&message);
                break;
            case QV_USB_PLUG_DETACH_DEINIT:
                handleUsbDeviceDeinitPlugOutEvent();
                break;
            default:
                break;
        }
    }
}

int startEngine() {
    if (!factoryInited()) {
        return -1;
    }
    QVLOGI("[%s]%s: starting usb mananger engine!\n");
    if (mgr().mMsgProcThreadId.joinable()) {
        QVLOGI("[%s]%s: usb mananger engine already started\n");
        return 0;
    }
    int id = getHidWrapperInstance()->getHidMessageQueueId();
    if (id < 0) {
        QVLOGE("[%s]%s: failed to get message queue id!!\n");
        return -1;
    }
    mgr().mMessageQueueId = id;
    mgr().mThreadkeepRunning.store(1);
    try {
        mgr().mMsgProcThreadId = std::thread(startParsePlugMessageRoutine);
    } catch (const std::system_error&) {
        QVLOGE("[%s]%s: failed to start message queue parser!\n");
        mgr().mThreadkeepRunning.store(0);
        return -1;
    }
    return 0;
}

int stopEngine() {
    if (!factoryInited()) {
        return -1;
    }
    mgr().mThreadkeepRunning.store(0);
    if (mgr().mMsgProcThreadId.joinable()) {
        QVLOGI("[%s]%s: stop usbmanager thread %lu\n",
               static_cast<unsigned long>(mgr().mMsgProcThreadId.native_handle()));
        mgr().mMsgProcThreadId.join();
    }
    mgr().mMessageQueueId = -1;
    return 0;
}

int registerUsbEventLinstener(UsbPlugEventListener* listener) {
    if (!factoryInited()) {
        return -1;
    }
    std::lock_guard<std::mutex> lock(mgr().mLock);
    if (mgr().mUsbPlugEventLinstener != nullptr) {
        QVLOGE("[%s]%s: already get a usb event linstener here \n");
        return -1;
    }
    QVLOGI("[%s]%s: add usb event linstener %p\n", static_cast<void*>(listener));
    mgr().mUsbPlugEventLinstener = listener;
    for (QvUsbDevInfo& dev : mgr().mConnectedUsbDevs) {
        reportLocked(&dev, QV_USB_PLUG_ATTACH, false);
    }
    return 0;
}

int deregisterUsbEventLinstener() {
    if (!factoryInited()) {
        return -1;
    }
    std::lock_guard<std::mutex> lock(mgr().mLock);
    QVLOGI("[%s]%s: remove hot plug linstener %p\n", static_cast<void*>(mgr().mUsbPlugEventLinstener));
    mgr().mUsbPlugEventLinstener = nullptr;
    return 0;
}

}  // namespace

UsbManager* getUsbManagerInstance() {
    static bool filled = [] {
        mgr().mMessageQueueId = -1;
        mgr().mThreadkeepRunning.store(0);
        mgr().mUsbPlugEventLinstener = nullptr;
        mgr().stopEngine = stopEngine;
        mgr().startEngine = startEngine;
        mgr().registerUsbEventLinstener = registerUsbEventLinstener;
        mgr().deregisterUsbEventLinstener = deregisterUsbEventLinstener;
        QVLOGI("[%s]%s: factory initialize\n");
        mgr().mFactoryInited = 1;
        return true;
    }();
    (void)filled;
    return &mgr();
}

int find_if_exist(uint8_t bus, uint8_t addr, QvUsbDevInfo* out) {
    if (!factoryInited()) {
        return -1;
    }
    std::lock_guard<std::mutex> lock(mgr().mLock);
    QvUsbDevInfo* known = findLocked(bus, addr);
    if (known == nullptr) {
        return -1;
    }
    if (out != nullptr) {
        *out = *known;
    }
    return 0;
}
