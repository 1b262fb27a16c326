// The HID engine: the one libusb context, its event thread and the hot-plug
// callbacks that turn plug notices into plug messages.
#include <atomic>
#include <cstring>
#include <sys/time.h>
#include <thread>

#include "QvMsgQueue.h"
#include "hid_internal.h"
#include "qv_platform.h"

namespace {

typedef struct hid_engine_tag {
    int mFactoryInited;
    std::atomic<int> keep_running{0};
    std::thread thread_id;
    libusb_context* usb_context = nullptr;
    int hotplugRegistered = 0;
    libusb_hotplug_callback_handle attach_handle = 0;
    libusb_hotplug_callback_handle detach_handle = 0;
    std::atomic<hid_usb_hot_plug_cb> usb_hot_plug_cb{nullptr};
} hid_engine;

// Never destroyed: a process may exit with the event thread still running.
hid_engine& engine() {
    static hid_engine* instance = new hid_engine();
    return *instance;
}
std::mutex gContextLock;

void eventRoutine(libusb_context* ctx) {
    const UsbApi* api = getUsbApi();
    while (engine().keep_running.load()) {
        struct timeval tv = {1, 0};
        int res = api->handle_events_timeout(ctx, &tv);
        if (res < 0) {
            QVLOG_TAG(QvLogLevel_ERROR, "[%s]read_thread(): libusb reports error # %d\n\n", res);
            if (res != LIBUSB_ERROR_BUSY && res != LIBUSB_ERROR_TIMEOUT && res != LIBUSB_ERROR_OVERFLOW &&
                res != LIBUSB_ERROR_INTERRUPTED) {
                break;
            }
        }
    }
    // Lets libusb finish what the deregistrations left pending.
    struct timeval tv = {1, 0};
    api->handle_events_timeout(ctx, &tv);
}

int postPlugMessage(DongleMessage* message) {
    hid_usb_hot_plug_cb cb = engine().usb_hot_plug_cb.load();
    if (cb == nullptr) {
        QVLOGE("[%s]%s: usb_hot_plug_cb is null\n");
        return -1;
    }
    return cb(message);
}

// The plug message of `dev` from its device descriptor; false after `failure` is logged.
bool describe(libusb_device* dev, int category, DongleMessage* message, const char* failure) {
    const UsbApi* api = getUsbApi();
    struct libusb_device_descriptor desc;
    if (api->get_device_descriptor(dev, &desc) < 0) {
        QVLOGE("[%s]%s: %s\n", failure);
        return false;
    }
    QvUsbDevInfo info;
    memset(&info, 0, sizeof info);
    info.vid = desc.idVendor;
    info.pid = desc.idProduct;
    info.usb_class = desc.bDeviceClass;
    info.usb_sub_class = desc.bDeviceSubClass;
    info.bus = api->get_bus_number(dev);
    info.addr = api->get_device_address(dev);
    init_plug_message(message, category, &info);
    return true;
}

// Only the descriptors: no open and no string read may run inside a hot-plug
// callback (libusb forbids synchronous calls there). The USB manager's thread
// opens the device and reads its strings before anyone sees it.
int LIBUSB_CALL attachCallback(libusb_context* ctx, libusb_device* dev, libusb_hotplug_event event,
                               void* userData) {
    (void)ctx;
    (void)event;
    (void)userData;
    DongleMessage message;
    if (!describe(dev, QV_USB_PLUG_ATTACH, &message, "unable to open device descriptor")) {
        return -1;
    }
    QvUsbDevInfo& info = message.payload.info;
    UsbConfig config(dev);
    if (config.get() != nullptr) {
        for (int i = 0; i < config.get()->bNumInterfaces; ++i) {
            const libusb_interface& itf = config.get()->interface[i];
            for (int a = 0; a < itf.num_altsetting; ++a) {
                const libusb_interface_descriptor& alt = itf.altsetting[a];
                if (alt.bInterfaceClass == QV_USB_CLASS_MASS_STORAGE ||
                    alt.bInterfaceClass == QV_USB_CLASS_AUDIO) {
                    info.usb_class = alt.bInterfaceClass;
                    info.usb_sub_class = alt.bInterfaceSubClass;
                    break;
                }
            }
        }
    }
    if (info.usb_class != QV_USB_CLASS_AUDIO && info.usb_class != QV_USB_CLASS_MASS_STORAGE) {
        QVLOGD("[%s]%s: ignore device class %d\n\n", info.usb_class);
        return 0;
    }
    QVLOGI("[%s]%s: plug in event, bus:%d, addr:%d\n", info.bus, info.addr);
    postPlugMessage(&message);
    return 0;
}

int LIBUSB_CALL detachCallback(libusb_context* ctx, libusb_device* dev, libusb_hotplug_event event,
                               void* userData) {
    (void)ctx;
    (void)event;
    (void)userData;
    DongleMessage message;
    if (!describe(dev, QV_USB_PLUG_DETACH, &message, "failed to get device descriptor!")) {
        return -1;
    }
    QVLOGE("[%s]%s: plug out event, bus:%d, addr:%d\n", message.payload.info.bus, message.payload.info.addr);
    postPlugMessage(&message);
    return 0;
}

void unregisterLocked() {
    if (engine().hotplugRegistered && engine().usb_context != nullptr) {
        const UsbApi* api = getUsbApi();
        api->hotplug_deregister_callback(engine().usb_context, engine().attach_handle);
        api->hotplug_deregister_callback(engine().usb_context, engine().detach_handle);
    }
    engine().hotplugRegistered = 0;
    engine().usb_hot_plug_cb.store(nullptr);
}

int exitLocked() {
    QVLOGI("[%s]%s: \n");
    unregisterLocked();
    engine().keep_running.store(0);
    if (engine().thread_id.joinable()) {
        QVLOGI("[%s]%s: stop hid proxy thread %lu\n",
               static_cast<unsigned long>(engine().thread_id.native_handle()));
        engine().thread_id.join();
    }
    if (engine().usb_context != nullptr) {
        getUsbApi()->exit(engine().usb_context);
        engine().usb_context = nullptr;
    }
    engine().mFactoryInited = 0;
    return 0;
}

int initLocked() {
    if (engine().usb_context != nullptr) {
        return 0;
    }
    QVLOGI("[%s]%s: \n");
    engine().mFactoryInited = 0;
    engine().keep_running.store(0);
    engine().hotplugRegistered = 0;
    engine().usb_hot_plug_cb.store(nullptr);
    libusb_context* ctx = nullptr;
    int res = getUsbApi()->init(&ctx);
    if (res < 0 || ctx == nullptr) {
        QVLOGE("[%s]%s: failed init usb, error %d!\n", res);
        return -1;
    }
    engine().usb_context = ctx;
    engine().keep_running.store(1);
    try {
        engine().thread_id = std::thread(eventRoutine, ctx);
    } catch (const std::system_error&) {
        QVLOGE("[%s]%s: failed to start usb event routine!\n");
        exitLocked();
        return -1;
    }
    engine().mFactoryInited = 1;
    return 0;
}

}  // namespace

