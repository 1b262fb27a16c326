#ifndef HALTOOLS_UART_CLASSIC_H
#define HALTOOLS_UART_CLASSIC_H
// A plain termios port: raw 8N1 at 115200 from `create`, then the caller's
// line settings and speed; reads and writes through the HAL utility calls.
#include "haltools_uart_base.h"

class HalToolsUARTClasic : public HalToolsUARTBase {
public:
    HalToolsUARTClasic();
    ~HalToolsUARTClasic() override;

    int create(char* name) override;
    int destroy() override;
    int setAttribute(int databits, int stopbits, char parity) override;
    int setSpeed(int speed) override;
    int dataRead(char* buff, unsigned int len) override;
    int dataWrite(char* buff, unsigned int len) override;
};

#endif  // HALTOOLS_UART_CLASSIC_H
