#include "VyrCommonUartBase.h"

#include "vyrhal_report.h"

VyrCommonUartInterface::~VyrCommonUartInterface() = default;

VyrCommonUartBase::VyrCommonUartBase() = default;
VyrCommonUartBase::~VyrCommonUartBase() = default;

S32 VyrCommonUartBase::init() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonUartBase::deInit() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonUartBase::uartSwitch(S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonUartBase::uartSetAttribute(S32, S32, CHAR) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonUartBase::uartSetSpeed(S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonUartBase::uartRead(CHAR* buff, U32) {
    VYRHAL_CHECK_PTR(buff);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonUartBase::uartWrite(CHAR* buff, U32) {
    VYRHAL_CHECK_PTR(buff);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonUartBase::uartEnterDebugMode(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonUartBase::enterIrWBAdj() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonUartBase::exitIrWBAdj() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonUartBase::irWBAdjRead(U32* irCmdBuff) {
    VYRHAL_CHECK_PTR(irCmdBuff);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}