std::mutex& hidContextLock() {
    return gContextLock;
}

libusb_context* hidContextLocked(bool start) {
    if (start && initLocked() != 0) {
        return nullptr;
    }
    return engine().usb_context;
}

int hid_init() {
    std::lock_guard<std::mutex> lock(gContextLock);
    return initLocked();
}

int hid_exit() {
    std::lock_guard<std::mutex> lock(gContextLock);
    return exitLocked();
}

int hid_register_usb_hotplug_callback(hid_usb_hot_plug_cb cb) {
    std::lock_guard<std::mutex> lock(gContextLock);
    const UsbApi* api = getUsbApi();
    if (!api->has_capability(LIBUSB_CAP_HAS_HOTPLUG)) {
        QVLOGE("[%s]%s, Hotplug capabilites are not supported on this platform\n\n");
        return -1;
    }
    if (engine().usb_context == nullptr) {
        QVLOGE("[%s]%s, hid engine not started\n\n");
        return -1;
    }
    if (engine().hotplugRegistered) {
        unregisterLocked();
    }
    engine().usb_hot_plug_cb.store(cb);
    // Devices already present are reported during this call, on this thread.
    int res = api->hotplug_register_callback(engine().usb_context, LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED,
                                             LIBUSB_HOTPLUG_ENUMERATE, LIBUSB_HOTPLUG_MATCH_ANY,
                                             LIBUSB_HOTPLUG_MATCH_ANY, LIBUSB_HOTPLUG_MATCH_ANY,
                                             attachCallback, nullptr, &engine().attach_handle);
    if (res != LIBUSB_SUCCESS) {
        QVLOGE("[%s]%s, Error registering callback 0\n\n");
        engine().usb_hot_plug_cb.store(nullptr);
        return -1;
    }
    res = api->hotplug_register_callback(
        engine().usb_context, LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT, 0, LIBUSB_HOTPLUG_MATCH_ANY,
        LIBUSB_HOTPLUG_MATCH_ANY, LIBUSB_HOTPLUG_MATCH_ANY, detachCallback, nullptr, &engine().detach_handle);
    if (res != LIBUSB_SUCCESS) {
        QVLOGE("[%s]%s, Error registering callback 1\n\n");
        api->hotplug_deregister_callback(engine().usb_context, engine().attach_handle);
        engine().usb_hot_plug_cb.store(nullptr);
        return -1;
    }
    engine().hotplugRegistered = 1;
    return 0;
}

int hid_unregister_usb_hotplug_callback() {
    std::lock_guard<std::mutex> lock(gContextLock);
    unregisterLocked();
    return 0;
}
