#include "VyrHalUsbSerial.h"

#include "vyrhal_soc_objects.h"

VyrHalUsbSerial* VyrHalUsbSerial::mUsbSerial = nullptr;
VyrMutex VyrHalUsbSerial::mLockInstance;

S32 findUsbSerialFilePath(CHAR*) {
    return 0;
}

VyrHalUsbSerial::VyrHalUsbSerial() = default;
VyrHalUsbSerial::~VyrHalUsbSerial() = default;

VyrHalUsbSerial* VyrHalUsbSerial::instance() {
    Autolock hold(mLockInstance);
    if (mUsbSerial == nullptr) {
        mUsbSerial = new VyrHalUsbSerial();
    }
    return mUsbSerial;
}

VyrCommonUsbSerialInterface* vyrhalSocUsbSerial() {
    return VyrHalUsbSerial::instance();
}

S32 VyrHalUsbSerial::init() {
    return 0;
}
S32 VyrHalUsbSerial::deInit() {
    return 0;
}
S32 VyrHalUsbSerial::usbSerialSetAttribute(S32, S32, CHAR) {
    return 0;
}
S32 VyrHalUsbSerial::usbSerialSetSpeed(S32) {
    return 0;
}
S32 VyrHalUsbSerial::usbSerialRead(CHAR*, U32) {
    return 0;
}
S32 VyrHalUsbSerial::usbSerialWrite(CHAR*, U32) {
    return 0;
}
