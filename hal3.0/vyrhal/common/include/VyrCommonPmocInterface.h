#ifndef VYRCOMMONPMOCINTERFACE_H
#define VYRCOMMONPMOCINTERFACE_H
// Power management controller: the abstract interface the factory hands out.
#include <ctime>

#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

// What a timer wake-up is for.
typedef enum : int {
    VYR_MW_PMOC_TIMER_WKUP_PVR = 0,
    VYR_MW_PMOC_TIMER_WKUP_WATCH_TV,
    VYR_MW_PMOC_TIMER_WKUP_BUTT,
} VYR_MW_TIMER_WAKEUP_MODE_E;

class VyrCommonPmocInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual S32 init() = 0;
    virtual S32 deInit() = 0;
    virtual S32 kernelSuspend() = 0;
    virtual S32 strSuspend() = 0;
    virtual S32 setChildLock(VYR_BOOL onOff) = 0;
    virtual S32 SetSuspendMode(VYR_MW_SUSPEND_E mode) = 0;
    virtual S32 getSuspendMode(VYR_MW_SUSPEND_E* mode) = 0;
    virtual S32 setPoweronMode(VYR_MW_POWERMODE_E mode) = 0;
    virtual S32 getPoweronMode(VYR_MW_POWERMODE_E* mode) = 0;
    virtual S32 upgradeSystem(S32 mode) = 0;
    virtual S32 getWakeupMode(VYR_MW_WAKEUP_MODE_E* wakupMode, U32* wakeupIRKey) = 0;
    virtual S32 getWakeupMode(VYR_MW_WAKEUP_MODE_E* wakupMode, U32* wakeupIRKey,
                              VYR_MW_TIMER_WAKEUP_MODE_E* pTimeWakeupMode) = 0;
    virtual S32 setSTRPowerState(VYR_MW_STR_POWER_STATE_E strPowerState) = 0;
    virtual S32 getSTRPowerState(VYR_MW_STR_POWER_STATE_E* strPowerState) = 0;
    virtual S32 isInStr(VYR_BOOL* state, VYR_BOOL* isNeedToForceFinishSTR) = 0;
    virtual S32 forceFinishSTR(VYR_MW_STR_POWER_STATE_E strPowerState) = 0;
    virtual S32 setLedDisturbingMode(VYR_MW_LED_DISTURBING_MODE_E mode, U32 LedType) = 0;
    virtual S32 setBreathePlatformStatus(S32 status, S32 value) = 0;
    virtual S32 getSysSuspendTime(S32* time) = 0;
    virtual S32 notifyPlatformAIStandby(S32 value, VYR_MW_LED_DISTURBING_MODE_E mode) = 0;
    virtual S32 getLastPowerOffMode(VYR_MW_POWEROFF_MODE_E* powerOffMode) = 0;
    virtual S32 getPowerOnType(VYR_MW_POWER_ON_TYPE_E* pPowerOnType) = 0;
    virtual S32 setVarietyLedControl(VYR_MW_LED_TYPE_E ledType, S32 value) = 0;
    virtual S32 setStandbyReason(S32 reason) = 0;
    virtual S32 setCheckBootCompleteFlag(VYR_BOOL complete) = 0;
    virtual S32 setTimerWakeupParam(U32 wakeupTime) = 0;
    virtual S32 setTimerWakeupParam(U32 wakeupTime, VYR_MW_TIMER_WAKEUP_MODE_E timerWakeupMode,
                                    S32 isNeedPanelOn) = 0;
    virtual S32 setHalfStandby(VYR_MW_HALF_STANDBY_E value) = 0;
    virtual S32 setCECWakeupEnable(VYR_BOOL enable) = 0;
    virtual S32 setRTCSysTime(const CHAR* time) = 0;
    virtual S32 RTCGetTime(struct tm* time) = 0;
    virtual S32 setRTCAlarmTime(const CHAR* time) = 0;
    virtual S32 setClearRTCAlarm() = 0;
    virtual S32 setInitWriteRTCTime() = 0;
    virtual S32 setRTCEnableAlarm(S32 enable) = 0;
    virtual S32 setRTCWakeUpDate(const CHAR* time) = 0;
    virtual S32 setRTCWakeupDiffSeconds() = 0;
    virtual S32 notifyPlatformAIStandbyFinish(S32 mode) = 0;
    virtual S32 setWakeupParams(vyr_time_s* time, int mode) = 0;
    virtual S32 prepareToEnterSuspend() = 0;
    virtual ~VyrCommonPmocInterface();
};

#endif  // VYRCOMMONPMOCINTERFACE_H
