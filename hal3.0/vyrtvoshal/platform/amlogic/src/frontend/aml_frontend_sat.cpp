// Satellite reception: LNB power and tone, DiSEqC switches and positioner,
// the intermediate frequency, the satellite request, blind and unicable scans.
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "aml_frontend.h"
#include "frontend_log.h"
#include "vyrhost/sleep_seam.h"

namespace {

constexpr S32 kDiseqcError = 0x1A000000;  // the SoC library's DiSEqC error base
constexpr U32 kIfMinKHz = 950000;
constexpr U32 kIfMaxKHz = 2150000;
constexpr int kUnicableSteps = 220;
constexpr int kUnicablePolls = 300;
constexpr uint32_t kUnicableSymbolRate = 27500000;

FRONTEND_LNB_POWER_E g_prevPower = FRONTEND_LNB_POWER_AUTO;
FRONTEND_ANTENNA_CMD_TYPE_E g_prevMotorCmd = FRONTEND_ANTENNA_CMD_BUTT;
bool g_motorSent = false;
double g_localLongitude = 0;
double g_localLatitude = 0;
using BlindNotify = void (*)(HANDLE, FRONTEND_SAT_BLINDSCAN_EVT_E, FRONTEND_SAT_BLINDSCAN_NOTIFY_U*);
std::atomic<BlindNotify> g_blindNotify{nullptr};
std::atomic<int> g_unicableStatus{0};

std::atomic<bool> g_scanStop{false};

// The unicable scan thread. Never left joinable past its owner: the module's
// unload (or the process's exit) stops and joins it, and a stop from the scan
// itself (a host calling back in from the scan's notify) only raises the flag.
class ScanThread {
public:
    ScanThread() = default;
    ScanThread(const ScanThread&) = delete;
    ScanThread& operator=(const ScanThread&) = delete;
    ~ScanThread() {
        stop();
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_thread.joinable()) {
            m_thread.detach();  // unloaded from inside its own notify
        }
    }
    // Called with `lock` held: the new thread waits for it until the request
    // returns. Refused while an old scan was not stopped first.
    bool start(void (*body)()) {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_thread.joinable()) {
            return false;
        }
        g_scanStop = false;
        try {
            m_thread = std::thread(body);
        } catch (const std::system_error&) {
            return false;
        }
        m_id = m_thread.get_id();
        return true;
    }
    // Stops the scan at its next poll and joins it; never called with `lock` held.
    void stop() {
        g_scanStop = true;
        if (m_id.load() == std::this_thread::get_id()) {
            return;
        }
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_thread.joinable()) {
            m_thread.join();
        }
        m_id = std::thread::id();
    }

private:
    std::mutex m_lock;  // the thread object; held while joining
    std::thread m_thread;
    std::atomic<std::thread::id> m_id{};
};

ScanThread g_scan;

// A host that unloads the module (or ends the process) without close or term:
// no thread of the module runs on and no handler stays subscribed. Defined
// after g_scan, so it runs while the scan object still exists.
struct ModuleEnd {
    ~ModuleEnd() { aml_fe_stop_activity(); }
} g_moduleEnd;
// One tuning request at a time from the old scan's stop to the new one's start.
std::mutex g_requestLock;

S32 setLnbPower(FRONTEND_LNB_POWER_E power, FRONTEND_POLARIZATION_E polar) {
    AML_DEMOD_DEV& d = aml_demod_local;
    FE_DBG("function : %s ,line %d,lnbPwr=[%d],enPolar=[%d]", __FUNCTION__, __LINE__, power, polar);
    int result;
    if (power != FRONTEND_LNB_POWER_OFF) {
        result =
            AM_FEND_SetVoltage(d.dev_no, polar == FRONTEND_PLR_HORIZONTAL ? SEC_VOLTAGE_18 : SEC_VOLTAGE_13);
    } else {
        result = AM_FEND_SetVoltage(d.dev_no, SEC_VOLTAGE_OFF);
    }
    // Powering up the LNB needs longer to settle.
    vyrhost::sleepMs(g_prevPower == FRONTEND_LNB_POWER_OFF && power != FRONTEND_LNB_POWER_OFF ? 80 : 40);
    g_prevPower = power;
    return result;
}

