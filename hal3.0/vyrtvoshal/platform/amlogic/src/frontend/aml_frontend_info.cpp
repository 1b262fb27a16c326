// Information queries: the current tune, the module's own description, the
// DVB-T2 PLP list and the ISDB-T TMCC on request, and the slots without function.
#include <cstring>

#include "aml_frontend.h"
#include "frontend_log.h"

namespace {

constexpr U32 kCableTypes = FRONTEND_FE_CABLE1 | FRONTEND_FE_CABLE2;

// The PLP identifiers the driver reports: it fills `plp_ids` and claims a
// count, which is held to what `plp_num` can carry.
void readPlps(AML_DEMOD_DEV& d, void* pParam) {
    dtv_property prop;
    std::memset(&prop, 0, sizeof prop);
    prop.cmd = DTV_DVBT2_PLP_ID;
    prop.u.buffer.reserved1[1] = 0xFFFFFFFF;
    prop.u.buffer.reserved2 = d.plp_ids;
    dtv_properties props{1, &prop};
    AM_FEND_GetProp(d.dev_no, &props);
    U32 count = prop.u.buffer.reserved1[0];
    if (count > 255) {
        count = 255;
    }
    d.plp_num = static_cast<U8>(count);
    FE_DBG("%s DVBT2 get %d PLPs", __FUNCTION__, d.plp_num);
    *static_cast<U8*>(pParam) = d.plp_num;
    for (int i = 0; i < d.plp_num; ++i) {
        FE_DBG("%s plp[%d]=%d", __FUNCTION__, i, d.plp_ids[i]);
    }
}

}  // namespace

S32 aml_frontend_get_scan_info(FRONTEND_DEVICE_S*, HANDLE, FRONTEND_SCAN_INFO_S* pstScanInfo) {
    AML_DEMOD_DEV& d = aml_demod_local;
    if (pstScanInfo == nullptr) {
        FE_DBG("[%s][%d] pstScanInfo is NULL", __FUNCTION__, __LINE__);
        return ERROR_NULL_PTR;
    }
    FeOpenGuard open(__FUNCTION__);
    if (!open.ok()) {
        return open.result();
    }
    const U32 mode = d.fr_fe_type;
    pstScanInfo->u16TsIndex = 0;
    pstScanInfo->enFrontendType = d.fr_fe_type;
    const FRONTEND_SIGNAL_SCAN_INFO_U& stored = d.scan_info.unScanInfo;
    if (mode & FRONTEND_FE_DTMB1) {
        pstScanInfo->unScanInfo.stDtmbInfo = stored.stDtmbInfo;
    } else if (mode & kCableTypes) {
        pstScanInfo->unScanInfo.stCabInfo = stored.stCabInfo;
        if (stored.stCabInfo.enModulation == FRONTEND_MOD_AUTO) {
            dvb_frontend_parameters p;
            std::memset(&p, 0, sizeof p);
            AM_FEND_GetPara(0, &p);
            FE_DBG("function: %s ,freq %d, mod %d,sym %d", __FUNCTION__, p.frequency, p.u.qam.modulation,
                   p.u.qam.symbol_rate);
            pstScanInfo->unScanInfo.stCabInfo.enModulation = Local2QAMApp(p.u.qam.modulation);
        }
    } else if (mode & (FRONTEND_FE_TERRESTRIAL1 | FRONTEND_FE_TERRESTRIAL2 | FRONTEND_FE_ISDBT1)) {
        pstScanInfo->unScanInfo.stTerInfo = stored.stTerInfo;
    } else if (mode & (FRONTEND_FE_SATELLITE1 | FRONTEND_FE_SATELLITE2)) {
        pstScanInfo->unScanInfo.stSatInfo = stored.stSatInfo;
    } else if (mode & FRONTEND_FE_ATV1) {
        pstScanInfo->unScanInfo.stAtvInfo = stored.stAtvInfo;
    }
    return SUCCESS;
}

S32 aml_frontend_get_dvbc_tune_info(FRONTEND_DEVICE_S*, HANDLE, FRONTEND_CABLE_TUNE_INFO_S* pstDvbcTuneInfo) {
    AML_DEMOD_DEV& d = aml_demod_local;
    if (pstDvbcTuneInfo == nullptr) {
        FE_DBG("[%s][%d] pstDvbcTuneInfo is NULL", __FUNCTION__, __LINE__);
        return ERROR_NULL_PTR;
    }
    FeOpenGuard open(__FUNCTION__);
    if (!open.ok()) {
        return open.result();
    }
    if ((d.fr_fe_type & kCableTypes) == 0) {
        FE_DBG("function: %s ,line %d", __FUNCTION__, __LINE__);
        return ERROR_NOT_SUPPORTED;
    }
    dvb_frontend_parameters p;
    std::memset(&p, 0, sizeof p);
    AM_FEND_GetPara(0, &p);
    FE_DBG("function: %s ,freq %d, mod %d,sym %d", __FUNCTION__, p.frequency, p.u.qam.modulation,
           p.u.qam.symbol_rate);
    pstDvbcTuneInfo->u32SymboRate = p.u.qam.symbol_rate;
    pstDvbcTuneInfo->enModulation = Local2QAMApp(p.u.qam.modulation);
    pstDvbcTuneInfo->u32Frequency = p.frequency / 1000;
    return SUCCESS;
}

