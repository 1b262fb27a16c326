#include "usb_identity.h"

#include <cstring>

int is_usb_audio_device(int usbClass, int usbSubClass) {
    (void)usbSubClass;
    return usbClass == QV_USB_CLASS_AUDIO ? 1 : 0;
}

int is_clarvox_device(const char* manufacturer, const char* product) {
    if (manufacturer == nullptr || product == nullptr) {
        return 0;
    }
    return strstr(manufacturer, QV_DONGLE_MAKER_HOST) != nullptr && strstr(product, "Clarvox") != nullptr ? 1
                                                                                                          : 0;
}

int is_same_device(const QvUsbDevInfo* a, const QvUsbDevInfo* b) {
    if (a == nullptr || b == nullptr) {
        return 0;
    }
    return a->bus == b->bus && a->addr == b->addr ? 1 : 0;
}
