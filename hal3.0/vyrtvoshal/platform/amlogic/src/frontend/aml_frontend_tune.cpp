// The frontend state record, its life cycle and the tuning operation: a host
// request becomes Linux DVB parameters, applied only when they changed.
#include <cstring>

#include "aml_frontend.h"
#include "frontend_log.h"
#include "vyrhost/sleep_seam.h"

AML_DEMOD_DEV::AML_DEMOD_DEV() {
    pthread_condattr_t attr;
    pthread_condattr_init(&attr);
    pthread_condattr_setclock(&attr, CLOCK_MONOTONIC);
    pthread_cond_init(&cond, &attr);
    pthread_condattr_destroy(&attr);
}

AML_DEMOD_DEV aml_demod_local;

namespace {

// Types the tuning operation serves; the DTMB bit alone is not among them.
constexpr U32 kServedTypes = 0x17F;

bool singleDigitalBit(U32 type) {
    switch (type) {
        case FRONTEND_FE_SATELLITE1:
        case FRONTEND_FE_SATELLITE2:
        case FRONTEND_FE_CABLE1:
        case FRONTEND_FE_CABLE2:
        case FRONTEND_FE_TERRESTRIAL1:
        case FRONTEND_FE_TERRESTRIAL2:
        case FRONTEND_FE_DTMB1:
        case FRONTEND_FE_ISDBT1:
            return true;
        default:
            return false;
    }
}

void setProperty(int dev_no, uint32_t cmd, uint32_t value) {
    dtv_property prop{};
    prop.cmd = cmd;
    prop.u.data = value;
    dtv_properties props{1, &prop};
    AM_FEND_SetProp(dev_no, &props);
}

}  // namespace

S32 aml_fe_check_open(const char* op) {
    AML_DEMOD_DEV& d = aml_demod_local;
    if (d.inited == 0) {
        FE_ERR("%s,not open device.\n", op);
        return ERROR_NOT_INITED;
    }
    if (d.bOpenATVFE == 0 && d.bOpenDTVFE == 0) {
        FE_ERR("%s,not open device.\n", op);
        return ERROR_FRONTEND_NOT_OPEN;
    }
    return SUCCESS;
}

int DemodTypeApp2Local(U32 type) {
    if (type & (FRONTEND_FE_DTMB1 | FRONTEND_FE_TERRESTRIAL1 | FRONTEND_FE_TERRESTRIAL2)) {
        return (type & FRONTEND_FE_DTMB1) ? FE_DTMB : FE_OFDM;
    }
    if (type & (FRONTEND_FE_CABLE1 | FRONTEND_FE_CABLE2)) {
        return FE_QAM;
    }
    if (type & (FRONTEND_FE_SATELLITE1 | FRONTEND_FE_SATELLITE2)) {
        return FE_QPSK;
    }
    if (type & FRONTEND_FE_ISDBT1) {
        return FE_ISDBT;
    }
    if (!(type & FRONTEND_FE_ATV1)) {
        return FE_DTMB;
    }
    return FE_ANALOG;
}

fe_bandwidth_t BandWidthApp2Local(FRONTEND_BAND_WIDTH_E bw) {
    switch (bw) {
        case FRONTEND_BANDWIDTH_8_MHZ:
            return BANDWIDTH_8_MHZ;
        case FRONTEND_BANDWIDTH_7_MHZ:
            return BANDWIDTH_7_MHZ;
        case FRONTEND_BANDWIDTH_6_MHZ:
            return BANDWIDTH_6_MHZ;
        default:
            return BANDWIDTH_AUTO;
    }
}

fe_modulation_t QAMApp2Local(FRONTEND_MODULATION_E mod) {
    switch (mod) {
        case FRONTEND_MOD_QAM16:
        case FRONTEND_MOD_QAM32:
        case FRONTEND_MOD_QAM64:
        case FRONTEND_MOD_QAM128:
        case FRONTEND_MOD_QAM256:
            return static_cast<fe_modulation_t>(mod);
        case FRONTEND_MOD_QPSK:
            return QPSK;
        case FRONTEND_MOD_8PSK:
            return PSK_8;
        case FRONTEND_MOD_16APSK:
            return APSK_16;
        case FRONTEND_MOD_32APSK:
            return APSK_32;
        case FRONTEND_MOD_8VSB:
            return VSB_8;
        case FRONTEND_MOD_16VSB:
            return VSB_16;
        default:
            return QAM_AUTO;
    }
}