S32 aml_frontend_set_dvbc_auto_symbol_limit(FRONTEND_DEVICE_S*, HANDLE, U32 u32SymLowerLimit,
                                            U32 u32SymUpperLimit) {
    AML_DEMOD_DEV& d = aml_demod_local;
    FE_DBG("enter: %s ,line %d ,SymlowerLimit %d ,SymUpperLimit %d", __FUNCTION__, __LINE__, u32SymLowerLimit,
           u32SymUpperLimit);
    FeOpenGuard open(__FUNCTION__);
    if (!open.ok()) {
        return open.result();
    }
    S32 result = (d.fr_fe_type & kCableTypes) ? SUCCESS : ERROR_NOT_SUPPORTED;
    FE_DBG("exit: %s ,line %d", __FUNCTION__, __LINE__);
    return result;
}

S32 aml_frontend_get_info(FRONTEND_DEVICE_S*, HANDLE, FRONTEND_INFO_S* pstInfo) {
    AML_DEMOD_DEV& d = aml_demod_local;
    if (pstInfo == nullptr) {
        FE_ERR("%s null pointer.\n", __FUNCTION__);
        return FAILURE;
    }
    std::strncpy(pstInfo->aszDevName, "/dev/dvb0.frontend0", sizeof pstInfo->aszDevName);
    pstInfo->u32CallbackNum = 1;
    U32 sourceId = 2;
    if (aml_fe_sysfs_exists("/sys/class/cxd2856")) {
        sourceId = 0;
    } else if (aml_fe_sysfs_exists("/sys/class/avl6221") && d.demod_type == FE_QPSK) {
        sourceId = 0;
    }
    pstInfo->u32SourceId = sourceId;
    FE_DBG("%s, u32SourceId =%d.", __FUNCTION__, sourceId);
    return SUCCESS;
}

S32 aml_frontend_get_capability(FRONTEND_DEVICE_S*, FRONTEND_CAPABILITY_S* pstCapability) {
    if (pstCapability == nullptr) {
        FE_ERR("%s null pointer.\n", __FUNCTION__);
        return ERROR_NULL_PTR;
    }
    pstCapability->u32TunerNum = 2;
    pstCapability->au32FeCurType[0] = FRONTEND_FE_CABLE1;
    // Satellite 1 and 2, cable 1, terrestrial 1 and 2, ISDB-T.
    pstCapability->au32FeType[0] = 0x137;
    pstCapability->tuner_lock_checking_support = 1;
    pstCapability->cab_search_frequency_step = 500;
    return SUCCESS;
}

S32 aml_frontend_config_tsout(FRONTEND_DEVICE_S*, HANDLE, FRONTEND_TSOUT_CMD_TYPE_E enCmd, void* pParam) {
    AML_DEMOD_DEV& d = aml_demod_local;
    if (pParam == nullptr) {
        FE_ERR("%s null pointer.\n", __FUNCTION__);
        return ERROR_NULL_PTR;
    }
    FeOpenGuard open(__FUNCTION__);
    if (!open.ok()) {
        return open.result();
    }
    if (enCmd == FRONTEND_TSOUT_TER2_GET_PLPNUM) {
        if (d.scan_info.enFrontendType == FRONTEND_FE_TERRESTRIAL2) {
            readPlps(d, pParam);
        } else {
            *static_cast<U8*>(pParam) = 0;
            FE_DBG("%s DVBT return 0 PLPs", __FUNCTION__);
        }
    } else if (enCmd == FRONTEND_TSOUT_ISDBT_GET_TMCC_INFO &&
               d.scan_info.enFrontendType == FRONTEND_FE_ISDBT1) {
        auto* tmcc = static_cast<FRONTEND_ISDBT_TMCC_INFO_S*>(pParam);
        aml_fe_read_tmcc(tmcc);
        FE_DBG("TMCC systemId %d, ewsFlag %d, isPartial %d.", tmcc->u8IsdbtSystemId, tmcc->u8EmergencyFlag,
               tmcc->u8PartialFlag);
    }
    return SUCCESS;
}

S32 aml_frontend_get_channel_num(FRONTEND_DEVICE_S*, HANDLE, U8*) {
    FE_DBG("exit: %s ,line %d", __FUNCTION__, __LINE__);
    return ERROR_NOT_SUPPORTED;
}

S32 aml_frontend_get_channel_info(FRONTEND_DEVICE_S*, HANDLE, U8, FRONTEND_G2_CHANNEL_INFO_S*, U32) {
    FE_DBG("exit: %s ,line %d", __FUNCTION__, __LINE__);
    return ERROR_NOT_SUPPORTED;
}

S32 aml_frontend_config_channel(FRONTEND_DEVICE_S*, HANDLE, U8, const FRONTEND_G2_REQ_PARAMS_S*,
                                FRONTEND_G2_RPN_PARAMS_S*, U32) {
    FE_DBG("exit: %s ,line %d", __FUNCTION__, __LINE__);
    return ERROR_NOT_SUPPORTED;
}

S32 aml_frontend_standby(FRONTEND_DEVICE_S*, HANDLE) {
    FE_DBG("exit: %s ,line %d", __FUNCTION__, __LINE__);
    return ERROR_NOT_SUPPORTED;
}

S32 aml_frontend_wakeup(FRONTEND_DEVICE_S*, HANDLE) {
    FE_DBG("exit: %s ,line %d", __FUNCTION__, __LINE__);
    return ERROR_NOT_SUPPORTED;
}

S32 aml_frontend_open_input_channel(FRONTEND_DEVICE_S*, HANDLE*) {
    FE_DBG("exit: %s ,line %d", __FUNCTION__, __LINE__);
    return SUCCESS;
}

S32 aml_frontend_close_input_channel(FRONTEND_DEVICE_S*, HANDLE) {
    FE_DBG("exit: %s ,line %d", __FUNCTION__, __LINE__);
    return SUCCESS;
}
