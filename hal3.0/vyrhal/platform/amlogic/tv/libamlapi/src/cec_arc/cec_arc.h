#ifndef CEC_ARC_H
#define CEC_ARC_H
// CEC device access: the kernel device "/dev/cec" and the SoC's CEC library
// (the device record aml_cec_hal and the port table come from it). The CEC
// controller serialises the calls; the power controller switches wake-up.
#include "vyr_mw_common.h"
#include "vyr_type.h"
#include "vyrsoc/cec.h"

// The one device record, shared with the SoC library's thread.
extern aml_cec_hal hal_infoLocal;
extern aml_cec_hal* hal_info;

// 0, or -1. A failed start still needs cecunInit before the next one.
int cecinit();
// Stops the SoC library (waiting at most 3 s for it), closes the device and
// frees the port table.
void cecunInit();
int cecsetCECEnable(VYR_BOOL bEnable);
int cecsetWakeupEnable(VYR_BOOL bEnable);
// A polling message: the driver's transmit status (0 acknowledged), -1 for
// the TV's own address or without the device.
int cecpingTxDevice(VYR_MW_CEC_DeviceLA_e enSrcAddr, VYR_MW_CEC_DeviceLA_e enDstAddr);
// The SoC library's send result (0 sent, 1 not acknowledged, 2 busy, 3 failed).
int cecsendTxMsg(VYR_MW_CEC_MsgInfo_t stCecMsg);
// The frame's length in bytes, or -1 with the record untouched.
int cecgetRxMsg(VYR_MW_CEC_MsgInfo_t* pstCecMsg);
int cecsetARCEnable(VYR_BOOL bEnable);

#endif  // CEC_ARC_H
