#ifndef VYRCOMMONUSBSERIALBASE_H
#define VYRCOMMONUSBSERIALBASE_H
// USB serial controller defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonUsbSerialInterface.h"

class VyrCommonUsbSerialBase : public VyrCommonUsbSerialInterface {
public:
    static constexpr const char* kDefaultTag = "Common_Uart";

    VyrCommonUsbSerialBase();
    ~VyrCommonUsbSerialBase() override;
};

#endif  // VYRCOMMONUSBSERIALBASE_H