FRONTEND_MODULATION_E Local2QAMApp(int mod) {
    switch (mod) {
        case QPSK:
            return FRONTEND_MOD_QPSK;
        case QAM_16:
        case QAM_32:
        case QAM_64:
        case QAM_128:
        case QAM_256:
            return static_cast<FRONTEND_MODULATION_E>(mod);
        case VSB_8:
            return FRONTEND_MOD_8VSB;
        case VSB_16:
            return FRONTEND_MOD_16VSB;
        case PSK_8:
            return FRONTEND_MOD_8PSK;
        case APSK_16:
            return FRONTEND_MOD_16APSK;
        case APSK_32:
            return FRONTEND_MOD_32APSK;
        default:
            return FRONTEND_MOD_AUTO;
    }
}

// Library results are not examined: a failed open still counts as open.
void aml_fe_open_dtv() {
    AML_DEMOD_DEV& d = aml_demod_local;
    if (d.bOpenDTVFE == 0) {
        AM_FEND_OpenPara_t para{};
        para.mode = -1;
        AM_FEND_Open(d.dev_no, &para);
        d.bOpenDTVFE = 1;
        FE_DBG("%s,frontend dev open!", __FUNCTION__);
    }
}

void aml_fe_close_dtv() {
    AML_DEMOD_DEV& d = aml_demod_local;
    if (d.bOpenDTVFE) {
        AM_FEND_SetMode(d.dev_no, FE_ANALOG);
        AM_FEND_Close(d.dev_no);
        d.bOpenDTVFE = 0;
        FE_DBG("%s,frontend dev close!", __FUNCTION__);
    }
}

void aml_fe_open_atv() {
    AML_DEMOD_DEV& d = aml_demod_local;
    if (d.bOpenATVFE == 0) {
        AM_VLFEND_OpenPara_t para{};
        para.mode = -1;
        AM_VLFEND_Open(d.dev_no, &para);
        AM_VLFEND_SetMode(d.dev_no, FE_ANALOG);
        FE_DBG("%s,vlfrontend dev open!", __FUNCTION__);
        d.bOpenATVFE = 1;
    }
}

void aml_fe_close_atv() {
    AML_DEMOD_DEV& d = aml_demod_local;
    if (d.bOpenATVFE) {
        AM_VLFEND_SetMode(d.dev_no, -1);
        AM_VLFEND_Close(d.dev_no);
        d.bOpenATVFE = 0;
        FE_DBG("%s,vlfrontend dev close!", __FUNCTION__);
    }
}

namespace {

bool g_subscribed = false;  // guarded by aml_demod_local.lock

void closeFrontends(const char* op) {
    AML_DEMOD_DEV& d = aml_demod_local;
    d.enableCallback = 0;
    FE_DBG("%s, step11", op);
    aml_fe_stop_activity();
    FeLockGuard guard(&d.lock);
    aml_fe_close_dtv();
    FE_DBG("%s, step22", op);
    aml_fe_close_atv();
    FE_DBG("%s, step33", op);
}

}  // namespace

void aml_fe_stop_activity() {
    AML_DEMOD_DEV& d = aml_demod_local;
    // The scan thread holds `lock` while it runs: stop it before taking the lock.
    aml_fe_stop_unicable_scan();
    bool subscribed;
    {
        FeLockGuard guard(&d.lock);
        subscribed = g_subscribed;
        g_subscribed = false;
    }
    if (subscribed) {
        AM_EVT_Unsubscribe(0, AM_FEND_EVT_STATUS_CHANGED, aml_fe_lock_event_handler, nullptr);
    }
    aml_fe_stop_monitor();
}

S32 aml_frontend_init(FRONTEND_DEVICE_S*, const FRONTEND_INIT_PARAMS_S*) {
    AML_DEMOD_DEV& d = aml_demod_local;
    FeLockGuard guard(&d.lock);
    std::memset(&d.openParam, 0, sizeof d.openParam);
    std::memset(&d.scan_info, 0, sizeof d.scan_info);
    std::memset(&d.tmcc, 0, sizeof d.tmcc);
    d.demo_lock = 2;
    d.inited = 1;
    d.bOpenATVFE = 0;
    d.bOpenDTVFE = 0;
    FE_DBG("function: %s ,line %d", __FUNCTION__, __LINE__);
    return SUCCESS;
}

