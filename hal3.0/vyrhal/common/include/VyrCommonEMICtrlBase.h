#ifndef VYRCOMMONEMICTRLBASE_H
#define VYRCOMMONEMICTRLBASE_H
// EMI (spread spectrum) controller defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonEMICtrlInterface.h"

class VyrCommonEMICtrlBase : public VyrCommonEMICtrlInterface {
public:
    static constexpr const char* kDefaultTag = "Common_emi";

    VyrCommonEMICtrlBase();
    ~VyrCommonEMICtrlBase() override;
};

#endif  // VYRCOMMONEMICTRLBASE_H
