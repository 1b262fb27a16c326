// The host's callbacks: registration, the SoC library's lock events and the
// monitor thread that reports ISDB-T TMCC changes.
#include <cstring>

#include "aml_frontend.h"
#include "frontend_log.h"

namespace {

// Accepted lock events; every second one feeds the unicable scan.
std::atomic<int> g_unicableEvents{0};

bool tmccEqual(const FRONTEND_ISDBT_TMCC_INFO_S& a, const FRONTEND_ISDBT_TMCC_INFO_S& b) {
    return a.u8IsdbtSystemId == b.u8IsdbtSystemId && a.u8EmergencyFlag == b.u8EmergencyFlag &&
           a.u8PartialFlag == b.u8PartialFlag;
}

// Slot `i` may be called for `type`; called with callBackLock held.
bool eligible(const aml_fe_cbf_t& slot, FRONTEND_REG_CALLBACK_TYPE_E type) {
    return slot.used && slot.para.bDisable == 0 && slot.para.pCallBack != nullptr &&
           slot.para.enCallbackType == type;
}

void* monitorThread(void* arg) {
    auto* d = static_cast<AML_DEMOD_DEV*>(arg);
    FE_DBG("enter %s!", __FUNCTION__);
    pthread_mutex_lock(&d->lock);
    for (;;) {
        struct timespec deadline;
        AM_TIME_GetTimeSpecTimeout(100, &deadline);
        pthread_cond_timedwait(&d->cond, &d->lock, &deadline);
        if (d->running == 0) {
            break;
        }
        if (d->scan_info.enFrontendType != FRONTEND_FE_ISDBT1) {
            continue;
        }
        FRONTEND_ISDBT_TMCC_INFO_S tmcc;
        aml_fe_read_tmcc(&tmcc);
        if (tmccEqual(tmcc, d->tmcc)) {
            continue;
        }
        FE_DBG("TMCC changed,systemId %d, ewsFlag %d, isPartial %d.", tmcc.u8IsdbtSystemId,
               tmcc.u8EmergencyFlag, tmcc.u8PartialFlag);
        {
            FeLockGuard cbGuard(&d->callBackLock);
            for (const aml_fe_cbf_t& slot : d->cb) {
                if (eligible(slot, FRONTEND_REG_ISDBT_TMCC_STATUS_CALLBACK)) {
                    FE_DBG("notify tmcc status systemId %d, ewsFlag %d, isPartial %d.", tmcc.u8IsdbtSystemId,
                           tmcc.u8EmergencyFlag, tmcc.u8PartialFlag);
                    FRONTEND_ISDBT_TMCC_INFO_S copy = tmcc;
                    reinterpret_cast<FRONTEND_ISDBT_TMCC_CALLBACK_PFN>(slot.para.pCallBack)(
                        static_cast<U32>(d->dev_no), &copy, slot.para.u32UserData);
                }
            }
        }
        FE_DBG("tmcc status notify done!");
        d->tmcc = tmcc;
    }
    pthread_mutex_unlock(&d->lock);
    FE_DBG("exit %s!", __FUNCTION__);
    return nullptr;
}

}  // namespace

void aml_fe_read_tmcc(FRONTEND_ISDBT_TMCC_INFO_S* tmcc) {
    dtv_property prop;
    std::memset(&prop, 0, sizeof prop);
    prop.cmd = DTV_ISDBT_TMCC;
    dtv_properties props{1, &prop};
    AM_FEND_GetProp(aml_demod_local.dev_no, &props);
    tmcc->u8IsdbtSystemId = static_cast<U8>(prop.u.buffer.reserved1[0]);
    tmcc->u8EmergencyFlag = static_cast<U8>(prop.u.buffer.reserved1[1]);
    tmcc->u8PartialFlag = static_cast<U8>(prop.u.buffer.reserved1[2]);
    tmcc->u8PhaseShiftCorr = 0;
}

// Called with `lock` held.
int aml_fe_start_monitor() {
    AML_DEMOD_DEV& d = aml_demod_local;
    d.thStarted = false;
    d.running = 1;
    if (pthread_create(&d.th, nullptr, monitorThread, &d) != 0) {
        d.running = 0;
        return -1;
    }
    d.thStarted = true;
    return 0;
}

void aml_fe_stop_monitor() {
    AML_DEMOD_DEV& d = aml_demod_local;
    pthread_t th{};
    bool started = false;
    {
        // Under the lock the monitor is either waiting or sees the flag, and
        // only one caller takes the thread to join.
        FeLockGuard guard(&d.lock);
        if (d.running != 1) {
            return;
        }
        d.running = 0;
        pthread_cond_broadcast(&d.cond);
        started = d.thStarted;
        th = d.th;
        d.thStarted = false;
    }
    if (started) {
        pthread_join(th, nullptr);
    }
}

