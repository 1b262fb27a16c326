#ifndef VYRCOMMONUSBSERIALBASE_H
#define VYRCOMMONUSBSERIALBASE_H
// USB serial controller defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonUsbSerialInterface.h"

class VyrCommonUsbSerialBase : public VyrCommonUsbSerialInterface {
public:
    static constexpr const char* kDefaultTag = "Common_Uart";

    VyrCommonUsbSerialBase();
    S32 init() override;
    S32 deInit() override;
    S32 usbSerialSetAttribute(S32 databits, S32 stopbits, CHAR parity) override;
    S32 usbSerialSetSpeed(S32 speed) override;
    S32 usbSerialRead(CHAR* buff, U32 len) override;
    S32 usbSerialWrite(CHAR* buff, U32 len) override;
    ~VyrCommonUsbSerialBase() override;
};

#endif  // VYRCOMMONUSBSERIALBASE_H
