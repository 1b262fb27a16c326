#ifndef VYRHALUART_H
#define VYRHALUART_H
// The factory serial line: takes the board's console port over from the
// kernel console and its login shell, runs it raw for the services' own data
// and gives it back in two deInit calls. Also reads the remote's raw frame
// codes for the white-balance adjustment.
#include "VyrCommonUartBase.h"
#include "vyr_mw_mutex.h"

class VyrHalUart : public VyrCommonUartBase {
public:
    static VyrHalUart* instance();

    S32 init() override;
    S32 init(CHAR* serialName);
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

    S32 uartGetSpeed(S32* speed);
    // Read time-out in tenths of a second.
    S32 uartSetTimeOut(S32 tmout);
    S32 uartFlush();
    S32 uartGetuart();
    S32 uartGetAttribute(S32* databits, S32* stopbits, CHAR* parity);
    S32 uartGetTotal();
    S32 uartResetTotal();
    ~VyrHalUart() override;

private:
    VyrHalUart();

    static VyrHalUart* mUart;
    static VyrMutex mLockInstance;
};

#endif  // VYRHALUART_H