S32 aml_frontend_open(FRONTEND_DEVICE_S*, HANDLE* phFrontend, const FRONTEND_OPEN_PARAMS_S* pstOpenParams) {
    AML_DEMOD_DEV& d = aml_demod_local;
    if (pstOpenParams == nullptr) {
        FE_ERR("%s,null pointer.\n", __FUNCTION__);
        return ERROR_NULL_PTR;
    }
    bool subscribe = false;
    {
        FeLockGuard guard(&d.lock);
        d.openParam = *pstOpenParams;
        FE_DBG("%s ,Index %d, FE_TYPE=%d", __FUNCTION__, pstOpenParams->u32FrontendIndex,
               pstOpenParams->enFeType);
        if (pstOpenParams->enFeType == FRONTEND_FE_ATV1) {
            aml_fe_open_atv();
        } else {
            aml_fe_open_dtv();
        }
        d.fr_fe_type = pstOpenParams->enFeType;
        if (phFrontend != nullptr) {
            *phFrontend = static_cast<HANDLE>(d.dev_no);
        }
        std::memset(&d.para_bak, 0, sizeof d.para_bak);
        {
            FeLockGuard cbGuard(&d.callBackLock);
            std::memset(d.cb, 0, sizeof d.cb);
        }
        // A second open must not subscribe the handler twice.
        subscribe = !g_subscribed;
        g_subscribed = true;
        // Checked and started under `lock`: two opens never start two monitors.
        if (d.running != 1 && aml_fe_start_monitor() != 0) {
            FE_ERR("thread create failed in %s!\n", __FUNCTION__);
        }
    }
    if (subscribe) {
        AM_EVT_Subscribe(0, AM_FEND_EVT_STATUS_CHANGED, aml_fe_lock_event_handler, nullptr);
    }
    d.enableCallback = 1;
    return SUCCESS;
}

S32 aml_frontend_close(FRONTEND_DEVICE_S*, HANDLE) {
    closeFrontends(__FUNCTION__);
    return SUCCESS;
}

S32 aml_frontend_term(FRONTEND_DEVICE_S*, const FRONTEND_TERM_PARAMS_S*) {
    AML_DEMOD_DEV& d = aml_demod_local;
    bool inited;
    {
        FeLockGuard guard(&d.lock);
        inited = d.inited != 0;
    }
    if (inited) {
        closeFrontends(__FUNCTION__);
        FeLockGuard guard(&d.lock);
        d.inited = 0;
    }
    FE_DBG("exit: %s", __FUNCTION__);
    return SUCCESS;
}

S32 aml_frontend_get_handle(FRONTEND_DEVICE_S*, U32 u32FrontendIndex, HANDLE* phFrontend) {
    AML_DEMOD_DEV& d = aml_demod_local;
    FE_DBG("enter: %s ,index %d", __FUNCTION__, u32FrontendIndex);
    if (d.openParam.u32FrontendIndex != u32FrontendIndex) {
        return SUCCESS;
    }
    if (phFrontend != nullptr) {
        *phFrontend = static_cast<HANDLE>(d.dev_no);
    }
    FE_DBG("FE_TYPE=%d", d.fr_fe_type);
    return SUCCESS;
}

S32 aml_frontend_switch_work_mode(FRONTEND_DEVICE_S*, HANDLE, FRONTEND_FE_TYPE_E enFeType,
                                  FRONTEND_SAT_SWITCH_CTRL_E) {
    AML_DEMOD_DEV& d = aml_demod_local;
    FeLockGuard guard(&d.lock);
    FE_DBG("enter: %s ,workMode= %d", __FUNCTION__, enFeType);
    if (enFeType == FRONTEND_FE_AV) {
        aml_fe_close_dtv();
        aml_fe_close_atv();
    } else if (enFeType == FRONTEND_FE_ATV1) {
        aml_fe_close_dtv();
        aml_fe_open_atv();
    } else if (singleDigitalBit(enFeType)) {
        aml_fe_close_atv();
        aml_fe_open_dtv();
    } else {
        FE_DBG("not support workMode[%d]", enFeType);
    }
    std::memset(&d.para_bak, 0, sizeof d.para_bak);  // the next request re-tunes
    FE_DBG("exit: %s ,workMode now= %d,old= %d", __FUNCTION__, enFeType, d.fr_fe_type);
    d.fr_fe_type = enFeType;
    return SUCCESS;
}

S32 aml_frontend_lock(FRONTEND_DEVICE_S*, HANDLE) {
    AML_DEMOD_DEV& d = aml_demod_local;
    FeOpenGuard open(__FUNCTION__);
    if (!open.ok()) {
        return open.result();
    }
    FE_DBG("enter: %s", __FUNCTION__);
    fe_status_t status = static_cast<fe_status_t>(0);
    AM_FEND_SetMode(d.dev_no, d.demod_type);
    AM_FEND_Lock(d.dev_no, &d.para, &status);
    FE_DBG("exit: %s", __FUNCTION__);
    return SUCCESS;
}

