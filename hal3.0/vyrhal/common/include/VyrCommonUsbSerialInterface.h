#ifndef VYRCOMMONUSBSERIALINTERFACE_H
#define VYRCOMMONUSBSERIALINTERFACE_H
// USB serial controller: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonUsbSerialInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual S32 init() = 0;
    virtual S32 deInit() = 0;
    virtual S32 usbSerialSetAttribute(S32 databits, S32 stopbits, CHAR parity) = 0;
    virtual S32 usbSerialSetSpeed(S32 speed) = 0;
    virtual S32 usbSerialRead(CHAR* buff, U32 len) = 0;
    virtual S32 usbSerialWrite(CHAR* buff, U32 len) = 0;
    virtual ~VyrCommonUsbSerialInterface();
};

#endif  // VYRCOMMONUSBSERIALINTERFACE_H
