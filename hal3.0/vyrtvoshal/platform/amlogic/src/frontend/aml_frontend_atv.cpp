// Analogue reception: the V4L2 standard word for tuning, detected colour and
// sound systems, lock status, band and the sound (SIF) output modes.
#include <cstring>

#include "aml_frontend.h"
#include "frontend_log.h"

namespace {

constexpr U32 kFlagPal = 0x04000000;
constexpr U32 kFlagNtsc = 0x08000000;
constexpr U32 kFlagSecam = 0x10000000;
constexpr int kAfcWindow = 1000000;

FRONTEND_ATV_AUDSYS g_detectedAudio = FRONTEND_ATV_AUDSYS_DK;    // guarded by lock
FRONTEND_ATV_CLRSYS g_detectedColour = FRONTEND_ATV_CLRSYS_PAL;  // guarded by lock

enum AudioGroup { kBG, kI, kDK, kL, kM, kOther };

AudioGroup groupOf(FRONTEND_ATV_AUDSYS a) {
    switch (a) {
        case FRONTEND_ATV_AUDSYS_BG:
        case FRONTEND_ATV_AUDSYS_BG_A2:
        case FRONTEND_ATV_AUDSYS_BG_NICAM:
            return kBG;
        case FRONTEND_ATV_AUDSYS_I:
            return kI;
        case FRONTEND_ATV_AUDSYS_DK:
        case FRONTEND_ATV_AUDSYS_DK1_A2:
        case FRONTEND_ATV_AUDSYS_DK2_A2:
        case FRONTEND_ATV_AUDSYS_DK3_A2:
        case FRONTEND_ATV_AUDSYS_DK_NICAM:
            return kDK;
        case FRONTEND_ATV_AUDSYS_L:
            return kL;
        case FRONTEND_ATV_AUDSYS_M:
        case FRONTEND_ATV_AUDSYS_M_BTSC:
        case FRONTEND_ATV_AUDSYS_M_A2:
        case FRONTEND_ATV_AUDSYS_M_EIA_J:
            return kM;
        default:
            return kOther;
    }
}

// Standard words by colour row and audio group (BG, I, DK, L, M, other).
const U32 kPalRow[] = {0x04000007, 0x04000010, 0x040000E0, 0x04000000, 0x04000100, 0x04000000};
const U32 kSecamRow[] = {0x10050000, 0x10000010, 0x10320000, 0x10400000, 0x10001000, 0x10000000};
const U32 kNtscRow[] = {0x04000007, 0x04000010, 0x040000E0, 0, 0x08001000, 0};
const U32 kAutoRow[] = {0x04000007, 0x04000010, 0x040000E0, 0, 0x00000100, 0};

bool afcInWindow(int afc) {
    return afc >= -kAfcWindow && afc <= kAfcWindow;
}

FRONTEND_ATV_AUDSYS audioFromAudmode(uint32_t a) {
    if ((a & 0xE0) == 0xE0 || (a & 0x320000) == 0x320000) return FRONTEND_ATV_AUDSYS_DK;
    if (a & 0x10) return FRONTEND_ATV_AUDSYS_I;
    if ((a & 7) == 7 || (a & 0x10000) || (a & 0x40000)) return FRONTEND_ATV_AUDSYS_BG;
    if ((a & 0x100) || (a & 0x1000)) return FRONTEND_ATV_AUDSYS_M;
    if (a & 0x400000) return FRONTEND_ATV_AUDSYS_L;
    return FRONTEND_ATV_AUDSYS_DK;
}

FRONTEND_ATV_CLRSYS colourFromStd(uint64_t stdSet) {
    U32 s = static_cast<U32>(stdSet);
    if (s & kFlagPal) {
        U32 bits = s & 0xFFFFFF;
        return bits == 0x100 || bits == 0x1000 ? FRONTEND_ATV_CLRSYS_PAL_M : FRONTEND_ATV_CLRSYS_PAL;
    }
    if (s & kFlagNtsc) return FRONTEND_ATV_CLRSYS_NTSC;
    if (s & kFlagSecam) return FRONTEND_ATV_CLRSYS_SECAM;
    return FRONTEND_ATV_CLRSYS_AUTO;
}

// Called with `lock` held.
void detectSystems() {
    AML_DEMOD_DEV& d = aml_demod_local;
    FE_DBG("enter %s[%d]", __FUNCTION__, __LINE__);
    if (d.scan_info.unScanInfo.stAtvInfo.enConnectWorkMode == FRONTEND_CONNECT_WORK_MODE_CHAN_SCAN) {
        AM_VLFEND_DetectStandard(0);
    }
    dvb_frontend_parameters p;
    std::memset(&p, 0, sizeof p);
    AM_VLFEND_GetPara(0, &p);
    FE_DBG("%s,audmode[0x%x], std[0x%llx].", __FUNCTION__, p.u.analog.audmode,
           static_cast<unsigned long long>(p.u.analog.std));
    g_detectedAudio = audioFromAudmode(p.u.analog.audmode);
    g_detectedColour = colourFromStd(p.u.analog.std);
    FE_DBG("exit %s, enColorSys %d, enAudioSys %d,WorkMode[%d].", __FUNCTION__, g_detectedColour,
           g_detectedAudio, d.scan_info.unScanInfo.stAtvInfo.enConnectWorkMode);
}

struct SoundWord {
    int code;    // the SoC's audio standard
    int input;   // what the broadcast carries, 0 to 3
    int output;  // the output code
};

SoundWord readSoundWord() {
    int word = 0;
    AM_VLFEND_GetSoundSystem(0, &word);
    SoundWord w;
    w.code = (word >> 16) & 0xFF;
    w.input = (word >> 8) & 0xFF;
    w.output = word & 0xFF;
    return w;
}

bool isA2(int code) {
    return code >= 2 && code <= 6;
}

bool isNicam(int code) {
    return code >= 7 && code <= 10;
}

int outputCode(FRONTEND_ATV_SIF_OUTMODE mode) {
    switch (mode) {
        case FRONTEND_ATV_SIF_OUTMODE_STEREO:
        case FRONTEND_ATV_SIF_OUTMODE_BTSC_STEREO:
        case FRONTEND_ATV_SIF_OUTMODE_NICAM_MONO:
            return 1;
        case FRONTEND_ATV_SIF_OUTMODE_DUAL_A:
        case FRONTEND_ATV_SIF_OUTMODE_BTSC_SAP:
        case FRONTEND_ATV_SIF_OUTMODE_NICAM_STEREO:
            return 2;
        case FRONTEND_ATV_SIF_OUTMODE_DUAL_B:
        case FRONTEND_ATV_SIF_OUTMODE_NICAM_DUAL_A:
            return 3;
        case FRONTEND_ATV_SIF_OUTMODE_DUAL_AB:
        case FRONTEND_ATV_SIF_OUTMODE_NICAM_DUAL_B:
            return 4;
        case FRONTEND_ATV_SIF_OUTMODE_NICAM_DUAL_AB:
            return 5;
        default:
            return 0;
    }
}

FRONTEND_ATV_SIF_OUTMODE modeFromWord(const SoundWord& w) {
    const int i = w.input;
    const int o = w.output;
    if (w.code == 0) {
        if (i == 0) return FRONTEND_ATV_SIF_OUTMODE_BTSC_MONO;
        if (i == 1) return o ? FRONTEND_ATV_SIF_OUTMODE_BTSC_STEREO : FRONTEND_ATV_SIF_OUTMODE_BTSC_MONO;
        if (i == 2) return o ? FRONTEND_ATV_SIF_OUTMODE_BTSC_SAP : FRONTEND_ATV_SIF_OUTMODE_BTSC_MONO;
        return o == 0   ? FRONTEND_ATV_SIF_OUTMODE_BTSC_MONO
               : o == 1 ? FRONTEND_ATV_SIF_OUTMODE_BTSC_STEREO
                        : FRONTEND_ATV_SIF_OUTMODE_BTSC_SAP;
    }
    if (isA2(w.code)) {
        if (i == 0) return FRONTEND_ATV_SIF_OUTMODE_MONO;
        if (i == 1) return o ? FRONTEND_ATV_SIF_OUTMODE_STEREO : FRONTEND_ATV_SIF_OUTMODE_MONO;
        return o == 2   ? FRONTEND_ATV_SIF_OUTMODE_DUAL_A
               : o == 3 ? FRONTEND_ATV_SIF_OUTMODE_DUAL_B
                        : FRONTEND_ATV_SIF_OUTMODE_DUAL_AB;
    }
    if (isNicam(w.code)) {
        if (i == 0) return FRONTEND_ATV_SIF_OUTMODE_NICAM_FORCED_MONO;
        if (i == 1)
            return o ? FRONTEND_ATV_SIF_OUTMODE_NICAM_STEREO : FRONTEND_ATV_SIF_OUTMODE_NICAM_FORCED_MONO;
        if (i == 2) {
            return o == 0   ? FRONTEND_ATV_SIF_OUTMODE_NICAM_FORCED_MONO
                   : o == 3 ? FRONTEND_ATV_SIF_OUTMODE_NICAM_DUAL_A
                   : o == 4 ? FRONTEND_ATV_SIF_OUTMODE_NICAM_DUAL_B
                            : FRONTEND_ATV_SIF_OUTMODE_NICAM_DUAL_AB;
        }
        return o ? FRONTEND_ATV_SIF_OUTMODE_NICAM_MONO : FRONTEND_ATV_SIF_OUTMODE_NICAM_FORCED_MONO;
    }
    return FRONTEND_ATV_SIF_OUTMODE_NICAM_FORCED_MONO;
}

int modeList(const SoundWord& w, FRONTEND_ATV_SIF_OUTMODE* list) {
    const int i = w.input > 3 ? 3 : w.input;
    int n = 0;
    auto add = [&](FRONTEND_ATV_SIF_OUTMODE m) { list[n++] = m; };
    if (w.code == 0) {
        add(FRONTEND_ATV_SIF_OUTMODE_BTSC_MONO);
        if (i == 1 || i == 3) add(FRONTEND_ATV_SIF_OUTMODE_BTSC_STEREO);
        if (i == 2 || i == 3) add(FRONTEND_ATV_SIF_OUTMODE_BTSC_SAP);
    } else if (isA2(w.code)) {
        if (i >= 2) {
            add(FRONTEND_ATV_SIF_OUTMODE_DUAL_A);
            add(FRONTEND_ATV_SIF_OUTMODE_DUAL_B);
            add(FRONTEND_ATV_SIF_OUTMODE_DUAL_AB);
        } else {
            add(FRONTEND_ATV_SIF_OUTMODE_MONO);
            if (i == 1) add(FRONTEND_ATV_SIF_OUTMODE_STEREO);
        }
    } else if (isNicam(w.code)) {
        add(FRONTEND_ATV_SIF_OUTMODE_NICAM_FORCED_MONO);
        if (i == 1) add(FRONTEND_ATV_SIF_OUTMODE_NICAM_STEREO);
        if (i == 2) {
            add(FRONTEND_ATV_SIF_OUTMODE_NICAM_DUAL_A);
            add(FRONTEND_ATV_SIF_OUTMODE_NICAM_DUAL_B);
            add(FRONTEND_ATV_SIF_OUTMODE_NICAM_DUAL_AB);
        }
        if (i == 3) add(FRONTEND_ATV_SIF_OUTMODE_NICAM_MONO);
    } else {
        add(FRONTEND_ATV_SIF_OUTMODE_NICAM_FORCED_MONO);
    }
    return n;
}

}  // namespace