S32 setTone(fe_sec_tone_mode_t mode) {
    int result = AM_FEND_SetTone(aml_demod_local.dev_no, mode);
    FE_DBG("function : %s ,line %d,tone22K=[%d]", __FUNCTION__, __LINE__, mode);
    return result;
}

S32 sendMessage(uint8_t b1, uint8_t b2, uint8_t b3, bool settle) {
    dvb_diseqc_master_cmd cmd{};
    cmd.msg[0] = 0xE0;  // from the master, no reply, first transmission
    cmd.msg[1] = b1;
    cmd.msg[2] = b2;
    cmd.msg[3] = b3;
    cmd.msg_len = 4;
    S32 result = AM_FEND_DiseqcSendMasterCmd(aml_demod_local.dev_no, &cmd) != 0 ? kDiseqcError : SUCCESS;
    if (settle) {
        vyrhost::sleepMs(40);
    }
    return result;
}

S32 committedSwitch(uint8_t bits) {
    return sendMessage(0x10, 0x38, static_cast<uint8_t>(0xF0 | bits), true);
}

S32 uncommittedSwitch(uint8_t port) {
    return sendMessage(0x10, 0x39, static_cast<uint8_t>(0xF0 | ((port - 1) & 0x0F)), true);
}

S32 driveMotor(FRONTEND_MOTOR_MOVE_DIR_E dir, uint8_t steps) {
    return sendMessage(0x31, dir == FRONTEND_MOTOR_MOVE_DIR_EAST ? 0x68 : 0x69, steps, true);
}

S32 gotoReference() {
    return sendMessage(0x31, 0x6B, 0x00, false);
}

bool highLoInUse(const FRONTEND_SAT_CONFIG_S& c) {
    if (c.stSatLnbCfg.u32HighLO == c.stSatLnbCfg.u32LowLO) {
        return false;
    }
    if (c.stSatLnbCfg.u32LowLO > 6349) {
        return c.stFacilityCfg.enLnb22K == FRONTEND_LNB_22K_ON;
    }
    return c.stFacilityCfg.enPolar != FRONTEND_PLR_HORIZONTAL;
}

void selectDiseqcDevice(const FRONTEND_SAT_CONFIG_S& c) {
    const FRONTEND_SAT_FACILITY_CONFIG_S& f = c.stFacilityCfg;
    if (f.enDiSEqCLevel == FRONTEND_DISEQC_VER_1_0 && f.enPort4 >= 1 && f.enPort4 <= 4) {
        uint8_t bits = static_cast<uint8_t>((f.enPolar == FRONTEND_PLR_HORIZONTAL ? 2 : 0) +
                                            (highLoInUse(c) ? 1 : 0) + 4 * (f.enPort4 - 1));
        FE_DBG("function : %s ,line %d, DISEQC_VER_1_0,u8SubPort=%d", __FUNCTION__, __LINE__, bits);
        committedSwitch(bits);
    } else if (f.enDiSEqCLevel == FRONTEND_DISEQC_VER_1_1 && f.enPort4 >= 1 && f.enPort4 <= 16) {
        FE_DBG("function : %s ,line %d, DISEQC_VER_1_1,u8SubPort=%d", __FUNCTION__, __LINE__, f.enPort4 - 1);
        uncommittedSwitch(static_cast<uint8_t>(f.enPort4));
    } else if (f.enDiSEqCLevel == FRONTEND_DISEQC_VER_1_2 && f.enMotorType == FRONTEND_MOTOR_DISEQC12) {
        FE_DBG("function : %s ,line %d, position:%d", __FUNCTION__, __LINE__, f.u32MotoPos);
        AM_FEND_Diseqccmd_GotoPositioner(aml_demod_local.dev_no,
                                         static_cast<unsigned char>(f.u32MotoPos & 0xFF));
    }
}

