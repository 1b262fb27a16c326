#ifndef VYRCOMMONTUNERINTERFACE_H
#define VYRCOMMONTUNERINTERFACE_H
// Analogue tuner: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonTunerInterface {
public:
    // The destructor pair leads the virtual table of this area; operations
    // follow it in their fixed order.
    virtual ~VyrCommonTunerInterface();

    virtual S32 open() = 0;
    virtual S32 close() = 0;
    virtual S32 setIicNum(U32 iicNum) = 0;
    virtual S32 getIicNum(U32* iicNum) = 0;
    virtual S32 setAttr(const VYR_MW_TUNER_ATTR_S* attr) = 0;
    virtual S32 getDefAttr(VYR_MW_TUNER_ATTR_S* attr) = 0;
    virtual S32 getAttr(VYR_MW_TUNER_ATTR_S* attr) = 0;
    virtual S32 connect(const VYR_MW_ATV_CONNECT_PARA_S* para, U32 timeOut) = 0;
    virtual S32 disConnect() = 0;
    virtual S32 getStatus(VYR_MW_TUNER_STATUS_S* status) = 0;
    virtual S32 getLockTimes(S32* lockTimeMs) = 0;
    virtual S32 getSignalInfo(VYR_MW_TUNER_ATV_SIGNALINFO_S* info) = 0;
    virtual S32 setStep(VYR_MW_TUNER_STEP_E step) = 0;
    virtual S32 getBand(U32 frequency, VYR_MW_ATVBAND_E* band) = 0;
    virtual S32 getBandRange(VYR_MW_ATVBAND_E band, VYR_MW_TUNER_ATV_BANDRANGE_S* range) = 0;
    virtual S32 setTopAdjustment(U32 top) = 0;
    virtual S32 setFineTune(S32 steps) = 0;
};

#endif  // VYRCOMMONTUNERINTERFACE_H