U32 aml_fe_atv_std(FRONTEND_ATV_CLRSYS colour, FRONTEND_ATV_AUDSYS audio) {
    const U32* row;
    switch (colour) {
        case FRONTEND_ATV_CLRSYS_PAL:
        case FRONTEND_ATV_CLRSYS_PAL_M:
        case FRONTEND_ATV_CLRSYS_PAL_N:
            row = kPalRow;
            break;
        case FRONTEND_ATV_CLRSYS_SECAM:
            row = kSecamRow;
            break;
        case FRONTEND_ATV_CLRSYS_NTSC:
            row = kNtscRow;
            break;
        case FRONTEND_ATV_CLRSYS_AUTO:
            row = kAutoRow;
            break;
        default:
            FE_ERR("%s, Nonsupport videoStd 0x%u.\n", __FUNCTION__, colour);
            return 0;
    }
    return row[groupOf(audio)];
}

S32 aml_frontend_atv_get_lock_status(FRONTEND_DEVICE_S*, HANDLE, FRONTEND_ATV_LOCK_STATUS_E* penLockStatus) {
    AML_DEMOD_DEV& d = aml_demod_local;
    if (penLockStatus == nullptr) {
        FE_ERR("%s null pointer.\n", __FUNCTION__);
        return ERROR_NULL_PTR;
    }
    FeOpenGuard open(__FUNCTION__);
    if (!open.ok()) {
        return open.result();
    }
    std::memset(&d.atv_status, 0, sizeof d.atv_status);
    if (AM_VLFEND_GetAtvStatus(d.dev_no, &d.atv_status) != 0) {
        FE_ERR("get atv status failed!!!\n");
        return FAILURE;
    }
    *penLockStatus =
        d.atv_status.atv_lock != 0 && afcInWindow(d.atv_status.afc) ? FRONTEND_ATV_LOCK : FRONTEND_ATV_UNLOCK;
    return SUCCESS;
}

