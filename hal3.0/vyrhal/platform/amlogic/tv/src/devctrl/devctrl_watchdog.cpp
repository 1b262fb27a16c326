// The hardware watchdog: enabling it starts a thread that feeds it every
// 500 ms until it is disabled, or until the trigger file appears, after
// which nobody feeds it and the board resets.
#include <sys/stat.h>
#include <unistd.h>

#include <log/log.h>

#include "VyrHalDevCtrl.h"
#include "amlapi_device.h"
#include "devctrl_state.h"
#include "vyrhost/root_path.h"
#include "vyrhost/sleep_seam.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@devctrl"

pthread_t wdt_tidp = 0;
std::atomic<bool> wdt_enable{false};

namespace {

// 100 steps of 5 ms between feeds, so a stop request is seen within a step.
constexpr int kFeedSteps = 100;
constexpr uint32_t kStepMs = 5;

void* clearWdtThread(void*) {
    ALOGD("Creat %s", __func__);
    const std::string trigger = vyrhost::rootPath(kWdtTriggerFile);
    while (wdt_enable) {
        struct stat st;
        if (lstat(trigger.c_str(), &st) == 0) {
            unlink(trigger.c_str());
            ALOGD("%s, force to trigger watchdog timeout.\n", __func__);
            return nullptr;
        }
        if (DevClearWatchDog() < 0) {
            ALOGE("[func: %s][line: %d], clear watchdog failed!!!\n", __func__, __LINE__);
        }
        for (int step = 0; step < kFeedSteps && wdt_enable; ++step) {
            vyrhost::sleepMs(kStepMs);
        }
    }
    return nullptr;
}

}  // namespace

S32 VyrHalDevCtrl::setwdt(VYR_BOOL onoff) {
    ALOGD("%s, onoff=%d\n", __func__, onoff);
    if (DevSetWatchDog(onoff) < 0) {
        ALOGE("[func: %s][line: %d], enable watchdog failed!!!\n", __func__, __LINE__);
        return -1;
    }
    if (onoff == VYR_TRUE) {
        wdt_enable = true;
        if (wdt_tidp != 0) {
            return 0;
        }
        pthread_t thread;
        if (pthread_create(&thread, nullptr, clearWdtThread, nullptr) != 0) {
            ALOGE("[func: %s][line: %d], create clear watchdog pthread failed!!!\n", __func__, __LINE__);
            wdt_enable = false;
            DevSetWatchDog(VYR_FALSE);
            return -1;
        }
        wdt_tidp = thread;
        return 0;
    }
    wdt_enable = false;
    if (wdt_tidp == 0) {
        return 0;
    }
    int joined = pthread_join(wdt_tidp, nullptr);
    wdt_tidp = 0;
    return joined;
}
