#ifndef VYRCOMMONFLASHBASE_H
#define VYRCOMMONFLASHBASE_H
// Flash EEPROM controller defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonFlashInterface.h"

class VyrCommonFlashBase : public VyrCommonFlashInterface {
public:
    static constexpr const char* kDefaultTag = "Common_flash";

    VyrCommonFlashBase();
    ~VyrCommonFlashBase() override;
};

#endif  // VYRCOMMONFLASHBASE_H