S32 aml_frontend_get_atvsignalinfo(FRONTEND_DEVICE_S*, HANDLE, FRONTEND_ATV_SIGNALINFO_S* pstSignalInfo) {
    AML_DEMOD_DEV& d = aml_demod_local;
    if (pstSignalInfo == nullptr) {
        FE_ERR("%s null pointer.\n", __FUNCTION__);
        return ERROR_NULL_PTR;
    }
    FeOpenGuard open(__FUNCTION__);
    if (!open.ok()) {
        return open.result();
    }
    pstSignalInfo->bVifLock = d.atv_status.atv_lock != 0;
    pstSignalInfo->bAfcWin = afcInWindow(d.atv_status.afc);
    pstSignalInfo->bCarrDet = 0;
    pstSignalInfo->s32AfcFreq = d.atv_status.afc;
    return SUCCESS;
}

S32 aml_frontend_atv_get_band(FRONTEND_DEVICE_S*, HANDLE, U32 u32Freq, FRONTEND_ATV_BAND* penAtvBand) {
    if (penAtvBand == nullptr) {
        FE_DBG("[%s][%d] penAtvBand is NULL", __FUNCTION__, __LINE__);
        return ERROR_NULL_PTR;
    }
    *penAtvBand = u32Freq <= 140249   ? FRONTEND_ATV_BAND_VHF_LOW
                  : u32Freq <= 427250 ? FRONTEND_ATV_BAND_VHF_HIGH
                                      : FRONTEND_ATV_BAND_UHF;
    FE_DBG("exit: %s ,line %d", __FUNCTION__, __LINE__);
    return SUCCESS;
}

