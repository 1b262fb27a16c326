// The subwoofer: detection, level, and the timed mute and unmute ramps. The
// PWM sysfs files are written directly (decimal value and a newline).
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <log/log.h>

#include "VyrHalAmplifier.h"
#include "amplifier_sysini.h"
#include "vyrflasheep.h"
#include "vyrhost/root_path.h"
#include "vyrhost/sleep_seam.h"
#include "vyrhost/unique_fd.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@Amplifier"

VYR_BOOL VyrHalAmplifier::subWooferSupport = VYR_FALSE;
VYR_BOOL VyrHalAmplifier::subWooferMute = VYR_FALSE;
int VyrHalAmplifier::subWooferVolume = 0;

namespace {

constexpr U32 kManufacturerAddress = 645;
constexpr U8 kSubwooferManufacturer = 12;
constexpr int kPwmPeriodNs = 10000;
const char kPwmExport[] = "/sys/class/pwm/pwmchip4/export";
const char kPwmPeriod[] = "/sys/class/pwm/pwmchip4/pwm1/period";
const char kPwmDuty[] = "/sys/class/pwm/pwmchip4/pwm1/duty_cycle";
const char kPwmEnable[] = "/sys/class/pwm/pwmchip4/pwm1/enable";

// Results are not checked: without the PWM device the calls have no effect.
void writePwm(const char* path, U32 value) {
    vyrhost::UniqueFd fd(open(VYR_PATH(path), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (!fd) {
        return;
    }
    char text[16];
    int len = std::snprintf(text, sizeof text, "%u\n", value);
    ssize_t written = write(fd.get(), text, static_cast<size_t>(len));
    (void)written;
}

}  // namespace

S32 VyrHalAmplifier::AmpRegInit(VYR_BOOL, U8, U32) {
    char value[kSubwooferValueSize];
    std::memset(value, 0, sizeof value);
    U8 manufacturer = 0;
    VyrFlashEepReadByte(kManufacturerAddress, &manufacturer);
    if (manufacturer == kSubwooferManufacturer && VyrHalGetIniKeyString(value) == 0 &&
        std::strchr(value, 'Y') != nullptr) {
        subWooferSupport = VYR_TRUE;
    }
    if (subWooferSupport == VYR_TRUE) {
        writePwm(kPwmExport, 1);
        writePwm(kPwmPeriod, kPwmPeriodNs);
    }
    ALOGD("aml function: %s ,line %d,subWooferSupport=[%d]", __func__, __LINE__, subWooferSupport);
    return 0;
}

S32 VyrHalAmplifier::setSubWooferVol(U32 volume) {
    if (subWooferSupport != VYR_TRUE) {
        return 0;
    }
    // Written even while muted: the unmute fades in to it.
    writePwm(kPwmDuty, volume);
    ALOGD("aml function: %s ,line %d,volume=[%d]", __func__, __LINE__, static_cast<int>(volume));
    subWooferVolume = static_cast<int>(volume);
    return 0;
}

S32 VyrHalAmplifier::setSubwooferMute(VYR_BOOL mute) {
    ALOGD("aml function: %s ,line %d,mute=[%d],subWooferMute=[%d]", __func__, __LINE__, mute, subWooferMute);
    if (subWooferSupport != VYR_TRUE || mute == subWooferMute) {
        return -1;
    }
    subWooferMute = mute;
    if (mute == VYR_TRUE) {
        writePwm(kPwmDuty, 0);
        vyrhost::sleepMs(200);
        writePwm(kPwmEnable, 0);
        vyrhost::sleepMs(250);
        return 0;
    }
    vyrhost::sleepMs(200);
    writePwm(kPwmEnable, 1);
    setSubWooferFadeVol(static_cast<U32>(subWooferVolume));
    return 0;
}

S32 VyrHalAmplifier::setSubWooferFadeVol(U32 volume) {
    if (volume == 0) {
        return 0;
    }
    ALOGD("start: %s ,line %d,volume=[%d]", __func__, __LINE__, static_cast<int>(volume));
    U32 step = volume / 10 > 0 ? volume / 10 : 1;
    // 64 bits: near the top of the U32 range the next level would wrap to a
    // small value and the ramp would never end.
    U64 level = 0;
    int elapsedMs = 0;
    do {
        vyrhost::sleepMs(20);
        elapsedMs += 20;
        writePwm(kPwmDuty, static_cast<U32>(level));
        level += step;
    } while (level < volume);
    vyrhost::sleepMs(20);
    ALOGD("end: %s ,line %d,volume=[%d],checkFadiInTimeMs=[%d]", __func__, __LINE__, static_cast<int>(volume),
          elapsedMs);
    return 0;
}
