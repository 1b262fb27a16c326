#ifndef VYRCOMMONUNIVERSALSERIALBASE_H
#define VYRCOMMONUNIVERSALSERIALBASE_H
// Universal serial controller defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonUniversalSerialInterface.h"

class VyrCommonUniversalSerialBase : public VyrCommonUniversalSerialInterface {
public:
    static constexpr const char* kDefaultTag = "Common_Uart";

    VyrCommonUniversalSerialBase();
    S32 init(U8 serialNo, int* fd) override;
    S32 init(CHAR* serialName, int* fd) override;
    S32 deInit(int fd) override;
    S32 setAttribute(int fd, S32 databits, S32 stopbits, CHAR parity) override;
    S32 setSpeed(int fd, S32 speed) override;
    S32 serialRead(int fd, CHAR* buff, U32 len) override;
    S32 serialWrite(int fd, CHAR* buff, U32 len) override;
    ~VyrCommonUniversalSerialBase() override;
};

#endif  // VYRCOMMONUNIVERSALSERIALBASE_H
