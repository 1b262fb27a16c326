#include "VyrHalTuner.h"

#include <log/log.h>

#include "vyrhal_report.h"
#include "vyrsoc/fend.h"

#undef LOG_TAG
#define LOG_TAG "vyr_tuner"

namespace {

constexpr U32 kColourPal = 0x04000000;
constexpr U32 kColourNtsc = 0x08000000;
constexpr U32 kColourSecam = 0x10000000;
constexpr U32 kLowestHz = 44250000;
constexpr U32 kHighestHz = 867500000;

// Columns of the standard-word table.
enum SoundGroup { kBG, kI, kDK, kL, kM, kOther };

SoundGroup soundGroup(VYR_MW_AUDSYS_E audio) {
    switch (audio) {
        case VYR_MW_AUDSYS_BG:
        case VYR_MW_AUDSYS_BG_A2:
        case VYR_MW_AUDSYS_BG_NICAM:
            return kBG;
        case VYR_MW_AUDSYS_I:
            return kI;
        case VYR_MW_AUDSYS_DK:
        case VYR_MW_AUDSYS_DK1_A2:
        case VYR_MW_AUDSYS_DK2_A2:
        case VYR_MW_AUDSYS_DK3_A2:
        case VYR_MW_AUDSYS_DK_NICAM:
            return kDK;
        case VYR_MW_AUDSYS_L:
            return kL;
        case VYR_MW_AUDSYS_M:
        case VYR_MW_AUDSYS_M_BTSC:
        case VYR_MW_AUDSYS_M_A2:
        case VYR_MW_AUDSYS_M_EIA_J:
            return kM;
        default:
            return kOther;
    }
}

void fillStatusLog(const char* func, const atv_status_t& st, U32 frequency) {
    ALOGI("%s, afc=%d atv_lock=%d,saved freq=%d!\n", func, st.afc, st.atv_lock, frequency);
}

}  // namespace

VyrHalTuner::VyrHalTuner(U32 tunerId) : mTunerId(tunerId) {
    status.enLockStatus = VYR_MW_TUNER_STATUS_DROPPED;
    ALOGI("aml rfctrl function: %s ,line %d ", __func__, __LINE__);
}

VyrHalTuner::~VyrHalTuner() {
    // A tuner deleted while subscribed must not be called back.
    unsubscribe();
    ALOGI("aml rfctrl function: %s ,line %d ", __func__, __LINE__);
}

void VyrHalTuner::unsubscribe() {
    if (mSubscribed) {
        AM_EVT_Unsubscribe(0, AM_VLFEND_EVT_STATUS_CHANGED, dmd_fend_callback, this);
        mSubscribed = false;
    }
}

S32 VyrHalTuner::open() {
    AM_VLFEND_OpenPara_t para{};
    para.mode = FE_ANALOG;
    S32 ret = 0;
    if (AM_VLFEND_Open(0, &para) != 0) {
        ALOGE("%s, open frontend failed.\n", __func__);
        ret = -1;
    }
    // Once per tuner: close removes one subscription, and the tuner may be
    // deleted right after it.
    if (!mSubscribed) {
        AM_EVT_Subscribe(0, AM_VLFEND_EVT_STATUS_CHANGED, dmd_fend_callback, this);
        mSubscribed = true;
    }
    ALOGI("function: %s ,line %d\n", __func__, __LINE__);
    return ret;
}

// The dispatcher's unsubscribe returns only when no handler of this tuner
// runs, so the tuner may be destroyed right after.
S32 VyrHalTuner::close() {
    unsubscribe();
    S32 ret = 0;
    if (AM_VLFEND_Close(0) != 0) {
        ALOGE("%s, close frontend failed.\n", __func__);
        ret = -1;
    }
    ALOGI("function: %s ,line %d\n", __func__, __LINE__);
    return ret;
}

S32 VyrHalTuner::setIicNum(U32) {
    return -2;
}

S32 VyrHalTuner::getIicNum(U32*) {
    return -2;
}

S32 VyrHalTuner::setAttr(const VYR_MW_TUNER_ATTR_S* newAttr) {
    if (newAttr != nullptr) {
        attr = *newAttr;
    }
    ALOGD("function: %s ,line %d\n", __func__, __LINE__);
    return 0;
}

