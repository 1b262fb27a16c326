#include "haltools_uart_base.h"

HalToolsUARTBase::~HalToolsUARTBase() = default;

int HalToolsUARTBase::getFd() {
    return _mFd.get();
}

int HalToolsUARTBase::getName(std::string& name) {
    name = _mName;
    return 0;
}