// The frequency the demodulator tunes (kHz) for transponder `f` (kHz), and the
// band's tone; 0 or -1.
int localFrequency(U32 f, FRONTEND_POLARIZATION_E p, U32* outKHz, fe_sec_tone_mode_t* outTone) {
    const FRONTEND_SAT_LNB_CONFIG_S& lnb = aml_demod_local.sat_conf.stSatLnbCfg;
    FE_DBG("get_loacal_freq...%d,%d,enLnbType:%d", lnb.u32LowLO, lnb.u32HighLO, lnb.enLnbType);
    int result = 0;
    U32 out = 0;
    if (lnb.u32LowLO == 5150 || lnb.u32LowLO == 5750) {  // C band
        if (p == FRONTEND_PLR_HORIZONTAL || p == FRONTEND_PLR_LEFT) {
            out = 1000 * lnb.u32LowLO - f;
        } else if (p == FRONTEND_PLR_VERTICAL || p == FRONTEND_PLR_RIGHT) {
            out = 1000 * lnb.u32HighLO - f;
        } else {
            result = -1;
        }
    } else {
        U32 threshold = 0;
        bool known = true;
        if (lnb.enLnbType == FRONTEND_LNB_DUAL_FREQUENCY || lnb.enLnbType == FRONTEND_LNB_UNICABLE) {
            if (lnb.enLnbType == FRONTEND_LNB_UNICABLE) {
                FE_DBG("FRONTEND_LNB_UNICABLE : %s enLnbTypr = %d", __FUNCTION__, lnb.enLnbType);
            }
            threshold = (1000 * (lnb.u32HighLO + lnb.u32LowLO) + 3100000) / 2;
        } else if (lnb.enLnbType == FRONTEND_LNB_SINGLE_FREQUENCY) {
            threshold = 100000000;
        } else {
            FE_DBG("not support : %s enLnbTypr = %d", __FUNCTION__, lnb.enLnbType);
            known = false;
            result = -1;
        }
        if (known) {
            U32 lo = f <= threshold ? 1000 * lnb.u32LowLO : 1000 * lnb.u32HighLO;
            *outTone = f <= threshold ? SEC_TONE_OFF : SEC_TONE_ON;
            U32 diff = f > lo ? f - lo : lo - f;
            out = ((2 * diff) / 125 + 1) / 2 * 125;  // nearest 125 kHz step, halves up
        }
    }
    *outKHz = out;
    FE_DBG("get_loacal_freq...*out_kHz:%d,*out_22k_sw:%d", out, *outTone);
    if (out < kIfMinKHz || out > kIfMaxKHz) {
        return -1;
    }
    return result;
}

void notify(FRONTEND_SAT_BLINDSCAN_EVT_E evt, FRONTEND_SAT_BLINDSCAN_NOTIFY_U* u) {
    BlindNotify fn = g_blindNotify.load();
    if (fn != nullptr) {
        fn(static_cast<HANDLE>(aml_demod_local.dev_no), evt, u);
    }
}

void blindEventHandler(long, AM_FEND_BlindEvent_t* evt, void*) {
    if (evt == nullptr) {
        return;
    }
    const FRONTEND_SAT_CONFIG_S& c = aml_demod_local.sat_conf;
    FRONTEND_SAT_BLINDSCAN_NOTIFY_U u;
    std::memset(&u, 0, sizeof u);
    switch (evt->type) {
        case AM_FEND_BLIND_START:
            FE_DBG("++++++000blindscan_start %u", evt->process);
            u.enStatus = FRONTEND_STATUS_UNKNOW;
            notify(FRONTEND_SAT_BLINDSCAN_EVT_STATUS, &u);
            break;
        case AM_FEND_BLIND_UPDATEPROCESS:
            FE_DBG("++++++000blindscan_process %u", evt->process);
            u.u16ProgressPercent = static_cast<U16>(evt->process);
            notify(FRONTEND_SAT_BLINDSCAN_EVT_PROGRESS, &u);
            break;
        case AM_FEND_BLIND_UPDATETP: {
            U32 freq = evt->parameters.frequency;
            FE_DBG("++++++blindscan_tp,[%d,%d]", freq, evt->parameters.u.qpsk.symbol_rate);
            u.stResult.u32Freq = freq;
            u.stResult.u32Sym = evt->parameters.u.qpsk.symbol_rate / 1000;
            if (freq >= kIfMinKHz && freq <= kIfMaxKHz) {
                const FRONTEND_SAT_LNB_CONFIG_S& lnb = c.stSatLnbCfg;
                if (lnb.u32LowLO > 5750) {
                    u.stResult.u32Freq =
                        freq + 1000 * (c.stFacilityCfg.enLnb22K == FRONTEND_LNB_22K_ON ? lnb.u32HighLO
                                                                                       : lnb.u32LowLO);
                } else if (lnb.enLnbBand == FRONTEND_LNB_BAND_C &&
                           lnb.enLnbType == FRONTEND_LNB_DUAL_FREQUENCY) {
                    u.stResult.u32Freq =
                        1000 * (c.stFacilityCfg.enPolar != FRONTEND_PLR_HORIZONTAL ? lnb.u32HighLO
                                                                                   : lnb.u32LowLO) -
                        freq;
                } else {
                    u.stResult.u32Freq = 1000 * lnb.u32LowLO - freq;
                }
                notify(FRONTEND_SAT_BLINDSCAN_EVT_NEWRESULT, &u);
            }
            break;
        }
    }
}

