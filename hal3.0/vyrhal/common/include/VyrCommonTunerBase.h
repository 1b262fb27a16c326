#ifndef VYRCOMMONTUNERBASE_H
#define VYRCOMMONTUNERBASE_H
// Analogue tuner defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonTunerInterface.h"

class VyrCommonTunerBase : public VyrCommonTunerInterface {
public:
    static constexpr const char* kDefaultTag = "Common_Tuner";

    VyrCommonTunerBase();
    S32 open() override;
    S32 close() override;
    S32 setIicNum(U32 iicNum) override;
    S32 getIicNum(U32* iicNum) override;
    S32 setAttr(const VYR_MW_TUNER_ATTR_S* attr) override;
    S32 getDefAttr(VYR_MW_TUNER_ATTR_S* attr) override;
    S32 getAttr(VYR_MW_TUNER_ATTR_S* attr) override;
    S32 connect(const VYR_MW_ATV_CONNECT_PARA_S* para, U32 timeOut) override;
    S32 disConnect() override;
    S32 getStatus(VYR_MW_TUNER_STATUS_S* status) override;
    S32 getLockTimes(S32* lockTimeMs) override;
    S32 getSignalInfo(VYR_MW_TUNER_ATV_SIGNALINFO_S* info) override;
    S32 setStep(VYR_MW_TUNER_STEP_E step) override;
    S32 getBand(U32 frequency, VYR_MW_ATVBAND_E* band) override;
    S32 getBandRange(VYR_MW_ATVBAND_E band, VYR_MW_TUNER_ATV_BANDRANGE_S* range) override;
    S32 setTopAdjustment(U32 top) override;
    S32 setFineTune(S32 steps) override;
    ~VyrCommonTunerBase() override;
};

#endif  // VYRCOMMONTUNERBASE_H
