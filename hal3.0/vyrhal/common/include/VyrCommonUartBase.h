#ifndef VYRCOMMONUARTBASE_H
#define VYRCOMMONUARTBASE_H
// UART controller defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonUartInterface.h"

class VyrCommonUartBase : public VyrCommonUartInterface {
public:
    static constexpr const char* kDefaultTag = "Common_Uart";

    VyrCommonUartBase();
    ~VyrCommonUartBase() override;
};

#endif  // VYRCOMMONUARTBASE_H
