#include "VyrHalSifUnit.h"

#include <atomic>
#include <log/log.h>

#include "VyrHalTuner.h"
#include "vyrsoc/fend.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@Sifunit"

namespace {

// Shared by every SIF unit: the last detection and whether it is over.
std::atomic<S32> bDetectComplete{1};
std::atomic<int> detect_standard{0};

}  // namespace

#define SIF_LOG() ALOGI("aml rfctrl function: %s ,line %d ", __func__, __LINE__)

VyrHalSifUnit::VyrHalSifUnit(U32 sifId) : mSifId(sifId) {
    SIF_LOG();
}

VyrHalSifUnit::~VyrHalSifUnit() {
    SIF_LOG();
}

S32 VyrHalSifUnit::open(const VYR_MW_SIF_OPENPARMS_S*) {
    SIF_LOG();
    return 0;
}
S32 VyrHalSifUnit::close() {
    SIF_LOG();
    return 0;
}
S32 VyrHalSifUnit::start() {
    return 0;
}
S32 VyrHalSifUnit::stop() {
    SIF_LOG();
    return 0;
}
S32 VyrHalSifUnit::setAttr(const VYR_MW_SIF_ATTR_S*) {
    SIF_LOG();
    return 0;
}
S32 VyrHalSifUnit::getDefAttr(VYR_MW_SIF_ATTR_S*) {
    SIF_LOG();
    return 0;
}
S32 VyrHalSifUnit::getAttr(VYR_MW_SIF_ATTR_S*) {
    SIF_LOG();
    return 0;
}
S32 VyrHalSifUnit::setStandard(VYR_MW_AUDSYS_E) {
    SIF_LOG();
    return 0;
}
S32 VyrHalSifUnit::getStandard(VYR_MW_AUDSYS_E*) {
    SIF_LOG();
    return 0;
}

S32 VyrHalSifUnit::autoStandardDetect(VYR_MW_SIF_SYSCTL_E) {
    bDetectComplete = 0;
    SIF_LOG();
    dvb_frontend_parameters tuned{};
    AM_FileEcho("/sys/module/aml_fe/parameters/audio_mode_manul", "1");
    AM_FEND_GetPara(0, &tuned);
    AM_FileEcho("/sys/module/aml_fe/parameters/audio_mode_manul", "0");
    detect_standard = VyrHalTuner::am_tune_std_to_soundsys(static_cast<U32>(tuned.u.analog.std));
    bDetectComplete = 1;
    return 0;
}

S32 VyrHalSifUnit::isDetectComplete() {
    SIF_LOG();
    return bDetectComplete;
}

S32 VyrHalSifUnit::getDetectStandard(VYR_MW_AUDSYS_E* standard) {
    if (standard == nullptr) {
        ALOGE("%s,null poiter.\n", __func__);
        return -1;
    }
    *standard = static_cast<VYR_MW_AUDSYS_E>(detect_standard.load());
    ALOGD("%s, entering...\n", __func__);
    return 0;
}

S32 VyrHalSifUnit::setSndMode(VYR_MW_SIF_OUTMODE_E) {
    SIF_LOG();
    return 0;
}
S32 VyrHalSifUnit::getSndMode(Array<VYR_MW_SIF_OUTMODE_E>*) {
    return 0;
}
S32 VyrHalSifUnit::getOutMode(VYR_MW_SIF_OUTMODE_E*) {
    return 0;
}
S32 VyrHalSifUnit::getSSoundMode(VYR_MW_SIF_AAOS_MODE_E*) {
    return 0;
}
S32 VyrHalSifUnit::setOverDeviation(VYR_MW_SIF_OVER_DEVIATION_E) {
    return 0;
}
S32 VyrHalSifUnit::setCarriShift(U32) {
    return 0;
}