S32 aml_frontend_atv_set_step(FRONTEND_DEVICE_S*, HANDLE, FRONTEND_TUNER_STEP enStep) {
    FE_DBG("exit: %s ,step= %d", __FUNCTION__, enStep);
    return SUCCESS;
}

S32 aml_frontend_atv_set_topAdjustment(FRONTEND_DEVICE_S*, HANDLE, U32 u32Top) {
    FE_DBG("exit: %s ,top %d", __FUNCTION__, u32Top);
    return SUCCESS;
}

S32 aml_frontend_atv_get_lock_times(FRONTEND_DEVICE_S*, HANDLE, S32* ps32LockTimeMs) {
    if (ps32LockTimeMs == nullptr) {
        FE_DBG("[%s][%d] ps32LockTimeMs is NULL", __FUNCTION__, __LINE__);
        return ERROR_NULL_PTR;
    }
    *ps32LockTimeMs = 1;
    FE_DBG("exit: %s ,LockTimeMs= %d", __FUNCTION__, *ps32LockTimeMs);
    return SUCCESS;
}

S32 aml_frontend_atv_fineTune(FRONTEND_DEVICE_S*, HANDLE, S32) {
    FE_DBG("exit: %s ,line %d", __FUNCTION__, __LINE__);
    return ERROR_NOT_SUPPORTED;
}

S32 aml_frontend_atv_get_color_system(FRONTEND_DEVICE_S*, HANDLE, FRONTEND_ATV_CLRSYS* penColorSys) {
    FE_DBG("enter %s", __FUNCTION__);
    FeOpenGuard open(__FUNCTION__);
    if (!open.ok()) {
        return open.result();
    }
    if (penColorSys != nullptr) {
        *penColorSys = g_detectedColour;
    }
    FE_DBG("exit %s, enColorSys %d.", __FUNCTION__, g_detectedColour);
    return SUCCESS;
}

