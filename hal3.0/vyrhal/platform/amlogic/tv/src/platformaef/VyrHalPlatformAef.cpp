// Platform virtual surround through the vendor effects of the SoC audio library.
#include "VyrHalPlatformAef.h"

#include "vyrhal_soc_instance.h"
#include "vyrhal_soc_objects.h"
#include "vyrsoc/audio.h"

VyrHalPlatformAef* VyrHalPlatformAef::mPlatformAef = nullptr;
VyrMutex VyrHalPlatformAef::mLockInstance;

namespace {
constexpr int kSurroundLevel = 50;
}  // namespace

VyrHalPlatformAef::VyrHalPlatformAef() = default;
VyrHalPlatformAef::~VyrHalPlatformAef() = default;

VyrHalPlatformAef* VyrHalPlatformAef::instance() {
    return vyrhal::createOnce(mPlatformAef, mLockInstance, [] { return new VyrHalPlatformAef(); });
}

S32 VyrHalPlatformAef::init() {
    return 0;
}

S32 VyrHalPlatformAef::deInit() {
    return 0;
}

S32 VyrHalPlatformAef::setPlatformAefEnable(VYR_BOOL) {
    return 0;
}

S32 VyrHalPlatformAef::setPlatformSurroundEnable(VYR_BOOL onoff) {
    ::setSurroundEnable(onoff);
    ::setSurroundLevel(onoff != 0 ? kSurroundLevel : 0);
    return 0;
}

S32 VyrHalPlatformAef::setPlatformSurroundBassEnable(VYR_BOOL) {
    return 0;
}

S32 VyrHalPlatformAef::setPlatformSurroundTrebleEnable(VYR_BOOL) {
    return 0;
}

S32 VyrHalPlatformAef::setPlatformSurroundClarityDlgEnable(VYR_BOOL) {
    return 0;
}

S32 VyrHalPlatformAef::setPlatformSurroundLoudnessEnable(VYR_BOOL) {
    return 0;
}

S32 VyrHalPlatformAef::setAudioWallMode(VYR_BOOL) {
    return 0;
}

S32 VyrHalPlatformAef::setPlatFormVirtualAVCEnable(VYR_BOOL onoff) {
    ::setAvlEnalbe(onoff);
    return 0;
}

S32 VyrHalPlatformAef::setPlatformSurroundBassLevel(U32) {
    return 0;
}

S32 VyrHalPlatformAef::setPlatformSurroundTrebleLevel(U32) {
    return 0;
}

S32 VyrHalPlatformAef::setPlatformSurroundClarityDlgLevel(U32) {
    return 0;
}

S32 VyrHalPlatformAef::setPlatformSurroundLoudnessLevel(U32) {
    return 0;
}

VyrCommonPlatformAefInterface* vyrhalSocPlatformAef() {
    return VyrHalPlatformAef::instance();
}
