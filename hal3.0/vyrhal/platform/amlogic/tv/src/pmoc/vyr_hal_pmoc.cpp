// The power controller: standby (power-off or suspend to RAM), the wake-up
// timer, the upgrade reboot and the wake-up reason.
#include "VyrHalPmoc.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <log/log.h>

#include "amlapi_device.h"
#include "amlapi_panel.h"
#include "cec_arc.h"
#include "pmoc_irtables.h"
#include "vyrflasheep.h"
#include "vyrhal_report.h"
#include "vyrhal_soc_instance.h"
#include "vyrhal_soc_objects.h"
#include "vyrhost/program_runner.h"
#include "vyrsoc/sysfs.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@Pmoc"

WAKEUP_MODE_E Powermode = PMOC_WKUP_BUTT;

VyrHalPmoc* VyrHalPmoc::mPmoc = nullptr;
VyrMutex VyrHalPmoc::mLockInstance;

namespace {

constexpr U32 kStrFlagAddress = 35538;
constexpr U32 kIrWakeupKey = 12;
const char kPowerState[] = "/sys/power/state";
const char kTimeOut[] = "/sys/devices/platform/aml_pm/time_out";
const char kResumeMode[] = "/sys/class/cec/resume_mode";
const char kPanelOn[] = "ubootenv.var.ispanelon";

// Whether the TV stands by with suspend to RAM.
bool isStrBoard() {
    U8 flag = 0;
    VyrFlashEepReadByte(kStrFlagAddress, &flag);
    return flag == 1;
}

void writeTimeOut(U32 seconds) {
    tvWriteSysfs(kTimeOut, std::to_string(seconds).c_str());
}

// After a resume from suspend to RAM: the reason the kernel reports.
WAKEUP_MODE_E strWakeupReason() {
    ALOGE("[func: %s][line: %d],  enter!!", __func__, __LINE__);
    char attr[8];  // at most 7 characters
    std::memset(attr, 0, sizeof attr);
    if (tvReadSysfs(kResumeMode, attr, sizeof attr) != 0) {
        ALOGI("%s error!\n", __func__);
        return PMOC_WKUP_NORMAL;
    }
    int amlpowermode = static_cast<int>(std::strtol(attr, nullptr, 16));
    ALOGE("[func: %s][line: %d], amlpowermode = %d!! attrV = %s", __func__, __LINE__, amlpowermode, attr);
    switch (amlpowermode) {
        case REMOTE_WAKEUP:
            return PMOC_WKUP_IR;
        case RTC_WAKEUP: {
            char panelOn[DEV_UBOOTENV_VALUE_SIZE];
            std::memset(panelOn, 0, sizeof panelOn);
            if (DevGetUbootEnvBounded(kPanelOn, panelOn, sizeof panelOn) != 0) {
                ALOGE("[func: %s][line: %d], failure!!", __func__, __LINE__);
                return PMOC_WKUP_TIMEOUT;
            }
            if (panelOn[0] == '0') {
                return PMOC_WKUP_TIMEOUT_BG;
            }
            return panelOn[0] == '1' ? PMOC_WKUP_TIMEOUT : PMOC_WKUP_NORMAL;
        }
        case BT_WAKEUP:
            return PMOC_WKUP_BLUETOOTH;
        case WIFI_WAKEUP:
            return PMOC_WKUP_WIFI;
        case POWER_KEY_WAKEUP:
            return PMOC_WKUP_LSADC;
        case CEC_WAKEUP:
            return PMOC_WKUP_CEC;
        case ETH_PMT_WAKEUP:
            return PMOC_WKUP_ETH;
        default:
            return PMOC_WKUP_NORMAL;
    }
}

// After a cold start: the boot loader's wake-up word, by its beginning.
WAKEUP_MODE_E coldWakeupReason(const char* word) {
    struct Prefix {
        const char* text;
        WAKEUP_MODE_E mode;
    };
    // "time_out_bg" before "time_out", which it begins with.
    static const Prefix kPrefixes[] = {
        {"ir", PMOC_WKUP_IR},
        {"cec", PMOC_WKUP_CEC},
        {"adc", PMOC_WKUP_LSADC},
        {"time_out_bg", PMOC_WKUP_TIMEOUT_BG},
        {"time_out", PMOC_WKUP_TIMEOUT},
    };
    for (const Prefix& prefix : kPrefixes) {
        if (std::strncmp(word, prefix.text, std::strlen(prefix.text)) == 0) {
            return prefix.mode;
        }
    }
    return PMOC_WKUP_NORMAL;
}

}  // namespace

VyrHalPmoc::VyrHalPmoc() = default;
VyrHalPmoc::~VyrHalPmoc() = default;

VyrHalPmoc* VyrHalPmoc::instance() {
    return vyrhal::createOnce(mPmoc, mLockInstance, [] { return new VyrHalPmoc(); });
}

VyrCommonPmocInterface* vyrhalSocPmoc() {
    return VyrHalPmoc::instance();
}

S32 VyrHalPmoc::init() {
    Powermode = PMOC_WKUP_BUTT;
    loadIrTables(true);
    return 0;
}

S32 VyrHalPmoc::deInit() {
    Powermode = PMOC_WKUP_BUTT;
    return 0;
}