void progressEvent(unsigned int percent) {
    AM_FEND_BlindEvent_t evt{};
    evt.type = AM_FEND_BLIND_UPDATEPROCESS;
    evt.process = percent;
    blindEventHandler(0, &evt, nullptr);
}

// Steps the unicable user band over 10.7 GHz and up. Holds `lock` for the
// whole run; checks the stop flag at every poll and sends nothing after a stop.
void unicableScan() {
    AML_DEMOD_DEV& d = aml_demod_local;
    pthread_mutex_lock(&d.lock);
    if (g_scanStop || aml_fe_check_open(__FUNCTION__) != SUCCESS) {
        pthread_mutex_unlock(&d.lock);
        return;
    }
    AM_FEND_SetMode(d.dev_no, d.demod_type);
    const FRONTEND_SAT_CONFIG_S c = d.sat_conf;
    unsigned char bank =
        static_cast<unsigned char>((c.stSatLnbCfg.enUNIC_SatPos == FRONTEND_UNICABLE_SATPOSN_B ? 4 : 0) +
                                   (c.stFacilityCfg.enPolar == FRONTEND_PLR_HORIZONTAL ? 2 : 0));
    int lo = static_cast<int>(1000 * c.stSatLnbCfg.u32LowLO);
    int ubFreq = static_cast<int>(1000 * c.stSatLnbCfg.u32UNIC_UB);
    AM_FEND_BlindEvent_t start{};
    start.type = AM_FEND_BLIND_START;
    blindEventHandler(0, &start, nullptr);
    bool stopped = false;
    for (int step = 0; step < kUnicableSteps && !stopped; ++step) {
        int tp = 10700000 + 1000 * step;
        g_unicableStatus = 0;
        AM_FEND_Diseqccmd_SetODUChannel(d.dev_no, static_cast<unsigned char>(c.stSatLnbCfg.u32UNIC_NO & 0xFF),
                                        bank, tp, lo, ubFreq);
        std::memset(&d.para, 0, sizeof d.para);
        d.para.frequency = static_cast<uint32_t>(ubFreq);
        d.para.inversion = INVERSION_AUTO;
        d.para.u.qpsk.symbol_rate = kUnicableSymbolRate;
        d.para.u.qpsk.fec_inner = FEC_AUTO;
        d.para_frequency = d.para.frequency;
        AM_FEND_SetPara(d.dev_no, &d.para);
        d.sync_flag = 2;
        for (int poll = 0; poll < kUnicablePolls && g_unicableStatus == 0; ++poll) {
            vyrhost::sleepMs(10);
            if (g_scanStop) {
                stopped = true;
                break;
            }
        }
        if (stopped) {
            break;
        }
        if (g_unicableStatus == FRONTEND_STATUS_LOCKED) {
            FE_DBG("%s locked, %d:ub: %d,in_bank: %d,tp_freq: %d,ub_freq:%d", __FUNCTION__, step,
                   c.stSatLnbCfg.u32UNIC_NO, bank, tp, ubFreq);
            // Reported with the transponder's own frequency: the intermediate
            // window of the handler does not apply to a user band.
            FRONTEND_SAT_BLINDSCAN_NOTIFY_U u;
            std::memset(&u, 0, sizeof u);
            u.stResult.u32Freq = static_cast<U32>(tp);
            u.stResult.u32Sym = kUnicableSymbolRate / 1000;
            notify(FRONTEND_SAT_BLINDSCAN_EVT_NEWRESULT, &u);
        } else {
            progressEvent(static_cast<unsigned int>(100 * step / kUnicableSteps));
        }
        FE_DBG("%s aaa, %d:", __FUNCTION__, step);
    }
    pthread_mutex_unlock(&d.lock);
    if (!stopped) {
        progressEvent(100);
    }
    FE_DBG("exit %s!", __FUNCTION__);
}

}  // namespace

