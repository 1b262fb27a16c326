#ifndef VYRCOMMONUNIVERSALSERIALINTERFACE_H
#define VYRCOMMONUNIVERSALSERIALINTERFACE_H
// Universal serial controller: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonUniversalSerialInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual S32 init(U8 serialNo, int* fd) = 0;
    virtual S32 init(CHAR* serialName, int* fd) = 0;
    virtual S32 deInit(int fd) = 0;
    virtual S32 setAttribute(int fd, S32 databits, S32 stopbits, CHAR parity) = 0;
    virtual S32 setSpeed(int fd, S32 speed) = 0;
    virtual S32 serialRead(int fd, CHAR* buff, U32 len) = 0;
    virtual S32 serialWrite(int fd, CHAR* buff, U32 len) = 0;
    virtual ~VyrCommonUniversalSerialInterface();
};

#endif  // VYRCOMMONUNIVERSALSERIALINTERFACE_H
