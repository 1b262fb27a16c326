// The device controller: versions and ids, the headphone jack, the serial
// mode, the OSD blank, the hot-key mode and the chip temperature. The
// watchdog lives in devctrl_watchdog.cpp.
#include "VyrHalDevCtrl.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <log/log.h>

#include "VyrHalAudioCtrl.h"
#include "amlapi_device.h"
#include "devctrl_state.h"
#include "vyr_hal_audioctrl.h"
#include "vyrflasheep.h"
#include "vyrhal_report.h"
#include "vyrhal_soc_instance.h"
#include "vyrhal_soc_objects.h"
#include "vyrhost/retry_eintr.h"
#include "vyrhost/program_runner.h"
#include "vyrhost/root_path.h"
#include "vyrhost/unique_fd.h"
#include "vyrsoc/sysfs.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@devctrl"

VYR_BOOL isMuteAmp = VYR_FALSE;

VyrHalDevCtrl* VyrHalDevCtrl::mDevCtrl = nullptr;
VyrMutex VyrHalDevCtrl::mLockInstance;

namespace {

constexpr U32 kMuteAmpAddress = 37392;
constexpr U32 kUartModeAddress = 641;
constexpr size_t kEmmcIdSize = 32;
const char kEmmcCid[] = "/sys/block/mmcblk0/device/cid";
const char kHeadphoneState[] = "/sys/class/extcon/headphone/state";
const char kOsdBlank[] = "/sys/kernel/debug/dri/0/vpu/blank";
const char kHotKey[] = "/sys/class/remote/amremote/hotkey";

}  // namespace

VyrHalDevCtrl::VyrHalDevCtrl() = default;
VyrHalDevCtrl::~VyrHalDevCtrl() = default;

VyrHalDevCtrl* VyrHalDevCtrl::instance() {
    return vyrhal::createOnce(mDevCtrl, mLockInstance, [] { return new VyrHalDevCtrl(); });
}

VyrCommonDevCtrlInterface* vyrhalSocDevCtrl() {
    return VyrHalDevCtrl::instance();
}

S32 VyrHalDevCtrl::init() {
    U8 muteAmp = 0;  // a failed read leaves 0, which switches
    VyrFlashEepReadByte(kMuteAmpAddress, &muteAmp);
    isMuteAmp = (muteAmp == 0 || muteAmp == 0xFF) ? VYR_TRUE : VYR_FALSE;
    oLdHeadPhoneStatus = VYR_FALSE;
    return 0;
}

S32 VyrHalDevCtrl::deInit() {
    oLdHeadPhoneStatus = VYR_FALSE;
    return 0;
}

S32 VyrHalDevCtrl::getBootVersion(CHAR* version) {
    VYRHAL_CHECK_PTR(version);
    if (DevGetUbootEnv("ubootenv.var.uboot_version", version) != 0) {
        ALOGE("[func: %s][line: %d], failure!!!\n", __func__, __LINE__);
        return -1;
    }
    ALOGD("%s, version=%s\n", __func__, version);
    return 0;
}

S32 VyrHalDevCtrl::setUart(VYR_BOOL) {
    return 0;
}

S32 VyrHalDevCtrl::getOutDimmingLevel(U32*) {
    return 0;
}

S32 VyrHalDevCtrl::setNStandImageShake(S32) {
    return 0;
}

S32 VyrHalDevCtrl::setFactoryItemValue(S32, S32) {
    return 0;
}

S32 VyrHalDevCtrl::initTesmoItemValue(VYR_MW_NONSTANDARD_TESMO_S, VYR_MW_SOUNDPEQ_INFO_S) {
    return 0;
}

S32 VyrHalDevCtrl::setFactoryRTKNStdItemValue(S32, S32) {
    return 0;
}

S32 VyrHalDevCtrl::getUartMode(VYR_MW_UART_MODE_E* mode) {
    VYRHAL_CHECK_PTR(mode);
    U8 stored = 0;
    VyrFlashEepReadByte(kUartModeAddress, &stored);
    *mode = stored == 0 ? VYR_MW_UART_MODE_OFF : VYR_MW_UART_MODE_DEBUG;
    return 0;
}

S32 VyrHalDevCtrl::setUartMode(VYR_MW_UART_MODE_E mode) {
    if (mode == VYR_MW_UART_MODE_OFF || mode == VYR_MW_UART_MODE_DEBUG || mode == VYR_MW_UART_MODE_RS232) {
        VyrFlashEepWriteByte(kUartModeAddress, static_cast<U8>(mode));
    }
    return 0;
}