bool aml_fe_is_unicable_scan(const FRONTEND_SCAN_INFO_S* scan) {
    return DemodTypeApp2Local(scan->enFrontendType) == FE_QPSK &&
           scan->unScanInfo.stSatInfo.enSearchMod == FRONTEND_SEARCH_MOD_SAT_BLIND_MANUAL &&
           aml_demod_local.sat_conf.stSatLnbCfg.enLnbType == FRONTEND_LNB_UNICABLE;
}

void aml_fe_stop_unicable_scan() {
    g_scan.stop();
}

std::unique_lock<std::mutex> aml_fe_request_lock() {
    return std::unique_lock<std::mutex>(g_requestLock);
}

void aml_fe_unicable_status(FRONTEND_FE_STATUS_E status) {
    g_unicableStatus = status;
}

S32 aml_fe_sat_request(const FRONTEND_SAT_SCAN_INFO_S* s, bool unicable, int* changed) {
    AML_DEMOD_DEV& d = aml_demod_local;
    *changed = 0;
    if (s->enSearchMod == FRONTEND_SEARCH_MOD_SAT_BLIND_MANUAL) {
        const FRONTEND_SAT_BLINDSCAN_PARA_S* blind = s->pstBindScanParam;
        if (blind == nullptr) {
            FE_DBG("[%s][%d] pstBindScanParam is NULL", __FUNCTION__, __LINE__);
            return ERROR_NULL_PTR;
        }
        g_blindNotify = blind->pfnEVTNotify;
        if (!unicable) {
            AM_FEND_SetMode(d.dev_no, FE_QPSK);
            AM_FEND_BlindScan(d.dev_no, blindEventHandler, nullptr, 1000000U * blind->u32StartFreq,
                              1000000U * blind->u32StopFreq);
            FE_DBG("%s, blind scan %d - %d MHz", __FUNCTION__, blind->u32StartFreq, blind->u32StopFreq);
        } else if (!g_scan.start(unicableScan)) {
            FE_ERR("%s, unicable scan thread not started", __FUNCTION__);
            return FAILURE;
        }
        return SUCCESS;
    }
    U32 ifKHz = 0;
    fe_sec_tone_mode_t bandTone = SEC_TONE_OFF;
    const FRONTEND_SAT_CONFIG_S& c = d.sat_conf;
    const FRONTEND_LNB_TYPE_E lnbType = c.stSatLnbCfg.enLnbType;
    if (lnbType == FRONTEND_LNB_JESS) {
        FE_DBG("not support : %s enLnbTypr = %d", __FUNCTION__, lnbType);
        return ERROR_NOT_SUPPORTED;
    }
    if (localFrequency(s->u32Freq, s->enPolar, &ifKHz, &bandTone) != 0) {
        FE_ERR("%s sat error!", __FUNCTION__);
        return ERROR_NOT_SUPPORTED;
    }
    *changed = 1;
    if (lnbType == FRONTEND_LNB_SINGLE_FREQUENCY || lnbType == FRONTEND_LNB_DUAL_FREQUENCY) {
        if (c.stSatLnbCfg.u32LowLO > 5750) {
            FRONTEND_LNB_22K_E k = c.stFacilityCfg.enLnb22K;
            setTone(k == FRONTEND_LNB_22K_ON    ? SEC_TONE_ON
                    : k == FRONTEND_LNB_22K_OFF ? SEC_TONE_OFF
                                                : bandTone);
        }
        d.para.frequency = ifKHz;
        d.para.inversion = INVERSION_AUTO;
        d.para.u.qpsk.symbol_rate = 1000 * s->u32Sym;
        d.para.u.qpsk.fec_inner = FEC_AUTO;
        d.scan_info.unScanInfo.stSatInfo = *s;
        FE_DBG("%s, DVBS type[0x%x] freq %d,enPolar: %d,u32Sym: %d", __FUNCTION__, d.scan_info.enFrontendType,
               ifKHz, s->enPolar, s->u32Sym);
    } else if (lnbType == FRONTEND_LNB_UNICABLE) {
        const FRONTEND_SAT_LNB_CONFIG_S& lnb = c.stSatLnbCfg;
        const bool high = c.stFacilityCfg.enLnb22K == FRONTEND_LNB_22K_ON;
        unsigned char bank = static_cast<unsigned char>(
            (lnb.enUNIC_SatPos == FRONTEND_UNICABLE_SATPOSN_B ? 4 : 0) +
            (c.stFacilityCfg.enPolar == FRONTEND_PLR_HORIZONTAL ? 2 : 0) + (high ? 1 : 0));
        int lo = static_cast<int>(1000 * (high ? lnb.u32HighLO : lnb.u32LowLO));
        int ubFreq = static_cast<int>(1000 * lnb.u32UNIC_UB);
        AM_FEND_Diseqccmd_SetODUChannel(d.dev_no, static_cast<unsigned char>(lnb.u32UNIC_NO & 0xFF), bank,
                                        static_cast<int>(s->u32Freq), lo, ubFreq);
        d.para.frequency = static_cast<uint32_t>(ubFreq);
        d.para.inversion = INVERSION_AUTO;
        d.para.u.qpsk.symbol_rate = 1000 * s->u32Sym;
        d.para.u.qpsk.fec_inner = FEC_AUTO;
        d.scan_info.unScanInfo.stSatInfo = *s;
        FE_DBG(
            "%s DVBS unicable type[0x%x] freq %d,enPolar: %d,u32Sym: %d,ub: %d,in_bank: %d,tp_freq: "
            "%d,ub_freq:%d,"
            "os_freq:%d",
            __FUNCTION__, d.scan_info.enFrontendType, ubFreq, s->enPolar, s->u32Sym, lnb.u32UNIC_NO, bank,
            s->u32Freq, ubFreq, lo);
    }
    return SUCCESS;
}

