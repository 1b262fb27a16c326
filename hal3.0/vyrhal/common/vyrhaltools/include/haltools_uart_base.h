#ifndef HALTOOLS_UART_BASE_H
#define HALTOOLS_UART_BASE_H
// One serial port of the layer's tools: the port's descriptor and path.
#include <string>

#include "vyrhost/device_seam.h"

class HalToolsUARTBase {
public:
    virtual ~HalToolsUARTBase();
    virtual int create(char* name) = 0;
    virtual int destroy() = 0;
    virtual int setAttribute(int databits, int stopbits, char parity) = 0;
    virtual int setSpeed(int speed) = 0;
    virtual int dataRead(char* buff, unsigned int len) = 0;
    virtual int dataWrite(char* buff, unsigned int len) = 0;
    virtual int getFd();
    virtual int getName(std::string& name);

protected:
    vyrhost::DeviceFd _mFd;  // closed: -1
    std::string _mName;      // closed: empty
};

#endif  // HALTOOLS_UART_BASE_H
