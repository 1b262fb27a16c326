// SRS on this SoC: surround, volume leveller and balance through the vendor
// effects of the SoC audio library; the other settings are accepted.
#include "VyrHalSRSAef.h"

#include <log/log.h>

#include "vyrhal_number.h"
#include "vyrhal_report.h"
#include "vyrhal_soc_instance.h"
#include "vyrhal_soc_objects.h"
#include "vyrsoc/audio.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@SrsAef"

VyrHalSRSAef* VyrHalSRSAef::mSRSAef = nullptr;
VyrMutex VyrHalSRSAef::mLockInstance;

namespace {
constexpr int kSurroundLevel = 70;
}  // namespace

VyrHalSRSAef::VyrHalSRSAef() = default;
VyrHalSRSAef::~VyrHalSRSAef() = default;

VyrHalSRSAef* VyrHalSRSAef::instance() {
    return vyrhal::createOnce(mSRSAef, mLockInstance, [] { return new VyrHalSRSAef(); });
}

S32 VyrHalSRSAef::init(VYR_MW_AUDIO_PARAM_S) {
    return 0;
}

S32 VyrHalSRSAef::deInit() {
    return 0;
}

S32 VyrHalSRSAef::setSrsAefOption(VYR_AEF_OPTION_SRS_E) {
    return 0;
}

S32 VyrHalSRSAef::setSRSEnable(VYR_BOOL onoff) {
    ::setSurroundEnable(onoff);
    ::setSurroundLevel(onoff != 0 ? kSurroundLevel : 0);
    return 0;
}

S32 VyrHalSRSAef::setTruBassEnable(VYR_BOOL) {
    return 0;
}

S32 VyrHalSRSAef::setTruDlgEnable(VYR_BOOL) {
    return 0;
}

S32 VyrHalSRSAef::setAVCThreshold(FLOAT level) {
    ALOGD("AvcInfo : %s ,line %d ,level =%f", __func__, __LINE__, level);
    int threshold = 0;
    // NaN, infinite or beyond the vendor's int: refused as the audio controller does.
    VYRHAL_REFUSE_IF(!vyrhal::floatToInt(level, &threshold));
    ::setAvlThreshold(threshold);
    return 0;
}

S32 VyrHalSRSAef::setAVCEnable(VYR_BOOL onoff) {
    ALOGD("AvcInfo : %s ,line %d ,onoff =%d", __func__, __LINE__, onoff);
    ::setAvlEnalbe(onoff);
    return 0;
}

S32 VyrHalSRSAef::setGEQ(U32, FLOAT) {
    return 0;
}

S32 VyrHalSRSAef::setAvCAttackTime(S32 utime) {
    ALOGD("AvcInfo : %s ,line %d ,time =%d", __func__, __LINE__, utime);
    ::setAvlAttackTime(utime);
    return 0;
}

S32 VyrHalSRSAef::setAvCReleaseTime(S32 utime) {
    ALOGD("AvcInfo : %s ,line %d ,time =%d", __func__, __LINE__, utime);
    ::setAvlReleaseTime(utime);
    return 0;
}

S32 VyrHalSRSAef::setBalanceEnable(VYR_BOOL onoff) {
    ::setAmlBalanceEnable(onoff);
    return 0;
}

S32 VyrHalSRSAef::setBalanceLevel(S32 balance) {
    ::setAmlBalanceLevel(balance);
    return 0;
}

S32 VyrHalSRSAef::setGEQEnable(VYR_BOOL) {
    return 0;
}

S32 VyrHalSRSAef::setSRSAbsoluteEnable(VYR_BOOL) {
    return 0;
}

S32 VyrHalSRSAef::setToneEnable(VYR_BOOL) {
    return 0;
}

S32 VyrHalSRSAef::setDefEnable(VYR_BOOL) {
    return 0;
}

S32 VyrHalSRSAef::setHPFEnable(VYR_BOOL) {
    return 0;
}

S32 VyrHalSRSAef::setHDLmtEnable(VYR_BOOL) {
    return 0;
}

S32 VyrHalSRSAef::setAEQEnable(VYR_BOOL) {
    return 0;
}

S32 VyrHalSRSAef::setBasslevel(S32) {
    return 0;
}

S32 VyrHalSRSAef::setTreblelevel(S32) {
    return 0;
}

S32 VyrHalSRSAef::setSRSLevel(FLOAT) {
    return 0;
}

S32 VyrHalSRSAef::setSRSTrueSurroundLevel(FLOAT) {
    return 0;
}

S32 VyrHalSRSAef::setTruBasslevel(FLOAT) {
    return 0;
}

S32 VyrHalSRSAef::setDeflevel(FLOAT) {
    return 0;
}

S32 VyrHalSRSAef::setTruDlgClarityGain(FLOAT) {
    return 0;
}

VyrCommonSRSAefInterface* vyrhalSocSRSAef() {
    return VyrHalSRSAef::instance();
}
