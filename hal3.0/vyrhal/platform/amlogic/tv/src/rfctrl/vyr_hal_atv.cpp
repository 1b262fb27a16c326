#include "vyr_hal_atv.h"

#include <atomic>
#include <limits>

#include <log/log.h>

#include "vyrsoc/fend.h"

#undef LOG_TAG
#define LOG_TAG "hdi_atv"

namespace {

// The digital front end's id once opened; -1 while closed.
std::atomic<int> g_frontendId{-1};
constexpr int kAlreadyOpen = 0x0A000002;

void ignoreStatus(long, int, void*, void*) {}

}  // namespace

extern "C" {

int ATVOpenFrontEnd() {
    ALOGD("%s, entering...\n", __func__);
    if (g_frontendId != -1) {
        return 0;
    }
    g_frontendId = 0;
    AM_FEND_OpenPara_t para{};
    para.mode = FE_ANALOG;
    int ret = AM_FEND_Open(g_frontendId, &para);
    if (ret == 0 || ret == kAlreadyOpen) {
        AM_EVT_Subscribe(g_frontendId, AM_FEND_EVT_STATUS_CHANGED, ignoreStatus, nullptr);
        ALOGD("%s, frontend dev open success!\n", __func__);
        return 0;
    }
    ALOGE("%s, frontend dev open failed! dvb error id is %d\n", __func__, ret);
    // Closed again, so the next call tries anew instead of answering 0.
    g_frontendId = -1;
    return -1;
}

int ATVAutoLoadFE() {
    return -1;
}

int formatATVFreq(int tmp_freq) {
    int quotient = tmp_freq / 50000;
    int remainder = tmp_freq % 50000;
    // Above 2,147,475,000 Hz the next multiple is beyond int: the top one that fits.
    if (remainder >= 25000 && quotient == std::numeric_limits<int>::max() / 50000) return 50000 * quotient;
    return remainder < 25000 ? 50000 * quotient : 50000 * (quotient + 1);
}

int ATVCloseFrontEnd() {
    return 0;
}
int ATVGetTunerSetMode() {
    return 0;
}
int ATVSetTunerParam(int, int, int, int) {
    return 0;
}
int ATVSetPara(int, int, int, int) {
    return 0;
}
int stdAndColorToAudioEnum(int) {
    return 0;
}
int stdAndColorToVideoEnum(int) {
    return 0;
}
int stdEnumToCvbsFmt(int, int) {
    return 0;
}
int printVideoStdStr(int, char*, int) {
    return 0;
}
int printAudioStdStr(int, char*, int) {
    return 0;
}
int ATVGetTunerStatus(int*, int*) {
    return 0;
}
int ATVGetTunerAFC(int*, int*) {
    return 0;
}
int ATVStartAudioAutoDetect() {
    return 0;
}
int ATVGetAudioDetectStandard(int*) {
    return 0;
}
int ATVGetVideoDetectStandard(int*) {
    return 0;
}
v4l2_std_id enumToStdAndColor(int, int) {
    return 0;
}
}
