#ifndef VYRCOMMONUARTINTERFACE_H
#define VYRCOMMONUARTINTERFACE_H
// UART controller: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonUartInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual S32 init() = 0;
    virtual S32 deInit() = 0;
    virtual S32 uartSwitch(S32 ttyAMA) = 0;
    virtual S32 uartSetAttribute(S32 databits, S32 stopbits, CHAR parity) = 0;
    virtual S32 uartSetSpeed(S32 speed) = 0;
    virtual S32 uartRead(CHAR* buff, U32 len) = 0;
    virtual S32 uartWrite(CHAR* buff, U32 len) = 0;
    virtual S32 uartEnterDebugMode(VYR_BOOL bOnOff) = 0;
    virtual S32 enterIrWBAdj() = 0;
    virtual S32 exitIrWBAdj() = 0;
    virtual S32 irWBAdjRead(U32* irCmdBuff) = 0;
    virtual ~VyrCommonUartInterface();
};

#endif  // VYRCOMMONUARTINTERFACE_H