S32 VyrHalTuner::getDefAttr(VYR_MW_TUNER_ATTR_S* out) {
    if (out != nullptr) {
        *out = attr;
    }
    ALOGI("function: %s ,line %d\n", __func__, __LINE__);
    return 0;
}

S32 VyrHalTuner::getAttr(VYR_MW_TUNER_ATTR_S* out) {
    if (out != nullptr) {
        *out = attr;
    }
    ALOGI("function: %s ,line %d\n", __func__, __LINE__);
    return 0;
}

S32 VyrHalTuner::connect(const VYR_MW_ATV_CONNECT_PARA_S* para, U32 timeOut) {
    if (para == nullptr) {
        ALOGE("%s,connect failed.\n", __func__);
        return -1;
    }
    ALOGI("enter: %s ConMode =%d u32Freq =%d video std=%d audio std=%d timeOut %d", __func__,
          para->enConnectMode, para->u32Freq, para->enColorSys, para->enAudioSys, timeOut);
    std::lock_guard<std::recursive_mutex> hold(lock);
    status.stConnectPara = *para;
    frequency = 1000 * para->u32Freq;
    am_tune_analog(frequency, para->enColorSys, para->enAudioSys);
    status.enLockStatus = VYR_MW_TUNER_STATUS_DROPPED;
    ALOGI("exit: %s ,line %d\n", __func__, __LINE__);
    return 0;
}

S32 VyrHalTuner::disConnect() {
    ALOGD("function: %s ,line %d ", __func__, __LINE__);
    return -2;
}

S32 VyrHalTuner::getStatus(VYR_MW_TUNER_STATUS_S* out) {
    if (out == nullptr) {
        ALOGE("%s null pointer.\n", __func__);
        return -1;
    }
    std::lock_guard<std::recursive_mutex> hold(lock);
    fe_status_t feStatus{};
    if (AM_VLFEND_GetStatus(0, &feStatus) != 0) {
        ALOGE("%s, get atv status failed!!!\n", __func__);
        return -1;
    }
    if ((feStatus & FE_HAS_LOCK) != 0) {
        ALOGI("FE_HAS_LOCK %s ,line %d\n", __func__, __LINE__);
        out->enLockStatus = VYR_MW_TUNER_STATUS_LOCKED;
    } else {
        ALOGI("FE_HAS_UNLOCK %s ,line %d\n", __func__, __LINE__);
        out->enLockStatus = VYR_MW_TUNER_STATUS_DROPPED;
    }
    out->stConnectPara = status.stConnectPara;
    ALOGI("exit %s ,line %d\n", __func__, __LINE__);
    return 0;
}

S32 VyrHalTuner::getLockTimes(S32* lockTimeMs) {
    if (lockTimeMs == nullptr) {
        ALOGE("%s null pointer.\n", __func__);
        return -1;
    }
    ALOGI("aml rfctrl function: %s ,line %d ", __func__, __LINE__);
    switch (mTunerType) {
        case VYR_MW_TUNER_TYPE_SI2151:
        case VYR_MW_TUNER_TYPE_R842:
            *lockTimeMs = 10;
            break;
        case VYR_MW_TUNER_TYPE_ATBM2040:
            *lockTimeMs = 5;
            break;
        default:
            *lockTimeMs = 20;
            break;
    }
    return 0;
}

S32 VyrHalTuner::getSignalInfo(VYR_MW_TUNER_ATV_SIGNALINFO_S* info) {
    ALOGI("function: %s ,line %d ", __func__, __LINE__);
    if (info == nullptr) {
        ALOGE("%s null pointer.\n", __func__);
        return -1;
    }
    atv_status_t st{};
    if (AM_FEND_GetAtvStatus(0, &st) != 0) {
        ALOGE("%s, get atv status failed!!!\n", __func__);
        return -1;
    }
    info->bVifLock = st.atv_lock != 0 ? VYR_TRUE : VYR_FALSE;
    info->bAfcWin = (st.afc >= -1000000 && st.afc <= 1000000) ? VYR_TRUE : VYR_FALSE;
    info->bCarrDet = VYR_FALSE;
    info->s32AfcFreq = st.afc;
    fillStatusLog(__func__, st, frequency);
    return 0;
}

