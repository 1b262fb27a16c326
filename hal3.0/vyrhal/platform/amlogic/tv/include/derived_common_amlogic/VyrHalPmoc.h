#ifndef VYRHALPMOC_H
#define VYRHALPMOC_H
// Power controller of the SoC: loads the remote's key tables (EEPROM bytes
// 640 and 48, the files under "/factory/ir"), powers off, suspends to RAM,
// arms the wake-up timer, reboots into the upgrade menu and tells why the TV
// woke. The operations it does not override keep the default answer.
#include "VyrCommonPmocBase.h"
#include "vyr_mw_mutex.h"

// The wake-up reasons, numbered as VYR_MW_WAKEUP_MODE_E.
typedef enum : int {
    PMOC_WKUP_NORMAL = 0,
    PMOC_WKUP_IR = 1,
    PMOC_WKUP_TIMEOUT = 2,
    PMOC_WKUP_ETH = 3,
    PMOC_WKUP_USB = 4,
    PMOC_WKUP_GPIO = 5,
    PMOC_WKUP_LSADC = 6,
    PMOC_WKUP_CEC = 7,
    PMOC_WKUP_VGA = 8,
    PMOC_WKUP_HDMI = 9,
    PMOC_WKUP_UART = 10,
    PMOC_WKUP_BLUETOOTH = 11,
    PMOC_WKUP_TIMEOUT_BG = 12,  // timer wake-up with the panel kept dark
    PMOC_WKUP_WIFI = 13,
    PMOC_WKUP_BUTT = 14,
} WAKEUP_MODE_E;

// The SoC's resume reasons as the kernel reports them.
typedef enum : int {
    UDEFINED_WAKEUP = 0,
    CHARGING_WAKEUP = 1,
    REMOTE_WAKEUP = 2,
    RTC_WAKEUP = 3,
    BT_WAKEUP = 4,
    WIFI_WAKEUP = 5,
    POWER_KEY_WAKEUP = 6,
    AUTO_WAKEUP = 7,
    CEC_WAKEUP = 8,
    REMOTE_CUS_WAKEUP = 9,
    ETH_PMT_WAKEUP = 10,
    CECB_WAKEUP = 11,
    ETH_PHY_GPIO = 12,
    WKUP_BUTT = 13,
} AML_WAKEUP_MODE_E;

// The reason latched by the first getWakeupMode after start or resume;
// PMOC_WKUP_BUTT while not yet known.
extern WAKEUP_MODE_E Powermode;

class VyrHalPmoc : public VyrCommonPmocBase {
public:
    static VyrHalPmoc* instance();

    S32 init() override;
    S32 deInit() override;
    S32 kernelSuspend() override;
    // Returns once the system has resumed.
    S32 strSuspend() override;
    S32 setChildLock(VYR_BOOL onOff) override;
    S32 SetSuspendMode(VYR_MW_SUSPEND_E mode) override;
    S32 getSuspendMode(VYR_MW_SUSPEND_E* mode) override;
    S32 setPoweronMode(VYR_MW_POWERMODE_E mode) override;
    S32 getPoweronMode(VYR_MW_POWERMODE_E* mode) override;
    S32 upgradeSystem(S32 mode) override;
    S32 getWakeupMode(VYR_MW_WAKEUP_MODE_E* wakupMode, U32* wakeupIRKey) override;
    using VyrCommonPmocBase::getWakeupMode;
    S32 setSTRPowerState(VYR_MW_STR_POWER_STATE_E strPowerState) override;
    S32 getSTRPowerState(VYR_MW_STR_POWER_STATE_E* strPowerState) override;
    S32 isInStr(VYR_BOOL* state, VYR_BOOL* isNeedToForceFinishSTR) override;
    S32 forceFinishSTR(VYR_MW_STR_POWER_STATE_E strPowerState) override;
    S32 setLedDisturbingMode(VYR_MW_LED_DISTURBING_MODE_E mode, U32 LedType) override;
    // Seconds until the timer wakes the system.
    S32 setTimerWakeupParam(U32 wakeupTime) override;
    // isNeedPanelOn 0 keeps the panel dark at the timer wake-up.
    S32 setTimerWakeupParam(U32 wakeupTime, VYR_MW_TIMER_WAKEUP_MODE_E timerWakeupMode,
                            S32 isNeedPanelOn) override;
    S32 setCECWakeupEnable(VYR_BOOL enable) override;
    ~VyrHalPmoc() override;

private:
    VyrHalPmoc();

    static VyrHalPmoc* mPmoc;
    static VyrMutex mLockInstance;
};

#endif  // VYRHALPMOC_H
