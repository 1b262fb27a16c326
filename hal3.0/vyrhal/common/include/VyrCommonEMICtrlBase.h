#ifndef VYRCOMMONEMICTRLBASE_H
#define VYRCOMMONEMICTRLBASE_H
// EMI (spread spectrum) controller defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonEMICtrlInterface.h"

class VyrCommonEMICtrlBase : public VyrCommonEMICtrlInterface {
public:
    static constexpr const char* kDefaultTag = "Common_emi";

    VyrCommonEMICtrlBase();
    S32 setDdrSpreadEnable(VYR_BOOL onOff) override;
    S32 setDdrSpreadRatio(U32 ratio) override;
    S32 setDdrSpreadFreq(U32 freq) override;
    S32 setGMACEnable(VYR_BOOL onOff) override;
    S32 setGMACSpreadEnable(VYR_BOOL onOff) override;
    S32 setGMACSpreadRatio(U32 ratio) override;
    S32 setGMACSpreadFreq(U32 freq) override;
    S32 setCIEnable(VYR_BOOL enable) override;
    ~VyrCommonEMICtrlBase() override;
};

#endif  // VYRCOMMONEMICTRLBASE_H