namespace {

// Fills `para` for an analogue request and tells whether it changed.
int analogueRequest(const FRONTEND_ATV_SCAN_INFO_S& atv) {
    AML_DEMOD_DEV& d = aml_demod_local;
    U32 stdWord = aml_fe_atv_std(atv.enColorSys, atv.enAudioSys);
    d.para.frequency = 1000 * atv.u32Freq;
    d.para.u.analog.soundsys = 0xFF;
    if (atv.enConnectWorkMode == FRONTEND_CONNECT_WORK_MODE_CHAN_SCAN) {
        d.para.u.analog.audmode = 0;
        d.para.u.analog.std = 0;
        d.para.u.analog.flag |= 1;
    } else {
        d.para.u.analog.audmode = stdWord & 0xFFFFFF;
        d.para.u.analog.std = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(stdWord)));
        d.para.u.analog.flag &= ~1U;
    }
    d.para.u.analog.afc_range = 0;
    FRONTEND_ATV_CONNECT_WORK_MODE_E previous = d.scan_info.unScanInfo.stAtvInfo.enConnectWorkMode;
    if (previous == FRONTEND_CONNECT_WORK_MODE_CHAN_SCAN && atv.enConnectWorkMode != previous) {
        FE_DBG("%s before atv scan,need reset demod!", __FUNCTION__);
        AM_VLFEND_SetMode(d.dev_no, -1);
        AM_VLFEND_SetMode(d.dev_no, FE_ANALOG);
    }
    int changed = d.para_bak.frequency != d.para.frequency || previous != atv.enConnectWorkMode ||
                  d.para_bak.u.analog.std != d.para.u.analog.std;
    d.scan_info.unScanInfo.stAtvInfo = atv;
    FE_DBG("%s atv un32_frequency =%d video std=%d audio std=%d ", __FUNCTION__, atv.u32Freq, atv.enColorSys,
           atv.enAudioSys);
    return changed;
}

}  // namespace

