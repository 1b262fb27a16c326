#include "haltools_termios.h"

bool halToolsSetParity(struct termios& tio, char parity) {
    switch (parity) {
        case 0:
        case 'n':
        case 'N':
            tio.c_cflag &= ~PARENB;
            tio.c_iflag &= ~INPCK;
            return true;
        case 'e':
        case 'E':
            tio.c_cflag |= PARENB;
            tio.c_cflag &= ~PARODD;
            tio.c_iflag |= INPCK;
            return true;
        case 'o':
        case 'O':
            tio.c_cflag |= PARENB | PARODD;
            tio.c_iflag |= INPCK;
            return true;
        default:
            return false;
    }
}

bool halToolsSetStopBits(struct termios& tio, int stopbits) {
    if (stopbits < 0 || stopbits > 2) {
        return false;
    }
    if (stopbits == 2) {
        tio.c_cflag |= CSTOPB;
    } else {
        tio.c_cflag &= ~CSTOPB;
    }
    return true;
}
