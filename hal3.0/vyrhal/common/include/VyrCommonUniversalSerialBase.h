#ifndef VYRCOMMONUNIVERSALSERIALBASE_H
#define VYRCOMMONUNIVERSALSERIALBASE_H
// Universal serial controller defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonUniversalSerialInterface.h"

class VyrCommonUniversalSerialBase : public VyrCommonUniversalSerialInterface {
public:
    static constexpr const char* kDefaultTag = "Common_Uart";

    VyrCommonUniversalSerialBase();
    ~VyrCommonUniversalSerialBase() override;
};

#endif  // VYRCOMMONUNIVERSALSERIALBASE_H