S32 VyrHalDevCtrl::setIrCustomCode(U32) {
    return 0;
}

S32 VyrHalDevCtrl::getEmmcID(CHAR* pEmmcID) {
    VYRHAL_CHECK_PTR(pEmmcID);
    vyrhost::UniqueFd fd(open(VYR_PATH(kEmmcCid), O_RDONLY | O_CLOEXEC));
    if (!fd) {
        ALOGE(" open %s failed !\n", kEmmcCid);
        return -1;
    }
    char id[kEmmcIdSize];
    std::memset(id, 0, sizeof id);
    ssize_t n = vyrhost::retryEintr([&] { return read(fd.get(), id, sizeof id); });
    if (n < 1) {
        ALOGE(" read %s failed !%d\n", kEmmcCid, static_cast<int>(n));
        return -1;
    }
    std::memcpy(pEmmcID, id, sizeof id);
    ALOGI("getEmmcId ok ,pEmmcID:%.*s \n", static_cast<int>(sizeof id), id);
    return 0;
}

S32 VyrHalDevCtrl::getSocChipID(CHAR* pSocChipID) {
    VYRHAL_CHECK_PTR(pSocChipID);
    if (DevGetChipID(pSocChipID) < 0) {
        ALOGE("[func: %s][line: %d], failure!!!\n", __func__, __LINE__);
        return -1;
    }
    return 0;
}

S32 VyrHalDevCtrl::getInnerTconVersion(CHAR*) {
    return 0;
}

S32 VyrHalDevCtrl::getExternalMemcVersion(CHAR*) {
    return 0;
}

S32 VyrHalDevCtrl::restoreFactorySetting() {
    return 0;
}

S32 VyrHalDevCtrl::getUDiskNum(U8* usb2Num, U8* usb3Num) {
    VYRHAL_CHECK_PTR(usb2Num);
    VYRHAL_CHECK_PTR(usb3Num);
    *usb2Num = 0;
    *usb3Num = 0;
    ALOGI("function %s  line %d \n", __func__, __LINE__);
    return 0;
}

S32 VyrHalDevCtrl::getHeadPhoneConnectStatus(VYR_BOOL* connect) {
    VYRHAL_CHECK_PTR(connect);
    *connect = VYR_FALSE;
    char state[64];
    std::memset(state, 0, sizeof state);
    int result = tvReadSysfs(kHeadphoneState, state, sizeof state);
    VYR_BOOL now = strncasecmp(state, "HEADPHONE=1", 11) == 0 ? VYR_TRUE : VYR_FALSE;
    *connect = now;
    VYR_BOOL old = oLdHeadPhoneStatus.load();
    if (now == old) {
        return result;
    }
    if (old == VYR_FALSE && isMuteAmp == VYR_TRUE) {
        VyrHalAudioCtrl::instance()->setAudioDeviceType(E_AUDIO_DEVICE_HP);
    }
    oLdHeadPhoneStatus = now;
    return result;
}

S32 VyrHalDevCtrl::getSocPlatformInfo(SOC_PLATFORM_TYPE_E* pPlatform) {
    VYRHAL_CHECK_PTR(pPlatform);
    *pPlatform = SOC_PLATFORM_AMLOGIC_LINUX_TV;
    return 0;
}

S32 VyrHalDevCtrl::getTemperature(U32* pTemperature, U8) {
    VYRHAL_CHECK_PTR(pTemperature);
    S32 result = DevGetChipTemperature(pTemperature);
    ALOGD("%s, pTemperature=%d\n", __func__, static_cast<int>(*pTemperature));
    return result;
}

S32 VyrHalDevCtrl::setOsdEnable(VYR_BOOL enable) {
    vyrhost::runProgram({"mount", "-t", "debugfs", "debugfs", "/sys/kernel/debug"});
    // 1 blanks the OSD plane.
    tvWriteSysfs(kOsdBlank, enable == VYR_FALSE ? "1" : "0");
    return 0;
}

S32 VyrHalDevCtrl::setHotKeyMode(S32 mode) {
    ALOGD("function %s  line %d \n", __func__, __LINE__);
    return tvWriteSysfs(kHotKey, mode == 1 ? "1" : "0");
}