S32 VyrHalTuner::setStep(VYR_MW_TUNER_STEP_E step) {
    switch (step) {
        case VYR_MW_TUNER_STEP_62KHZ5:
            freqStep = 62500;
            break;
        case VYR_MW_TUNER_STEP_31KHZ25:
            freqStep = 31250;
            break;
        default:
            freqStep = 50000;
            break;
    }
    ALOGI("aml rfctrl function: %s ,line %d ", __func__, __LINE__);
    return 0;
}

S32 VyrHalTuner::getBand(U32 kHz, VYR_MW_ATVBAND_E* band) {
    VYRHAL_CHECK_PTR(band);
    if (kHz < 140250) {
        *band = VYR_MW_ATVBAND_VHF_LOW;
    } else if (kHz <= 427250) {
        *band = VYR_MW_ATVBAND_VHF_HIGH;
    } else {
        *band = VYR_MW_ATVBAND_UHF;
    }
    ALOGI("aml rfctrl function: %s ,line %d ", __func__, __LINE__);
    return 0;
}

S32 VyrHalTuner::getBandRange(VYR_MW_ATVBAND_E band, VYR_MW_TUNER_ATV_BANDRANGE_S* range) {
    VYRHAL_CHECK_PTR(range);
    switch (band) {
        case VYR_MW_ATVBAND_VHF_HIGH:
            *range = {140250, 427250};
            break;
        case VYR_MW_ATVBAND_UHF:
            *range = {427250, 867500};
            break;
        case VYR_MW_ATVBAND_ALL:
            *range = {44250, 867500};
            break;
        default:
            *range = {44250, 140250};
            break;
    }
    ALOGI("aml rfctrl function: %s ,line %d ", __func__, __LINE__);
    return 0;
}

S32 VyrHalTuner::setTopAdjustment(U32) {
    ALOGI("aml rfctrl function: %s ,line %d ", __func__, __LINE__);
    return -2;
}

S32 VyrHalTuner::setFineTune(S32 steps) {
    ALOGI("aml rfctrl function: %s ,line %d,step %d!", __func__, __LINE__, steps);
    long long next = static_cast<long long>(frequency) + static_cast<long long>(freqStep) * steps;
    if (steps < 0 && next < kLowestHz) {
        next = kHighestHz;
    } else if (steps > 0 && next > kHighestHz) {
        next = kLowestHz;
    }
    frequency = static_cast<U32>(next);
    am_tune_analog(frequency, status.stConnectPara.enColorSys, status.stConnectPara.enAudioSys);
    return 0;
}

void VyrHalTuner::dmd_fend_callback(long, int, void* param, void* user) {
    auto* event = static_cast<dvb_frontend_event*>(param);
    if (event != nullptr && event->status != 0) {
        ALOGD("%s,status=0x%x,freq=%d\n", __func__, event->status, event->parameters.frequency);
    }
    auto* tuner = static_cast<VyrHalTuner*>(user);
    if (tuner == nullptr) {
        ALOGE("%s,warnning : dmd_fend_callback NULL == pFront\n", __func__);
        return;
    }
    int feStatus = event != nullptr ? event->status : 0;
    std::lock_guard<std::recursive_mutex> hold(tuner->lock);
    if ((feStatus & FE_HAS_LOCK) != 0) {
        tuner->status.enLockStatus = VYR_MW_TUNER_STATUS_LOCKED;
    } else if ((feStatus & FE_TIMEDOUT) != 0) {
        tuner->status.enLockStatus = VYR_MW_TUNER_STATUS_DROPPED;
    }
    tuner->cond.notify_all();
}

U32 VyrHalTuner::aml_enumToStdAndColor(VYR_MW_CLRSYS_E colour, VYR_MW_AUDSYS_E audio) {
    // Columns: BG, I, DK, L, M, anything else.
    static const U32 kPal[] = {0x04000007, 0x04000010, 0x040000E0, 0x04000000, 0x04000100, 0x04000000};
    static const U32 kNtsc[] = {0x04000007, 0x04000010, 0x040000E0, 0, 0x08001000, 0};
    static const U32 kSecam[] = {0x10050000, 0x10000010, 0x10320000, 0x10400000, 0x10001000, 0x10000000};
    static const U32 kAuto[] = {0x04000007, 0x04000010, 0x040000E0, 0, 0x00000100, 0};
    SoundGroup group = soundGroup(audio);
    switch (colour) {
        case VYR_MW_CLRSYS_PAL:
            return kPal[group];
        case VYR_MW_CLRSYS_NTSC:
            return kNtsc[group];
        case VYR_MW_CLRSYS_SECAM:
            return kSecam[group];
        case VYR_MW_CLRSYS_AUTO:
            return kAuto[group];
        default:
            ALOGE("%s, Nonsupport videoStd 0x%u.\n", __func__, static_cast<unsigned>(colour));
            return 0;
    }
}