S32 aml_frontend_sat_init_lnb(FRONTEND_DEVICE_S*, HANDLE, const FRONTEND_SAT_LNB_CONFIG_S* pstLnbConfig) {
    if (pstLnbConfig == nullptr) {
        FE_ERR("%s null pointer.\n", __FUNCTION__);
        return ERROR_NULL_PTR;
    }
    FE_DBG("enter: %s", __FUNCTION__);
    aml_demod_local.sat_conf.stSatLnbCfg = *pstLnbConfig;
    return SUCCESS;
}

S32 aml_frontend_sat_config_lnb(FRONTEND_DEVICE_S*, HANDLE, const FRONTEND_SAT_CONFIG_S* pstSatConfig) {
    AML_DEMOD_DEV& d = aml_demod_local;
    if (pstSatConfig == nullptr) {
        FE_ERR("%s null pointer.\n", __FUNCTION__);
        return ERROR_NULL_PTR;
    }
    AM_FEND_SetMode(d.dev_no, FE_QPSK);
    d.sat_conf = *pstSatConfig;
    const FRONTEND_SAT_FACILITY_CONFIG_S& f = d.sat_conf.stFacilityCfg;
    setLnbPower(f.enLnbPower, f.enPolar);
    fe_sec_tone_mode_t tone = SEC_TONE_OFF;
    switch (d.sat_conf.stSatLnbCfg.enLnbType) {
        case FRONTEND_LNB_DUAL_FREQUENCY:
            tone = f.enLnb22K == FRONTEND_LNB_22K_OFF ? SEC_TONE_OFF : SEC_TONE_ON;
            FE_DBG("function : %s , 22K Dual band=%d, [0:low band,1:high band]", __FUNCTION__, f.enLnb22K);
            break;
        case FRONTEND_LNB_SINGLE_FREQUENCY:
            tone = f.enSwitch22K == FRONTEND_SWITCH_22K_OFF ? SEC_TONE_OFF : SEC_TONE_ON;
            FE_DBG("function : %s ,Single band,22K Tone=%d,[1:Off,2:On]", __FUNCTION__, f.enSwitch22K);
            break;
        case FRONTEND_LNB_UNICABLE:
            FE_DBG("function : %s UNICABLE I mode ", __FUNCTION__);
            break;
        default:
            FE_DBG("not support : %s enLnbTypr = %d", __FUNCTION__, d.sat_conf.stSatLnbCfg.enLnbType);
            break;
    }
    setTone(tone);
    if (f.enDiSEqCLevel == FRONTEND_DISEQC_VER_1_0 || f.enDiSEqCLevel == FRONTEND_DISEQC_VER_1_1 ||
        f.enDiSEqCLevel == FRONTEND_DISEQC_VER_1_2) {
        FE_DBG("function : %s , diseqc =%d,port=%d,", __FUNCTION__, f.enDiSEqCLevel, f.enPort4);
        selectDiseqcDevice(d.sat_conf);
    } else if (f.enToneBurst == FRONTEND_SWITCH_TONEBURST_0 || f.enToneBurst == FRONTEND_SWITCH_TONEBURST_1) {
        FE_DBG("function : %s ,TONEBURST=%d,[1:LNB A,2:LNB B]", __FUNCTION__, f.enToneBurst);
        AM_FEND_DiseqcSendBurst(d.dev_no,
                                f.enToneBurst == FRONTEND_SWITCH_TONEBURST_0 ? SEC_MINI_A : SEC_MINI_B);
    }
    return SUCCESS;
}