S32 aml_frontend_atv_set_color_system(FRONTEND_DEVICE_S*, HANDLE, FRONTEND_ATV_CLRSYS enColorSys) {
    FE_DBG("exit: %s ,pColorSys %d", __FUNCTION__, enColorSys);
    return SUCCESS;
}

S32 aml_frontend_atv_get_sound_system(FRONTEND_DEVICE_S*, HANDLE, FRONTEND_ATV_AUDSYS* penAudioSys) {
    FE_DBG("enter %s", __FUNCTION__);
    FeOpenGuard open(__FUNCTION__);
    if (!open.ok()) {
        return open.result();
    }
    detectSystems();
    if (penAudioSys != nullptr) {
        *penAudioSys = g_detectedAudio;
    }
    FE_DBG("exit %s,enAudioSys %d.", __FUNCTION__, g_detectedAudio);
    return SUCCESS;
}

S32 aml_frontend_atv_set_sound_system(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend,
                                      FRONTEND_ATV_AUDSYS enAudioSys) {
    AML_DEMOD_DEV& d = aml_demod_local;
    FRONTEND_SCAN_INFO_S request;
    std::memset(&request, 0, sizeof request);
    {
        FeLockGuard guard(&d.lock);
        if ((d.fr_fe_type & FRONTEND_FE_ATV1) == 0) {
            return SUCCESS;
        }
        request.unScanInfo.stAtvInfo = d.scan_info.unScanInfo.stAtvInfo;
    }
    request.enFrontendType = FRONTEND_FE_ATV1;
    request.unScanInfo.stAtvInfo.enAudioSys = enAudioSys;
    aml_frontend_start_scan(pstDev, hFrontend, &request, 0, 0);
    FE_DBG("%s,set AudioSys %d in aml_frontend_start_scan.", __FUNCTION__, enAudioSys);
    return SUCCESS;
}

S32 aml_frontend_atv_get_sif_out_mode_list(FRONTEND_DEVICE_S*, HANDLE, FRONTEND_ATV_SIF_OUTMODE* pSifOutMode,
                                           int* length) {
    if (pSifOutMode == nullptr) {
        FE_DBG("[%s][%d] pSifOutMode is NULL", __FUNCTION__, __LINE__);
        return ERROR_NULL_PTR;
    }
    if (length == nullptr) {
        FE_DBG("[%s][%d] length is NULL", __FUNCTION__, __LINE__);
        return ERROR_NULL_PTR;
    }
    FeOpenGuard open(__FUNCTION__);
    if (!open.ok()) {
        return open.result();
    }
    SoundWord w = readSoundWord();
    *length = modeList(w, pSifOutMode);
    FE_DBG("%s, aud_sys=0x%x, input_mode=0x%x, length=%d.", __FUNCTION__, w.code, w.input, *length);
    return SUCCESS;
}

S32 aml_frontend_atv_set_sif_out_mode(FRONTEND_DEVICE_S*, HANDLE, FRONTEND_ATV_SIF_OUTMODE enSifOutMode) {
    FE_DBG("%s, pSifOutMode=%d", __FUNCTION__, enSifOutMode);
    FeOpenGuard open(__FUNCTION__);
    if (!open.ok()) {
        return open.result();
    }
    int word = 0;
    AM_VLFEND_GetSoundSystem(0, &word);
    word = (word & ~0xFF) | outputCode(enSifOutMode);
    AM_VLFEND_SetSoundOutputMode(0, word);
    return SUCCESS;
}

S32 aml_frontend_atv_get_sif_out_mode(FRONTEND_DEVICE_S*, HANDLE, FRONTEND_ATV_SIF_OUTMODE* pSifOutMode) {
    if (pSifOutMode == nullptr) {
        FE_DBG("[%s][%d] pSifOutMode is NULL", __FUNCTION__, __LINE__);
        return ERROR_NULL_PTR;
    }
    FeOpenGuard open(__FUNCTION__);
    if (!open.ok()) {
        return open.result();
    }
    SoundWord w = readSoundWord();
    *pSifOutMode = modeFromWord(w);
    FE_DBG("%s, aud_sys=0x%x, input_mode=0x%x, output_mode=%d[%d].", __FUNCTION__, w.code, w.input, w.output,
           *pSifOutMode);
    return SUCCESS;
}
