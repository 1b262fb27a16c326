#include "VyrCommonTunerBase.h"

#include "vyrhal_report.h"

VyrCommonTunerInterface::~VyrCommonTunerInterface() = default;

VyrCommonTunerBase::VyrCommonTunerBase() = default;
VyrCommonTunerBase::~VyrCommonTunerBase() = default;

S32 VyrCommonTunerBase::open() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonTunerBase::close() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonTunerBase::setIicNum(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonTunerBase::getIicNum(U32* iicNum) {
    VYRHAL_CHECK_PTR(iicNum);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonTunerBase::setAttr(const VYR_MW_TUNER_ATTR_S*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonTunerBase::getDefAttr(VYR_MW_TUNER_ATTR_S* attr) {
    VYRHAL_CHECK_PTR(attr);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonTunerBase::getAttr(VYR_MW_TUNER_ATTR_S* attr) {
    VYRHAL_CHECK_PTR(attr);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonTunerBase::connect(const VYR_MW_ATV_CONNECT_PARA_S*, U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonTunerBase::disConnect() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonTunerBase::getStatus(VYR_MW_TUNER_STATUS_S* status) {
    VYRHAL_CHECK_PTR(status);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

// The one default that answers something: the usual lock time.
S32 VyrCommonTunerBase::getLockTimes(S32* lockTimeMs) {
    VYRHAL_CHECK_PTR(lockTimeMs);
    *lockTimeMs = 10;
    vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d,return VYRHAL_RET_UNIMPLIMENT\n\n", kDefaultTag,
                      __func__, __LINE__);
    return -2;
}

S32 VyrCommonTunerBase::getSignalInfo(VYR_MW_TUNER_ATV_SIGNALINFO_S* info) {
    VYRHAL_CHECK_PTR(info);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonTunerBase::setStep(VYR_MW_TUNER_STEP_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonTunerBase::getBand(U32, VYR_MW_ATVBAND_E* band) {
    VYRHAL_CHECK_PTR(band);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonTunerBase::getBandRange(VYR_MW_ATVBAND_E, VYR_MW_TUNER_ATV_BANDRANGE_S* range) {
    VYRHAL_CHECK_PTR(range);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonTunerBase::setTopAdjustment(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonTunerBase::setFineTune(S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}