S32 aml_frontend_start_scan(FRONTEND_DEVICE_S*, HANDLE, const FRONTEND_SCAN_INFO_S* pstScanParams, U8 bSynch,
                            U32 u32TimeOut) {
    AML_DEMOD_DEV& d = aml_demod_local;
    if (pstScanParams == nullptr) {
        FE_DBG("[%s][%d] pstScanParams is NULL", __FUNCTION__, __LINE__);
        return ERROR_NULL_PTR;
    }
    const U32 type = pstScanParams->enFrontendType;
    if (type == FRONTEND_FE_AV) {
        return FAILURE;
    }
    if ((type & kServedTypes) == 0) {
        FE_DBG("not support : %s frontendType = %d", __FUNCTION__, type);
        return FAILURE;
    }
    // A new unicable scan replaces a running one; that one holds `lock`.
    // Requests are serialised from here, so no other can start a scan
    // between this stop and the new scan's start.
    std::unique_lock<std::mutex> request = aml_fe_request_lock();
    const bool unicable = aml_fe_is_unicable_scan(pstScanParams);
    if (unicable) {
        aml_fe_stop_unicable_scan();
    }
    FeOpenGuard open(__FUNCTION__);
    if (!open.ok()) {
        return open.result();
    }
    FE_DBG("enter: %s bSynch=%d timeOut %d", __FUNCTION__, bSynch, u32TimeOut);
    std::memset(&d.para, 0, sizeof d.para);
    const int mode = DemodTypeApp2Local(type);
    d.demod_type = mode;
    int changed = 0;
    S32 result = SUCCESS;
    const FRONTEND_SIGNAL_SCAN_INFO_U& in = pstScanParams->unScanInfo;

    switch (mode) {
        case FE_DTMB:
            d.scan_info.unScanInfo.stDtmbInfo = in.stDtmbInfo;
            d.para.frequency = 1000 * in.stDtmbInfo.u32Freq;
            d.para.u.ofdm.bandwidth = BandWidthApp2Local(in.stDtmbInfo.enBandWidth);
            FE_DBG("%s, DTMB frequency %d", __FUNCTION__, d.para.frequency);
            changed = d.para_bak.frequency != d.para.frequency;
            break;
        case FE_QAM:
            d.scan_info.unScanInfo.stCabInfo = in.stCabInfo;
            d.para.frequency = 1000 * in.stCabInfo.u32Freq;
            d.para.u.qam.symbol_rate = in.stCabInfo.u32Sym;
            d.para.u.qam.modulation = QAMApp2Local(in.stCabInfo.enModulation);
            FE_DBG("%s, DVB_C frequency %d,fe_mod: %d,symbol_rate: %d", __FUNCTION__, d.para.frequency,
                   d.para.u.qam.modulation, d.para.u.qam.symbol_rate);
            changed = d.para_bak.frequency != d.para.frequency ||
                      d.para_bak.u.qam.symbol_rate != d.para.u.qam.symbol_rate ||
                      d.para_bak.u.qam.modulation != d.para.u.qam.modulation;
            break;
        case FE_OFDM:
            d.para.frequency = 1000 * in.stTerInfo.u32Freq;
            d.para.u.ofdm.bandwidth = BandWidthApp2Local(in.stTerInfo.enBandWidth);
            d.para.u.ofdm.constellation = QAMApp2Local(in.stTerInfo.enModulation);
            FE_DBG("%s, DVBT type[0x%x] freq %d,Band: %d,Modulation: %d,plp: %d", __FUNCTION__, type,
                   d.para.frequency, d.para.u.ofdm.bandwidth, d.para.u.ofdm.constellation,
                   in.stTerInfo.u8ChannelIndex);
            changed = d.para_bak.frequency != d.para.frequency ||
                      d.para_bak.u.ofdm.bandwidth != d.para.u.ofdm.bandwidth ||
                      d.para_bak.u.ofdm.constellation != d.para.u.ofdm.constellation ||
                      static_cast<U32>(d.scan_info.enFrontendType) != type ||
                      d.scan_info.unScanInfo.stTerInfo.u8ChannelIndex != in.stTerInfo.u8ChannelIndex;
            d.scan_info.unScanInfo.stTerInfo = in.stTerInfo;
            break;
        case FE_QPSK:
            result = aml_fe_sat_request(&in.stSatInfo, unicable, &changed);
            break;
        case FE_ISDBT:
            d.para.frequency = 1000 * in.stTerInfo.u32Freq;
            d.para.u.ofdm.bandwidth = BandWidthApp2Local(in.stTerInfo.enBandWidth);
            d.para.u.ofdm.code_rate_HP = FEC_AUTO;
            d.para.u.ofdm.code_rate_LP = FEC_AUTO;
            d.para.u.ofdm.constellation = QAM_AUTO;
            d.para.u.ofdm.transmission_mode = TRANSMISSION_MODE_AUTO;
            d.para.u.ofdm.guard_interval = GUARD_INTERVAL_AUTO;
            d.para.u.ofdm.hierarchy_information = HIERARCHY_AUTO;
            FE_DBG("%s, ISDBT type[0x%x] freq %d,Band: %d", __FUNCTION__, type, d.para.frequency,
                   d.para.u.ofdm.bandwidth);
            changed = d.para_bak.frequency != d.para.frequency ||
                      d.para_bak.u.ofdm.bandwidth != d.para.u.ofdm.bandwidth ||
                      static_cast<U32>(d.scan_info.enFrontendType) != type;
            d.scan_info.unScanInfo.stTerInfo = in.stTerInfo;
            break;
        default:  // FE_ANALOG
            changed = analogueRequest(in.stAtvInfo);
            break;
    }
    d.scan_info.enFrontendType = static_cast<FRONTEND_FE_TYPE_E>(type);
    d.para_frequency = d.para.frequency;

    if (changed && result != ERROR_NOT_SUPPORTED) {
        d.sync_flag = 1;
        d.demo_lock = 2;
        if (mode == FE_ANALOG) {
            AM_VLFEND_SetPara(d.dev_no, &d.para);
        } else {
            if (type == FRONTEND_FE_TERRESTRIAL2) {
                setProperty(d.dev_no, DTV_DELIVERY_SYSTEM, SYS_DVBT2);
            } else {
                AM_FEND_SetMode(d.dev_no, mode);
            }
            if (type == FRONTEND_FE_TERRESTRIAL2) {
                AM_FEND_SetSubSystem(d.dev_no, 1);
                setProperty(d.dev_no, DTV_DVBT2_PLP_ID, in.stTerInfo.u8ChannelIndex);
            } else if (type == FRONTEND_FE_TERRESTRIAL1) {
                AM_FEND_SetSubSystem(d.dev_no, 0);
            }
            fe_status_t status = static_cast<fe_status_t>(0);
            if (bSynch) {
                AM_FEND_Lock(d.dev_no, &d.para, &status);
            } else {
                AM_FEND_SetPara(d.dev_no, &d.para);
            }
        }
        d.sync_flag = 2;
        if (mode == FE_OFDM) {
            vyrhost::sleepMs(200);
        }
    }
    d.para_bak = d.para;
    FE_DBG("exit: %s ,needSetFE %d", __FUNCTION__, changed);
    return result;
}
