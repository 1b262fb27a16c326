#pragma once
// The dongle's 4-byte report exchange: request [0x80, code, arg1, arg2],
// answer [ignored, check, data0, data1]. Used by the worker thread only.

// One report of `cmd`; `out` (may be null) gets the command's 2 output bytes. 0, or -1.
int executeHidCommand(int cmd, unsigned char* out, const unsigned char* extra);
// MCU_INIT (fresh rData bytes), then `cmd`; 0, or -1.
int doExecuteMcuCommand(int cmd, unsigned char* out, const unsigned char* extra);
// The rData bytes of the last successful MCU_INIT.
void getCurrentRData(unsigned char rdata[2]);
