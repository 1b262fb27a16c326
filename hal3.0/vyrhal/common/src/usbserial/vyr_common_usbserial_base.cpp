#include "VyrCommonUsbSerialBase.h"

#include "vyrhal_report.h"

VyrCommonUsbSerialInterface::~VyrCommonUsbSerialInterface() = default;

VyrCommonUsbSerialBase::VyrCommonUsbSerialBase() = default;
VyrCommonUsbSerialBase::~VyrCommonUsbSerialBase() = default;

S32 VyrCommonUsbSerialBase::init() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonUsbSerialBase::deInit() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonUsbSerialBase::usbSerialSetAttribute(S32, S32, CHAR) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonUsbSerialBase::usbSerialSetSpeed(S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonUsbSerialBase::usbSerialRead(CHAR* buff, U32) {
    VYRHAL_CHECK_PTR(buff);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonUsbSerialBase::usbSerialWrite(CHAR* buff, U32) {
    VYRHAL_CHECK_PTR(buff);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}
