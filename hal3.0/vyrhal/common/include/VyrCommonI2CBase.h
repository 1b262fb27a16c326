#ifndef VYRCOMMONI2CBASE_H
#define VYRCOMMONI2CBASE_H
// I2C bus controller defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonI2CInterface.h"

class VyrCommonI2CBase : public VyrCommonI2CInterface {
public:
    static constexpr const char* kDefaultTag = "i2cBase";

    VyrCommonI2CBase();
    ~VyrCommonI2CBase() override;
};

#endif  // VYRCOMMONI2CBASE_H
