#ifndef VYRCOMMONPMOCBASE_H
#define VYRCOMMONPMOCBASE_H
// Power management controller defaults: every operation logs its call under
// the area's tag and answers "not supported" (see vyrhal_report.h); null
// output pointers are refused.
#include "VyrCommonPmocInterface.h"

class VyrCommonPmocBase : public VyrCommonPmocInterface {
public:
    static constexpr const char* kDefaultTag = "Common_pmoc";

    VyrCommonPmocBase();
    S32 init() override;
    S32 deInit() override;
    S32 kernelSuspend() override;
    S32 strSuspend() override;
    S32 setChildLock(VYR_BOOL onOff) override;
    S32 SetSuspendMode(VYR_MW_SUSPEND_E mode) override;
    S32 getSuspendMode(VYR_MW_SUSPEND_E* mode) override;
    S32 setPoweronMode(VYR_MW_POWERMODE_E mode) override;
    S32 getPoweronMode(VYR_MW_POWERMODE_E* mode) override;
    S32 upgradeSystem(S32 mode) override;
    S32 getWakeupMode(VYR_MW_WAKEUP_MODE_E* wakupMode, U32* wakeupIRKey) override;
    S32 getWakeupMode(VYR_MW_WAKEUP_MODE_E* wakupMode, U32* wakeupIRKey,
                      VYR_MW_TIMER_WAKEUP_MODE_E* pTimeWakeupMode) override;
    S32 setSTRPowerState(VYR_MW_STR_POWER_STATE_E strPowerState) override;
    S32 getSTRPowerState(VYR_MW_STR_POWER_STATE_E* strPowerState) override;
    S32 isInStr(VYR_BOOL* state, VYR_BOOL* isNeedToForceFinishSTR) override;
    S32 forceFinishSTR(VYR_MW_STR_POWER_STATE_E strPowerState) override;
    S32 setLedDisturbingMode(VYR_MW_LED_DISTURBING_MODE_E mode, U32 LedType) override;
    S32 setBreathePlatformStatus(S32 status, S32 value) override;
    S32 getSysSuspendTime(S32* time) override;
    S32 notifyPlatformAIStandby(S32 value, VYR_MW_LED_DISTURBING_MODE_E mode) override;
    S32 getLastPowerOffMode(VYR_MW_POWEROFF_MODE_E* powerOffMode) override;
    S32 getPowerOnType(VYR_MW_POWER_ON_TYPE_E* pPowerOnType) override;
    S32 setVarietyLedControl(VYR_MW_LED_TYPE_E ledType, S32 value) override;
    S32 setStandbyReason(S32 reason) override;
    S32 setCheckBootCompleteFlag(VYR_BOOL complete) override;
    S32 setTimerWakeupParam(U32 wakeupTime) override;
    S32 setTimerWakeupParam(U32 wakeupTime, VYR_MW_TIMER_WAKEUP_MODE_E timerWakeupMode,
                            S32 isNeedPanelOn) override;
    S32 setHalfStandby(VYR_MW_HALF_STANDBY_E value) override;
    S32 setCECWakeupEnable(VYR_BOOL enable) override;
    S32 setRTCSysTime(const CHAR* time) override;
    S32 RTCGetTime(struct tm* time) override;
    S32 setRTCAlarmTime(const CHAR* time) override;
    S32 setClearRTCAlarm() override;
    S32 setInitWriteRTCTime() override;
    S32 setRTCEnableAlarm(S32 enable) override;
    S32 setRTCWakeUpDate(const CHAR* time) override;
    S32 setRTCWakeupDiffSeconds() override;
    S32 notifyPlatformAIStandbyFinish(S32 mode) override;
    S32 setWakeupParams(vyr_time_s* time, int mode) override;
    S32 prepareToEnterSuspend() override;
    ~VyrCommonPmocBase() override;
};

#endif  // VYRCOMMONPMOCBASE_H
