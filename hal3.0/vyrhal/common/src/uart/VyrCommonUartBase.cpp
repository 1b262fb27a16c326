#include "VyrCommonUartBase.h"

VyrCommonUartInterface::~VyrCommonUartInterface() = default;

VyrCommonUartBase::VyrCommonUartBase() = default;
VyrCommonUartBase::~VyrCommonUartBase() = default;
