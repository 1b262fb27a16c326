#ifndef HALTOOLS_IRINPUT_H
#define HALTOOLS_IRINPUT_H
// The board keypad's event device: found by its kernel name among the nodes
// of "/dev/input", and fed one key event with its synchronisation event.
#include <sys/types.h>

typedef int HAL_S32;

extern "C" {
// Copies the path of the event device named `irName` into `irDev` (at most
// `size` bytes). 0 also when none matches (irDev untouched); -1 when the
// folder cannot be read.
HAL_S32 haltools_irInput_getDev(char* irDev, ssize_t size, char* irName);
// One key event (pressed when iStatus is not 0) and SYN_REPORT to `irDev`.
// -1 when the node cannot be opened, is no event device or takes an event
// only in part.
HAL_S32 haltools_irInput_reportKey(char* irDev, int iKeyValue, int iStatus);
}

#endif  // HALTOOLS_IRINPUT_H