void aml_fe_lock_event_handler(long, int, void* param, void*) {
    AML_DEMOD_DEV& d = aml_demod_local;
    auto* evt = static_cast<const dvb_frontend_event*>(param);
    if (evt == nullptr || evt->status == 0) {
        return;
    }
    if (d.enableCallback == 0) {
        FE_DBG("%s, disable callback!", __FUNCTION__);
        return;
    }
    if (d.sync_flag == 1) {
        FE_DBG("%s,setting para,disable callback!", __FUNCTION__);
        return;
    }
    uint32_t tuned = d.para_frequency;
    if (evt->parameters.frequency != tuned) {
        FE_DBG("%s,%d != %d!", __FUNCTION__, evt->parameters.frequency, tuned);
        return;
    }
    FRONTEND_FE_STATUS_E status = FRONTEND_STATUS_UNLOCKED;
    if (evt->status & FE_HAS_LOCK) {
        d.demo_lock = 1;
        status = FRONTEND_STATUS_LOCKED;
    } else if (evt->status & FE_TIMEDOUT) {
        d.demo_lock = 2;
    }
    d.sync_flag = 0;
    FE_DBG("%s,evt->status=0x%x[%d]", __FUNCTION__, evt->status, status);
    if (++g_unicableEvents >= 2) {
        aml_fe_unicable_status(status);
        g_unicableEvents = 0;
    }
    FE_DBG("dmd_notify_lock_status_unicable...0x%x", status);
    if (status == d.enOldStatus) {
        FE_DBG("%s:same status[0x%x], do not notify", __FUNCTION__, status);
        return;
    }
    d.enOldStatus = status;
    {
        FeLockGuard cbGuard(&d.callBackLock);
        for (const aml_fe_cbf_t& slot : d.cb) {
            if (eligible(slot, FRONTEND_REG_LOCKSTATUS_CALLBACK)) {
                FE_DBG("notify lock status...0x%x", status);
                reinterpret_cast<FRONTEND_LOCKSTATUS_CALLBACK_PFN>(slot.para.pCallBack)(
                    static_cast<U32>(d.dev_no), static_cast<FRONTEND_FE_STATUS_E>(d.enOldStatus.load()),
                    status, slot.para.u32UserData);
            }
        }
    }
    FE_DBG("FEnd status notify done!");
}

S32 aml_frontend_register_callback(FRONTEND_DEVICE_S*, HANDLE,
                                   const FRONTEND_REG_CALLBACK_PARAMS_S* pstRegParams) {
    AML_DEMOD_DEV& d = aml_demod_local;
    if (pstRegParams == nullptr) {
        FE_DBG("[%s][%d] pstRegParams is NULL", __FUNCTION__, __LINE__);
        return ERROR_NULL_PTR;
    }
    if (pstRegParams->enCallbackType >= FRONTEND_REG_CALLBACK_TYPE_BUTT || pstRegParams->enCallbackType < 0) {
        FE_ERR("%s,INVALID_PARAM.\n", __FUNCTION__);
        return ERROR_INVALID_PARAM;
    }
    FE_DBG("enter: %s", __FUNCTION__);
    S32 result = ERROR_FRONTEND_CALLBACK;
    {
        FeLockGuard cbGuard(&d.callBackLock);
        for (aml_fe_cbf_t& slot : d.cb) {
            if (!slot.used) {
                slot.para.enCallbackType = pstRegParams->enCallbackType;
                slot.para.pCallBack = pstRegParams->pCallBack;
                slot.para.u32UserData = pstRegParams->u32UserData;
                slot.para.bDisable = pstRegParams->bDisable;
                slot.used = AM_TRUE;
                result = SUCCESS;
                break;
            }
        }
    }
    FE_DBG("exit: %s", __FUNCTION__);
    return result;
}

S32 aml_frontend_config_callback(FRONTEND_DEVICE_S*, HANDLE, void* pCallback,
                                 FRONTEND_CFG_CALLBACK_E enCallbackCfg) {
    AML_DEMOD_DEV& d = aml_demod_local;
    if (pCallback == nullptr) {
        FE_DBG("[%s][%d] pCallback is NULL", __FUNCTION__, __LINE__);
        return ERROR_NULL_PTR;
    }
    FE_DBG("enter: %s", __FUNCTION__);
    int found = -1;
    {
        FeLockGuard cbGuard(&d.callBackLock);
        for (int i = 0; i < 3; ++i) {
            if (d.cb[i].para.pCallBack == pCallback) {
                found = i;
                break;
            }
        }
        if (found >= 0) {
            aml_fe_cbf_t& slot = d.cb[found];
            // The names read backwards, but hosts rely on these meanings.
            if (enCallbackCfg == FRONTEND_CALLBACK_ENABLE) {
                slot.para.bDisable = 1;
            } else if (enCallbackCfg == FRONTEND_CALLBACK_DISABLE) {
                slot.para.bDisable = 0;
            } else if (enCallbackCfg == FRONTEND_CALLBACK_REMOVE) {
                slot.used = AM_FALSE;
            }
        }
    }
    if (found < 0) {
        FE_DBG("exit: %s,do not config  cb func", __FUNCTION__);
        return ERROR_FRONTEND_CALLBACK;
    }
    FE_DBG("exit: %s,config cb func[%d],enCallbackCfg=%d", __FUNCTION__, found, enCallbackCfg);
    return SUCCESS;
}