S32 VyrHalPmoc::kernelSuspend() {
    ALOGI("*******kernelSuspend*******");
    Powermode = PMOC_WKUP_BUTT;
    vyrhost::runProgram({"poweroff"});
    return 0;
}

S32 VyrHalPmoc::strSuspend() {
    PanelsetSilenceOuput(1);
    Powermode = PMOC_WKUP_BUTT;
    setIrProtocol("0x3");
    ALOGI("*******str kernelSuspend*******");
    tvWriteSysfs(kPowerState, "mem");
    return 0;
}

S32 VyrHalPmoc::setChildLock(VYR_BOOL) {
    return 0;
}

S32 VyrHalPmoc::SetSuspendMode(VYR_MW_SUSPEND_E) {
    return 0;
}

S32 VyrHalPmoc::getSuspendMode(VYR_MW_SUSPEND_E*) {
    return 0;
}

S32 VyrHalPmoc::setPoweronMode(VYR_MW_POWERMODE_E) {
    return 0;
}

S32 VyrHalPmoc::getPoweronMode(VYR_MW_POWERMODE_E*) {
    return 0;
}

S32 VyrHalPmoc::upgradeSystem(S32) {
    DevSetUbootEnv("ubootenv.var.menu_upgrade_flag", "true");
    vyrhost::runProgram({"reboot"});
    return 0;
}

S32 VyrHalPmoc::getWakeupMode(VYR_MW_WAKEUP_MODE_E* wakupMode, U32* wakeupIRKey) {
    VYRHAL_CHECK_PTR(wakupMode);
    VYRHAL_CHECK_PTR(wakeupIRKey);
    *wakeupIRKey = 0;
    S32 result = 0;
    WAKEUP_MODE_E found = PMOC_WKUP_NORMAL;
    if (isStrBoard()) {
        ALOGI("function: %s ,line %d, is str", __func__, __LINE__);
        loadIrTables(false);
        found = strWakeupReason();
        ALOGI("function: %s ,line %d, strpowermode=%d", __func__, __LINE__, found);
    } else {
        ALOGI("function: %s ,line %d, is not str", __func__, __LINE__);
        char word[DEV_UBOOTENV_VALUE_SIZE];
        std::memset(word, 0, sizeof word);
        if (DevGetUbootEnvBounded("ubootenv.var.wakeupmode", word, sizeof word) != 0) {
            ALOGE("[func: %s][line: %d], failure!!", __func__, __LINE__);
            result = -1;
        } else {
            ALOGI("function: %s ,line %d, cwakupMode=%s", __func__, __LINE__, word);
            found = coldWakeupReason(word);
        }
    }
    if (found == PMOC_WKUP_IR) {
        *wakeupIRKey = kIrWakeupKey;
    }
    // The first reason found after start or resume holds until the next standby.
    if (Powermode == PMOC_WKUP_BUTT) {
        Powermode = found;
    }
    *wakupMode = static_cast<VYR_MW_WAKEUP_MODE_E>(Powermode);
    DevSetUbootEnv("ubootenv.var.lcd_init_level", "0");
    DevSetUbootEnv(kPanelOn, "1");
    return result;
}

S32 VyrHalPmoc::setSTRPowerState(VYR_MW_STR_POWER_STATE_E) {
    return 0;
}

S32 VyrHalPmoc::getSTRPowerState(VYR_MW_STR_POWER_STATE_E* strPowerState) {
    VYRHAL_CHECK_PTR(strPowerState);
    *strPowerState = VYR_MW_STR_POWER_STATE_BUTT;
    return 0;
}

S32 VyrHalPmoc::isInStr(VYR_BOOL* state, VYR_BOOL* isNeedToForceFinishSTR) {
    VYRHAL_CHECK_PTR(state);
    VYRHAL_CHECK_PTR(isNeedToForceFinishSTR);
    *state = VYR_FALSE;
    *isNeedToForceFinishSTR = VYR_FALSE;
    return 0;
}

S32 VyrHalPmoc::forceFinishSTR(VYR_MW_STR_POWER_STATE_E) {
    return 0;
}

S32 VyrHalPmoc::setLedDisturbingMode(VYR_MW_LED_DISTURBING_MODE_E, U32) {
    return 0;
}

S32 VyrHalPmoc::setTimerWakeupParam(U32 wakeupTime) {
    writeTimeOut(wakeupTime);
    return 0;
}

S32 VyrHalPmoc::setTimerWakeupParam(U32 wakeupTime, VYR_MW_TIMER_WAKEUP_MODE_E, S32 isNeedPanelOn) {
    ALOGE("[func: %s][line: %d], wakeupTime %d enter!!", __func__, __LINE__, wakeupTime);
    if (isNeedPanelOn == 0) {
        if (isStrBoard()) {
            ALOGI("function: %s ,line %d, is str", __func__, __LINE__);
            PanelsetSilenceOuput(1);
        }
        DevSetUbootEnv(kPanelOn, "0");
    } else {
        DevSetUbootEnv(kPanelOn, "1");
    }
    writeTimeOut(wakeupTime);
    ALOGE("[func: %s][line: %d], exit!!", __func__, __LINE__);
    return 0;
}

S32 VyrHalPmoc::setCECWakeupEnable(VYR_BOOL enable) {
    ALOGE("[func: %s][line: %d], enables %d enter!!", __func__, __LINE__, enable);
    return cecsetWakeupEnable(enable);
}
