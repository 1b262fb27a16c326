#ifndef VYRCOMMONUARTBASE_H
#define VYRCOMMONUARTBASE_H
// UART controller defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonUartInterface.h"

class VyrCommonUartBase : public VyrCommonUartInterface {
public:
    static constexpr const char* kDefaultTag = "Common_Uart";

    VyrCommonUartBase();
    S32 init() override;
    S32 deInit() override;
    S32 uartSwitch(S32 ttyAMA) override;
    S32 uartSetAttribute(S32 databits, S32 stopbits, CHAR parity) override;
    S32 uartSetSpeed(S32 speed) override;
    S32 uartRead(CHAR* buff, U32 len) override;
    S32 uartWrite(CHAR* buff, U32 len) override;
    S32 uartEnterDebugMode(VYR_BOOL bOnOff) override;
    S32 enterIrWBAdj() override;
    S32 exitIrWBAdj() override;
    S32 irWBAdjRead(U32* irCmdBuff) override;
    ~VyrCommonUartBase() override;
};

#endif  // VYRCOMMONUARTBASE_H