S32 aml_frontend_sat_config_antenna(FRONTEND_DEVICE_S*, HANDLE, FRONTEND_ANTENNA_CMD_TYPE_E enCmd,
                                    void* pParam) {
    AML_DEMOD_DEV& d = aml_demod_local;
    if (pParam == nullptr) {
        FE_DBG("[%s][%d] pParam is NULL", __FUNCTION__, __LINE__);
        return ERROR_NULL_PTR;
    }
    const bool motorCmd = enCmd >= FRONTEND_MOTOR_SET_COORDINATE && enCmd <= FRONTEND_MOTOR_SET_MANUAL;
    if (motorCmd && enCmd != g_prevMotorCmd) {
        g_motorSent = false;
    }
    S32 result = ERROR_NOT_SUPPORTED;
    switch (enCmd) {
        case FRONTEND_SET_LNB_POWER: {
            auto power = *static_cast<FRONTEND_LNB_POWER_E*>(pParam);
            result = setLnbPower(power, d.sat_conf.stFacilityCfg.enPolar);
            FE_DBG("function: %s ,set LNB power=%d,enPreMotorCmd=%d!", __FUNCTION__, power, g_prevMotorCmd);
            break;
        }
        case FRONTEND_SET_SWITCH_22K: {
            auto sw = *static_cast<FRONTEND_SWITCH_22K_E*>(pParam);
            result = setTone(sw == FRONTEND_SWITCH_22K_ON ? SEC_TONE_ON : SEC_TONE_OFF);
            FE_DBG("function: %s ,lnb22kSwitch=%d", __FUNCTION__, sw);
            break;
        }
        case FRONTEND_DISEQC_SWITCH_4PORT: {
            auto* p = static_cast<FRONTEND_DISEQC_SWITCH4PORT_S*>(pParam);
            result = AM_FEND_Diseqccmd_SetLNBPort4(d.dev_no, p->enPort - 1, 0, 0);
            FE_DBG("function: %s ,lnbPort 1.0=%d", __FUNCTION__, p->enPort);
            break;
        }
        case FRONTEND_DISEQC_SWITCH_16PORT: {
            auto* p = static_cast<FRONTEND_DISEQC_SWITCH16PORT_S*>(pParam);
            result = AM_FEND_Diseqccmd_SetLNBPort16(d.dev_no, p->enPort - 1, 0, 0);
            FE_DBG("function: %s ,lnbPort  1.1=%d", __FUNCTION__, p->enPort);
            break;
        }
        case FRONTEND_MOTOR_SET_COORDINATE: {
            auto* p = static_cast<FRONTEND_COORDINATE_S*>(pParam);
            g_localLongitude = p->u16MyLongitude;
            g_localLatitude = p->u16MyLatitude;
            FE_DBG("function: %s ,longitude=%f,unitStep=%f", __FUNCTION__, g_localLongitude, g_localLatitude);
            break;
        }
        case FRONTEND_MOTOR_STORE_POSITION: {
            auto* p = static_cast<FRONTEND_MOTOR_POSITION_S*>(pParam);
            result = AM_FEND_Diseqccmd_StorePosition(d.dev_no, static_cast<unsigned char>(p->u32Pos & 0xFF));
            FE_DBG("function: %s ,store position=%d", __FUNCTION__, p->u32Pos);
            break;
        }
        case FRONTEND_MOTOR_GOTO_POSITION: {
            auto* p = static_cast<FRONTEND_MOTOR_POSITION_S*>(pParam);
            result = AM_FEND_Diseqccmd_GotoPositioner(d.dev_no, static_cast<unsigned char>(p->u32Pos & 0xFF));
            FE_DBG("function: %s ,goto position=%d", __FUNCTION__, p->u32Pos);
            break;
        }
        case FRONTEND_MOTOR_LIMIT: {
            auto* p = static_cast<FRONTEND_MOTOR_LIMIT_S*>(pParam);
            if (p->enLimit == FRONTEND_MOTOR_LIMIT_EAST) {
                result = AM_FEND_Diseqccmd_SetPositionerELimit(d.dev_no);
            } else if (p->enLimit == FRONTEND_MOTOR_LIMIT_WEST) {
                result = AM_FEND_Diseqccmd_SetPositionerWLimit(d.dev_no);
            } else {
                result = AM_FEND_Diseqccmd_DisablePositionerLimit(d.dev_no);
            }
            FE_DBG("function: %s ,motor enLimit=%d", __FUNCTION__, p->enLimit);
            break;
        }
        case FRONTEND_MOTOR_MOVE: {
            auto* p = static_cast<FRONTEND_MOTOR_MOVE_S*>(pParam);
            uint8_t steps = static_cast<uint8_t>(p->u32RunningSteps & 0xFF);
            if (steps != 0) {
                result = driveMotor(p->enDir, steps);
            } else if (!g_motorSent) {
                // One continuous drive until the command changes.
                result = driveMotor(p->enDir, 0);
                g_motorSent = true;
            }
            FE_DBG("function: %s ,enDir=%d,params=%d", __FUNCTION__, p->enDir, p->u32RunningSteps);
            break;
        }
        case FRONTEND_MOTOR_STOP:
            result = AM_FEND_Diseqccmd_SetPositionerHalt(d.dev_no);
            g_motorSent = true;
            FE_DBG("function: %s ,stop motor !", __FUNCTION__);
            break;
        case FRONTEND_MOTOR_CALC_ANGULAR: {
            auto* p = static_cast<FRONTEND_MOTOR_CALC_ANGULAR_S*>(pParam);
            FE_DBG("function: %s ,enDir=%d,unitStep=%d", __FUNCTION__, p->u16SatLongitude, p->u16Angular);
            break;
        }
        case FRONTEND_MOTOR_GOTO_ANGULAR: {
            auto* p = static_cast<FRONTEND_MOTOR_USALS_ANGULAR_S*>(pParam);
            result = AM_FEND_Diseqccmd_GotoxxAngularPositioner(d.dev_no, g_localLongitude, g_localLatitude,
                                                               static_cast<double>(p->u32Angular));
            FE_DBG("function: %s ,u32Angular=%d", __FUNCTION__, p->u32Angular);
            break;
        }
        case FRONTEND_MOTOR_RECALCULATE:
            result = gotoReference();
            FE_DBG("function: %s ,goto reference !", __FUNCTION__);
            break;
        default:
            FE_DBG("function: %s unsupport CMD !", __FUNCTION__);
            break;
    }
    if (motorCmd) {
        g_prevMotorCmd = enCmd;
    }
    return result;
}

S32 aml_frontend_get_lnb_pwr_status(FRONTEND_DEVICE_S*, HANDLE, FRONTEND_LNB_PWR_STATUS_E*) {
    FE_DBG("exit: %s ,line %d", __FUNCTION__, __LINE__);
    return ERROR_NOT_SUPPORTED;
}

S32 aml_frontend_blind_scan_init(FRONTEND_DEVICE_S*, HANDLE, const FRONTEND_BLINDSCAN_INIT_PARAMS_S*) {
    FE_DBG("exit: %s", __FUNCTION__);
    return SUCCESS;
}

S32 aml_frontend_abort(FRONTEND_DEVICE_S*, HANDLE) {
    AML_DEMOD_DEV& d = aml_demod_local;
    FE_DBG("enter: aml_frontend_abort %s", __FUNCTION__);
    if (d.sat_conf.stSatLnbCfg.enLnbType != FRONTEND_LNB_UNICABLE) {
        AM_FEND_BlindExit(d.dev_no);
    } else {
        g_scan.stop();  // ends at its next poll; joined unless called from the scan
    }
    FE_DBG("exit: aml_frontend_abort %s", __FUNCTION__);
    return SUCCESS;
}
