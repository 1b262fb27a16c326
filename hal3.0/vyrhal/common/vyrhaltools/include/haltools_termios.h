#ifndef HALTOOLS_TERMIOS_H
#define HALTOOLS_TERMIOS_H
// Line settings shared by the serial ports of the layer.
#include <termios.h>

// Parity 'n'/'N'/0 (none), 'e'/'E' (even) or 'o'/'O' (odd) into `tio`, input
// parity checking with it; false for any other letter (tio untouched).
bool halToolsSetParity(struct termios& tio, char parity);
// 0 or 1 stop bit, or 2; false for any other count (tio untouched).
bool halToolsSetStopBits(struct termios& tio, int stopbits);

#endif  // HALTOOLS_TERMIOS_H
