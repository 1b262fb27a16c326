#ifndef DEVCTRL_STATE_H
#define DEVCTRL_STATE_H
// Process-wide state of the device controller, plain data a test may read.
// The headphone state itself is oLdHeadPhoneStatus (vyr_hal_audioctrl.h).
#include <atomic>
#include <pthread.h>

#include "vyr_type.h"

// Whether a headphone plug-in switches the audio output (set by init).
extern VYR_BOOL isMuteAmp;
// The feeding thread (0 when none) and the flag it runs on.
extern pthread_t wdt_tidp;
extern std::atomic<bool> wdt_enable;

// The file that makes the feeding thread stop, so the watchdog resets the board.
constexpr const char kWdtTriggerFile[] = "/data/third.wtdtimeout.trig";

#endif  // DEVCTRL_STATE_H
