#include <chrono>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "DongleEngine.h"
#include "HidWrapper.h"
#include "dongle_protocol.h"
#include "qv_platform.h"
#include "usb_identity.h"
#include "vyrhost/sleep_seam.h"

namespace {

constexpr uint32_t kKeyPollMs = 100;
constexpr auto kRequestDeadline = std::chrono::seconds(1);

// The key byte's bit of each key, in polling order.
const struct {
    int key;
    int bit;
} kKeyBits[] = {
    {QV_USB_KEY_VOLUMN_INC, 2}, {QV_USB_KEY_VOLUMN_DEC, 3},    {QV_USB_KEY_VOICE, 5},
    {QV_USB_KEY_PWR, 6},        {QV_USB_KEY_SWITCH_EFFECT, 7},
};

// Never destroyed: a process may exit with the worker still running.
DongleManager& engine() {
    static DongleManager* instance = new DongleManager();
    return *instance;
}

int isConnectedTo(QvUsbDevInfo* device) {
    if (device == nullptr) {
        return 0;
    }
    return getHidWrapperInstance()->isCurrentlyHidConnected(device->vid, device->pid, device->serial);
}

void pollKeys() {
    {
        std::lock_guard<std::mutex> lock(engine().mStateLock);
        if (!engine().mKeyPolling) {
            return;
        }
    }
    unsigned char out[2] = {0, 0};
    if (doExecuteMcuCommand(MCU_GET_KEY, out, nullptr) != 0) {
        return;
    }
    const int keyByte = out[0] | out[1];
    std::vector<std::pair<int, int>> changes;
    QvUsbDevInfo device;
    OnDongleKeyEvent callback;
    {
        std::lock_guard<std::mutex> lock(engine().mStateLock);
        for (const auto& k : kKeyBits) {
            const int state = (keyByte >> k.bit) & 1;
            if (engine().mMicStat[k.key] != state) {
                engine().mMicStat[k.key] = state;
                changes.emplace_back(k.key, state);
            }
        }
        device = engine().mCurrUsbDevInfo;
        callback = engine().mOnDongkeKeyEvent;
    }
    if (callback == nullptr) {
        return;
    }
    for (const auto& change : changes) {
        callback(&device, change.first, change.second);
    }
}

void startDongleMessageProcRoutine() {
    QVLOGE("[%s]%s: enter!\n");
    while (engine().mThreadkeepRunning.load()) {
        std::unique_lock<std::mutex> lock(engine().mutex);
        if (engine().mHidRequests.empty()) {
            lock.unlock();
            pollKeys();
            vyrhost::sleepMs(kKeyPollMs);
            continue;
        }
        std::shared_ptr<QvHidRequest> request = engine().mHidRequests.front();
        if (!request->abandon) {
            int res = doExecuteMcuCommand(request->cmd, request->real_data, request->extra_param);
            request->succes = res == 0 ? 1 : 0;
            request->processed = 1;
        } else {
            QVLOGI("[%s]%s: abandon request %d!\n", request->cmd);
        }
        // The caller holds its own reference: unlink, wake it, and let the
        // last owner free the request.
        engine().mHidRequests.pop_front();
        request->cond.notify_all();
    }
    QVLOGE("[%s]%s: exited!\n");
}

int executeMCUCommand(int cmd, unsigned char* out, unsigned char* extra) {
    std::shared_ptr<QvHidRequest> request;
    try {
        request = std::make_shared<QvHidRequest>();
    } catch (const std::bad_alloc&) {
        QVLOGE("[%s]%s: failed to malloc memory for QvHidRequest\n");
        return -1;
    }
    request->cmd = cmd;
    if (extra != nullptr) {
        memcpy(request->extra_param, extra, sizeof request->extra_param);
    }
    std::unique_lock<std::mutex> lock(engine().mutex);
    QVLOGD("[%s]%s: list size:%d\n", static_cast<int>(engine().mHidRequests.size()));
    try {
        engine().mHidRequests.push_back(request);
    } catch (const std::bad_alloc&) {
        QVLOGE("[%s]%s: failed to malloc memory for QvHidRequest\n");
        return -1;
    }
    // A monotonic deadline: a clock step must not stretch the wait.
    const auto deadline = std::chrono::steady_clock::now() + kRequestDeadline;
    bool timeout = !request->cond.wait_until(lock, deadline, [&] { return request->processed != 0; });
    QVLOGD("[%s]%s: processed:%d, timeout:%d\n", request->processed, timeout ? 1 : 0);
    if (out != nullptr) {
        memcpy(out, request->real_data, sizeof request->real_data);
    }
    if (!request->succes) {
        // A request still queued is skipped by the worker.
        request->abandon = 1;
    }
    return request->succes ? 0 : -1;
}

int makeConnectionTo(QvUsbDevInfo* device) {
    if (device == nullptr) {
        return -1;
    }
    if (device->usb_class != QV_USB_CLASS_AUDIO) {
        QVLOGE("[%s]%s: only support usb audio, class:%d!\n", device->usb_class);
        return -1;
    }
    if (!is_clarvox_device(device->vname, device->device)) {
        QVLOGE("[%s]%s: doesn't support for %s:%s!\n", device->vname, device->device);
        return -1;
    }
    if (getHidWrapperInstance()->openHidDevice(device->vid, device->pid, device->serial, 0) != 0) {
        QVLOGE("[%s]%s: failed to open %d:%d!\n", device->vid, device->pid);
        return -1;
    }
    QVLOGI("[%s]%s: made hid communication\n");
    std::lock_guard<std::mutex> lock(engine().mStateLock);
    engine().mCurrUsbDevInfo = *device;
    engine().mCurrUsbDevInfo.next = nullptr;
    // The next poll reports every key, released ones too.
    for (int& stat : engine().mMicStat) {
        stat = -1;
    }
    return 0;
}

void clearCurrentDevice() {
    std::lock_guard<std::mutex> lock(engine().mStateLock);
    memset(&engine().mCurrUsbDevInfo, 0, sizeof engine().mCurrUsbDevInfo);
}

int interruptConnectionFrom(QvUsbDevInfo* device) {
    if (device == nullptr) {
        return -1;
    }
    if (!isConnectedTo(device)) {
        QVLOGE("[%s]%s: not connected to %s:%s\n", device->vname, device->device);
        return -1;
    }
    QVLOGI("[%s]%s: closing hid connection to %s:%s\n", device->vname, device->device);
    clearCurrentDevice();
    getHidWrapperInstance()->closeHidDevice();
    return 0;
}

int interruptCurrentConnection() {
    clearCurrentDevice();
    getHidWrapperInstance()->closeHidDevice();
    return 0;
}

QvUsbDevInfo* getConnectedDevice() {
    QvUsbDevInfo current;
    {
        std::lock_guard<std::mutex> lock(engine().mStateLock);
        current = engine().mCurrUsbDevInfo;
    }
    return isConnectedTo(&current) ? &engine().mCurrUsbDevInfo : nullptr;
}

int monitorKeyEvent(QvUsbDevInfo* device, int enable, OnDongleKeyEvent callback) {
    if (!isConnectedTo(device)) {
        QVLOGE("[%s]%s: target not connected\n");
        return -1;
    }
    std::lock_guard<std::mutex> lock(engine().mStateLock);
    engine().mOnDongkeKeyEvent = callback;
    engine().mKeyPolling = enable ? 1 : 0;
    return 0;
}

int startEngine() {
    QVLOGI("[%s]%s: starting dongle mananger engine!\n");
    if (engine().mMsgProcThreadId.joinable()) {
        QVLOGI("[%s]%s: dongle mananger engine already started\n");
        return 0;
    }
    int id = getHidWrapperInstance()->getHidMessageQueueId();
    if (id < 0) {
        QVLOGE("[%s]%s: failed to get message queue id!!\n");
        return -1;
    }
    engine().mMsgQueueId = id;
    engine().mThreadkeepRunning.store(1);
    try {
        engine().mMsgProcThreadId = std::thread(startDongleMessageProcRoutine);
    } catch (const std::system_error&) {
        QVLOGE("[%s]%s: failed to start message queue parser!\n");
        engine().mThreadkeepRunning.store(0);
        return -1;
    }
    return 0;
}

int stopEngine() {
    QVLOGI("[%s]%s: stop engine!\n");
    engine().mThreadkeepRunning.store(0);
    if (engine().mMsgProcThreadId.joinable()) {
        QVLOGI("[%s]%s: stop dongle engine thread %lu\n",
               static_cast<unsigned long>(engine().mMsgProcThreadId.native_handle()));
        engine().mMsgProcThreadId.join();
    }
    engine().mMsgQueueId = -1;
    return 0;
}

}  // namespace

DongleManager* getDongleCommEngine() {
    static bool filled = [] {
        DongleManager& e = engine();
        QVLOGI("[%s]%s: factory initialize\n");
        e.mThreadkeepRunning.store(0);
        e.mMsgQueueId = -1;
        e.mKeyPolling = 0;
        memset(&e.mCurrUsbDevInfo, 0, sizeof e.mCurrUsbDevInfo);
        for (int& stat : e.mMicStat) {
            stat = -1;
        }
        e.mOnDongkeKeyEvent = nullptr;
        e.stopEngine = stopEngine;
        e.startEngine = startEngine;
        e.getConnectedDevice = getConnectedDevice;
        e.isConnectedTo = isConnectedTo;
        e.makeConnectionTo = makeConnectionTo;
        e.interruptConnectionFrom = interruptConnectionFrom;
        e.interruptCurrentConnection = interruptCurrentConnection;
        e.monitorKeyEvent = monitorKeyEvent;
        e.executeMCUCommand = executeMCUCommand;
        e.mFactoryInited = 1;
        return true;
    }();
    (void)filled;
    return &engine();
}
