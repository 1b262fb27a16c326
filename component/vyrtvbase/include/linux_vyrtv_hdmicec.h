#pragma once
// Flat HDMI CEC functions over the HdmiCEC proxy.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"

#ifdef __cplusplus
#include <vector>
#endif

#ifdef __cplusplus
extern "C" {
#endif

#define TV_ROWS_FILE "rows/hdmicec_flat.def"
#include "TvProxyRows.h"

// The input-port record of the HDMI input the device with logical address
// index is on (HDMI1 when none is); returns the device list's result.
int linux_tv_HdmiCEC_getDevicePortByIndex(SExtPortPlugInOutInfo* pPort, unsigned int index);
#ifdef __cplusplus
}  // extern "C"
#endif
