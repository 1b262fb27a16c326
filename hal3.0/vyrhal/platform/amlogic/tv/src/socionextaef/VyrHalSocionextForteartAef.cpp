// Socionext Forteart: no such processor on this SoC; settings are logged and accepted.
#include "VyrHalSocionextForteartAef.h"

#include <log/log.h>

#include "vyrhal_soc_instance.h"
#include "vyrhal_soc_objects.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@SocionextForteartAef"

VyrHalSocionextForteartAef* VyrHalSocionextForteartAef::mSocionextForteartAef = nullptr;
VyrMutex VyrHalSocionextForteartAef::mLockInstance;

namespace {

// Every setting is accepted after one log line naming it and its value.
S32 acceptSwitch(const char* func, int line, VYR_BOOL onoff) {
    ALOGD("function: %s ,line %d,onoff=%d\n", func, line, onoff);
    return 0;
}

S32 acceptLevel(const char* func, int line, U32 level) {
    ALOGD("function: %s ,line %d,level=%d\n", func, line, static_cast<int>(level));
    return 0;
}

}  // namespace

VyrHalSocionextForteartAef::VyrHalSocionextForteartAef() = default;
VyrHalSocionextForteartAef::~VyrHalSocionextForteartAef() = default;

VyrHalSocionextForteartAef* VyrHalSocionextForteartAef::instance() {
    return vyrhal::createOnce(mSocionextForteartAef, mLockInstance,
                              [] { return new VyrHalSocionextForteartAef(); });
}

S32 VyrHalSocionextForteartAef::init() {
    return 0;
}

S32 VyrHalSocionextForteartAef::deInit() {
    return 0;
}

S32 VyrHalSocionextForteartAef::setAefEnable(VYR_BOOL onoff) {
    return acceptSwitch(__func__, __LINE__, onoff);
}

S32 VyrHalSocionextForteartAef::setSurroundEnable(VYR_BOOL onoff) {
    return acceptSwitch(__func__, __LINE__, onoff);
}

S32 VyrHalSocionextForteartAef::setSurroundBassEnable(VYR_BOOL onoff) {
    return acceptSwitch(__func__, __LINE__, onoff);
}

S32 VyrHalSocionextForteartAef::setSurroundBassLevel(U32 level) {
    return acceptLevel(__func__, __LINE__, level);
}

S32 VyrHalSocionextForteartAef::setSurroundTrebleEnable(VYR_BOOL onoff) {
    return acceptSwitch(__func__, __LINE__, onoff);
}

S32 VyrHalSocionextForteartAef::setSurroundTrebleLevel(U32 level) {
    return acceptLevel(__func__, __LINE__, level);
}

S32 VyrHalSocionextForteartAef::setSurroundClarityDlgEnable(VYR_BOOL onoff) {
    return acceptSwitch(__func__, __LINE__, onoff);
}

S32 VyrHalSocionextForteartAef::setSurroundClarityDlgLevel(U32 level) {
    return acceptLevel(__func__, __LINE__, level);
}

S32 VyrHalSocionextForteartAef::setSurroundLoudnessEnable(VYR_BOOL onoff) {
    return acceptSwitch(__func__, __LINE__, onoff);
}

S32 VyrHalSocionextForteartAef::setSurroundLoudnessLevel(U32 level) {
    return acceptLevel(__func__, __LINE__, level);
}

S32 VyrHalSocionextForteartAef::setAudioWallMode(VYR_BOOL onoff) {
    return acceptSwitch(__func__, __LINE__, onoff);
}

S32 VyrHalSocionextForteartAef::setAVCEnable(VYR_BOOL onoff) {
    return acceptSwitch(__func__, __LINE__, onoff);
}

VyrCommonSocionextForteartAefInterface* vyrhalSocSocionextForteartAef() {
    return VyrHalSocionextForteartAef::instance();
}
