#include "VyrCommonSifUnitBase.h"

#include "vyrhal_report.h"

VyrCommonSifUnitInterface::~VyrCommonSifUnitInterface() = default;

VyrCommonSifUnitBase::VyrCommonSifUnitBase() = default;
VyrCommonSifUnitBase::~VyrCommonSifUnitBase() = default;

S32 VyrCommonSifUnitBase::open(const VYR_MW_SIF_OPENPARMS_S*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonSifUnitBase::close() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonSifUnitBase::start() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonSifUnitBase::stop() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonSifUnitBase::setAttr(const VYR_MW_SIF_ATTR_S*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonSifUnitBase::getDefAttr(VYR_MW_SIF_ATTR_S* attr) {
    VYRHAL_CHECK_PTR(attr);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonSifUnitBase::getAttr(VYR_MW_SIF_ATTR_S* attr) {
    VYRHAL_CHECK_PTR(attr);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonSifUnitBase::setStandard(VYR_MW_AUDSYS_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonSifUnitBase::getStandard(VYR_MW_AUDSYS_E* standard) {
    VYRHAL_CHECK_PTR(standard);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonSifUnitBase::autoStandardDetect(VYR_MW_SIF_SYSCTL_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonSifUnitBase::isDetectComplete() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonSifUnitBase::getDetectStandard(VYR_MW_AUDSYS_E* standard) {
    VYRHAL_CHECK_PTR(standard);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonSifUnitBase::setSndMode(VYR_MW_SIF_OUTMODE_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonSifUnitBase::getSndMode(Array<VYR_MW_SIF_OUTMODE_E>* modes) {
    VYRHAL_CHECK_PTR(modes);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonSifUnitBase::getOutMode(VYR_MW_SIF_OUTMODE_E* mode) {
    VYRHAL_CHECK_PTR(mode);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonSifUnitBase::getSSoundMode(VYR_MW_SIF_AAOS_MODE_E* mode) {
    VYRHAL_CHECK_PTR(mode);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonSifUnitBase::setOverDeviation(VYR_MW_SIF_OVER_DEVIATION_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonSifUnitBase::setImageShake(U8) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonSifUnitBase::setCarriShift(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}
