#include "VyrCommonPmocBase.h"

#include "vyrhal_report.h"

VyrCommonPmocInterface::~VyrCommonPmocInterface() = default;

VyrCommonPmocBase::VyrCommonPmocBase() = default;
VyrCommonPmocBase::~VyrCommonPmocBase() = default;

S32 VyrCommonPmocBase::init() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPmocBase::deInit() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPmocBase::kernelSuspend() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPmocBase::strSuspend() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPmocBase::setChildLock(VYR_BOOL onOff) {
    vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d,onOff=%d\n\n", kDefaultTag, __func__, __LINE__,
                      onOff);
    return -2;
}

S32 VyrCommonPmocBase::SetSuspendMode(VYR_MW_SUSPEND_E mode) {
    vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d,mode=%d\n\n", kDefaultTag, __func__, __LINE__, mode);
    return -2;
}

S32 VyrCommonPmocBase::getSuspendMode(VYR_MW_SUSPEND_E* mode) {
    VYRHAL_CHECK_PTR(mode);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPmocBase::setPoweronMode(VYR_MW_POWERMODE_E mode) {
    vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d,mode=%d\n\n", kDefaultTag, __func__, __LINE__, mode);
    return -2;
}

S32 VyrCommonPmocBase::getPoweronMode(VYR_MW_POWERMODE_E* mode) {
    VYRHAL_CHECK_PTR(mode);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPmocBase::upgradeSystem(S32 mode) {
    vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d,mode=%d\n\n", kDefaultTag, __func__, __LINE__, mode);
    return -2;
}

S32 VyrCommonPmocBase::getWakeupMode(VYR_MW_WAKEUP_MODE_E* wakupMode, U32* wakeupIRKey) {
    VYRHAL_CHECK_PTR(wakupMode);
    VYRHAL_CHECK_PTR(wakeupIRKey);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPmocBase::getWakeupMode(VYR_MW_WAKEUP_MODE_E* wakupMode, U32* wakeupIRKey,
                                     VYR_MW_TIMER_WAKEUP_MODE_E* pTimeWakeupMode) {
    VYRHAL_CHECK_PTR(wakupMode);
    VYRHAL_CHECK_PTR(wakeupIRKey);
    VYRHAL_CHECK_PTR(pTimeWakeupMode);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPmocBase::setSTRPowerState(VYR_MW_STR_POWER_STATE_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPmocBase::getSTRPowerState(VYR_MW_STR_POWER_STATE_E* strPowerState) {
    VYRHAL_CHECK_PTR(strPowerState);
    return -2;
}

S32 VyrCommonPmocBase::isInStr(VYR_BOOL* state, VYR_BOOL* isNeedToForceFinishSTR) {
    VYRHAL_CHECK_PTR(state);
    VYRHAL_CHECK_PTR(isNeedToForceFinishSTR);
    return -2;
}

S32 VyrCommonPmocBase::forceFinishSTR(VYR_MW_STR_POWER_STATE_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPmocBase::setLedDisturbingMode(VYR_MW_LED_DISTURBING_MODE_E, U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPmocBase::setBreathePlatformStatus(S32, S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPmocBase::getSysSuspendTime(S32* time) {
    VYRHAL_CHECK_PTR(time);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPmocBase::notifyPlatformAIStandby(S32, VYR_MW_LED_DISTURBING_MODE_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPmocBase::getLastPowerOffMode(VYR_MW_POWEROFF_MODE_E* powerOffMode) {
    VYRHAL_CHECK_PTR(powerOffMode);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPmocBase::getPowerOnType(VYR_MW_POWER_ON_TYPE_E* pPowerOnType) {
    VYRHAL_CHECK_PTR(pPowerOnType);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPmocBase::setVarietyLedControl(VYR_MW_LED_TYPE_E, S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPmocBase::setStandbyReason(S32 reason) {
    vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d,reason=%d\n\n", kDefaultTag, __func__, __LINE__,
                      reason);
    return -2;
}

S32 VyrCommonPmocBase::setCheckBootCompleteFlag(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPmocBase::setTimerWakeupParam(U32 wakeupTime) {
    vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d,wakeupTime=%u\n\n", kDefaultTag, __func__, __LINE__,
                      wakeupTime);
    return -2;
}

S32 VyrCommonPmocBase::setTimerWakeupParam(U32 wakeupTime, VYR_MW_TIMER_WAKEUP_MODE_E, S32) {
    vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d,wakeupTime=%u\n\n", kDefaultTag, __func__, __LINE__,
                      wakeupTime);
    return -2;
}

S32 VyrCommonPmocBase::setHalfStandby(VYR_MW_HALF_STANDBY_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPmocBase::setCECWakeupEnable(VYR_BOOL enable) {
    vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d,enable=%d\n\n", kDefaultTag, __func__, __LINE__,
                      enable);
    return -2;
}

S32 VyrCommonPmocBase::setRTCSysTime(const CHAR*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPmocBase::RTCGetTime(struct tm* time) {
    VYRHAL_CHECK_PTR(time);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPmocBase::setRTCAlarmTime(const CHAR*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPmocBase::setClearRTCAlarm() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPmocBase::setInitWriteRTCTime() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPmocBase::setRTCEnableAlarm(S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPmocBase::setRTCWakeUpDate(const CHAR*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPmocBase::setRTCWakeupDiffSeconds() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPmocBase::notifyPlatformAIStandbyFinish(S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPmocBase::setWakeupParams(vyr_time_s*, int) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPmocBase::prepareToEnterSuspend() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}