VYR_MW_AUDSYS_E VyrHalTuner::am_tune_std_to_soundsys(U32 s) {
    if ((s & 0xE0) == 0xE0 || (s & 0x320000) == 0x320000) {
        return VYR_MW_AUDSYS_DK;
    }
    if ((s & 0x10) != 0) {
        return VYR_MW_AUDSYS_I;
    }
    if ((s & 7) == 7 || (s & 0x50000) != 0) {
        return VYR_MW_AUDSYS_BG;
    }
    if ((s & 0x1100) != 0) {
        return VYR_MW_AUDSYS_M;
    }
    if ((s & 0x400000) != 0) {
        return VYR_MW_AUDSYS_L;
    }
    if (s != 0) {
        ALOGD("%s, Nonsupport audmode 0x%u, soundsys 0x%x.\n", __func__, s, s);
    }
    return VYR_MW_AUDSYS_DK;
}

VYR_MW_CLRSYS_E VyrHalTuner::am_tune_std_to_colorsys(U32 s) {
    VYR_MW_CLRSYS_E colour;
    if ((s & kColourPal) != 0) {
        colour = am_tune_std_to_soundsys(s) == VYR_MW_AUDSYS_M ? VYR_MW_CLRSYS_PAL_M : VYR_MW_CLRSYS_PAL;
    } else if ((s & kColourNtsc) != 0) {
        colour = VYR_MW_CLRSYS_NTSC;
    } else if ((s & kColourSecam) != 0) {
        colour = VYR_MW_CLRSYS_SECAM;
    } else if (s != 0) {
        ALOGE("%s, Nonsupport std 0x%u.\n", __func__, s);
        colour = VYR_MW_CLRSYS_PAL;
    } else {
        colour = VYR_MW_CLRSYS_AUTO;
    }
    ALOGD("%s, std 0x%x, colorsys %d.\n", __func__, s, colour);
    return colour;
}

void VyrHalTuner::am_tune_analog(U32 frequencyHz, VYR_MW_CLRSYS_E colour, VYR_MW_AUDSYS_E audio) {
    U32 word = aml_enumToStdAndColor(colour, audio);
    dvb_frontend_parameters para{};
    para.frequency = frequencyHz;
    para.inversion = INVERSION_OFF;
    para.u.analog.audmode = word & 0xFFFFFF;
    para.u.analog.soundsys = 0xFF;
    para.u.analog.std = word;
    para.u.analog.flag = 0;
    para.u.analog.afc_range = 0;
    AM_VLFEND_SetPara(0, &para);
}

void VyrHalTuner::getFeStatus(HI_FW_ATV_CONNECT_MODE_E mode, VYR_MW_ATV_CONNECT_PARA_S* para) {
    dvb_frontend_parameters tuned{};
    if (mode == HI_FW_ATV_CONNECT_MODE_SCAN) {
        AM_FileEcho("/sys/module/aml_fe/parameters/video_mode_manul", "1");
        AM_FEND_GetPara(0, &tuned);
        AM_FileEcho("/sys/module/aml_fe/parameters/video_mode_manul", "0");
    } else {
        AM_FEND_GetPara(0, &tuned);
    }
    if (para == nullptr) {
        return;
    }
    U32 s = static_cast<U32>(tuned.u.analog.std);
    para->u32Freq = frequency / 1000;
    para->enAudioSys = am_tune_std_to_soundsys(s);
    para->enColorSys = am_tune_std_to_colorsys(s);
}

S32 VyrHalTuner::check_sync_status() {
    return 0;
}

VYR_MW_TUNER_STATUS_E VyrHalTuner::lockStatus() {
    std::lock_guard<std::recursive_mutex> hold(lock);
    return status.enLockStatus;
}
