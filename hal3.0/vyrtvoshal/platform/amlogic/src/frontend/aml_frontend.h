#pragma once
// Inside the frontend module: the one state record every device works on,
// the operations behind the slots and the helpers the sources share.
#include <pthread.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "tvos_hal_frontend.h"
#include "vyrsoc/fend.h"

typedef struct {
    AM_Bool_t used;
    FRONTEND_REG_CALLBACK_PARAMS_S para;
} aml_fe_cbf_t;

// Lock order: `lock` before `callBackLock`, never the reverse. The lock-event
// handler runs on the SoC library's event thread without `lock`, so the fields
// it touches are atomic.
struct AML_DEMOD_DEV {
    AML_DEMOD_DEV();
    int inited = 0;
    int dev_no = 0;
    int bOpenATVFE = 0;
    int bOpenDTVFE = 0;
    FRONTEND_FE_TYPE_E fr_fe_type = static_cast<FRONTEND_FE_TYPE_E>(0);
    pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
    pthread_mutex_t callBackLock = PTHREAD_MUTEX_INITIALIZER;
    // Monotonic, as the monitor's deadlines; made once with the record.
    pthread_cond_t cond;
    std::atomic<int> demod_type{FE_DTMB};
    std::atomic<int> enableCallback{0};
    std::atomic<int> demo_lock{0};
    std::atomic<U32> sync_flag{1};
    dvb_frontend_parameters para{};
    // para.frequency as the event thread reads it.
    std::atomic<uint32_t> para_frequency{0};
    FRONTEND_OPEN_PARAMS_S openParam{};
    FRONTEND_SCAN_INFO_S scan_info{};
    aml_fe_cbf_t cb[3]{};
    std::atomic<int> enOldStatus{0};
    dvb_frontend_parameters para_bak{};
    U8 plp_ids[256]{};
    U8 plp_num = 0;
    atv_status_t atv_status{};
    FRONTEND_SAT_CONFIG_S sat_conf{};
    pthread_t th{};
    bool thStarted = false;
    std::atomic<int> running{0};
    FRONTEND_ISDBT_TMCC_INFO_S tmcc{};
};

extern AML_DEMOD_DEV aml_demod_local;

// Holds a pthread mutex for a scope.
class FeLockGuard {
public:
    explicit FeLockGuard(pthread_mutex_t* m) : m_mutex(m) { pthread_mutex_lock(m_mutex); }
    ~FeLockGuard() { pthread_mutex_unlock(m_mutex); }
    FeLockGuard(const FeLockGuard&) = delete;
    FeLockGuard& operator=(const FeLockGuard&) = delete;

private:
    pthread_mutex_t* m_mutex;
};

// The open check, called with `lock` held: 0, 0xFF000104 before init, 0xFF000906
// with no frontend open (logged with the operation's name).
S32 aml_fe_check_open(const char* op);

// Holds `lock` for a scope and runs the open check; operations go on only
// when ok() and answer result() otherwise.
class FeOpenGuard {
public:
    explicit FeOpenGuard(const char* op) : m_guard(&aml_demod_local.lock), m_result(aml_fe_check_open(op)) {}
    bool ok() const { return m_result == SUCCESS; }
    S32 result() const { return m_result; }

private:
    FeLockGuard m_guard;
    S32 m_result;
};

// The connect and tuner status: 2 scanning while a tune waits for its first
// event, then 3 locked or 1 unlocked (the same numbers in both types).
int aml_fe_connect_state();

// Conversions to the Linux DVB values and back.
int DemodTypeApp2Local(U32 type);
fe_bandwidth_t BandWidthApp2Local(FRONTEND_BAND_WIDTH_E bw);
fe_modulation_t QAMApp2Local(FRONTEND_MODULATION_E mod);
FRONTEND_MODULATION_E Local2QAMApp(int mod);

// Frontend open and close, called with `lock` held.
void aml_fe_open_dtv();
void aml_fe_close_dtv();
void aml_fe_open_atv();
void aml_fe_close_atv();

// Ends every thread and subscription of the module: the unicable scan, the
// lock-event subscription and the monitor (close, term and unload). Never
// called with `lock` held.
void aml_fe_stop_activity();

// Callbacks and events.
void aml_fe_lock_event_handler(long dev_no, int event_type, void* param, void* data);
int aml_fe_start_monitor();
void aml_fe_stop_monitor();
void aml_fe_read_tmcc(FRONTEND_ISDBT_TMCC_INFO_S* tmcc);

// Satellite: the request branch of the tuning operation (fills `para` and
// "changed", answers 0 or 0xFF000101), called with `lock` held; `unicable`
// is what aml_fe_is_unicable_scan told before the old scan was stopped.
S32 aml_fe_sat_request(const FRONTEND_SAT_SCAN_INFO_S* s, bool unicable, int* changed);
// Stops and joins a running unicable scan; never called with `lock` held.
// From the scan's own thread it only stops it.
void aml_fe_stop_unicable_scan();
// Held by a tuning request before `lock`, from the old scan's stop to the
// new scan's start.
std::unique_lock<std::mutex> aml_fe_request_lock();
// Whether the request would start a unicable scan.
bool aml_fe_is_unicable_scan(const FRONTEND_SCAN_INFO_S* scan);
// The status lock events feed to the unicable scan.
void aml_fe_unicable_status(FRONTEND_FE_STATUS_E status);

// Analogue: the standard word for tuning; 0 for an unsupported colour system.
U32 aml_fe_atv_std(FRONTEND_ATV_CLRSYS colour, FRONTEND_ATV_AUDSYS audio);
// Signal metrics.
U32 aml_fe_quality_from_snr(int demodType, U32 feType, int demoLock, int snr, bool cxd2856);
U32 aml_fe_strength_from_raw(U32 feType, int raw, bool cxd2856);
float aml_fe_ber_from_raw(int raw, int demoLock);
bool aml_fe_sysfs_exists(const char* path);

// The slots.
S32 aml_frontend_init(FRONTEND_DEVICE_S* pstDev, const FRONTEND_INIT_PARAMS_S* pstInitParams);
S32 aml_frontend_open(FRONTEND_DEVICE_S* pstDev, HANDLE* phFrontend,
                      const FRONTEND_OPEN_PARAMS_S* pstOpenParams);
S32 aml_frontend_close(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend);
S32 aml_frontend_open_input_channel(FRONTEND_DEVICE_S* pstDev, HANDLE* phFrontend);
S32 aml_frontend_close_input_channel(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend);
S32 aml_frontend_get_handle(FRONTEND_DEVICE_S* pstDev, U32 u32FrontendIndex, HANDLE* phFrontend);
S32 aml_frontend_term(FRONTEND_DEVICE_S* pstDev, const FRONTEND_TERM_PARAMS_S* pstTermParams);
S32 aml_frontend_get_scan_info(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend,
                               FRONTEND_SCAN_INFO_S* pstScanInfo);
S32 aml_frontend_sat_config_lnb(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend,
                                const FRONTEND_SAT_CONFIG_S* pstSatConfig);
S32 aml_frontend_sat_init_lnb(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend,
                              const FRONTEND_SAT_LNB_CONFIG_S* pstLnbConfig);
S32 aml_frontend_sat_config_antenna(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend,
                                    FRONTEND_ANTENNA_CMD_TYPE_E enCmd, void* pParam);
S32 aml_frontend_get_lnb_pwr_status(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend,
                                    FRONTEND_LNB_PWR_STATUS_E* penStatus);
S32 aml_frontend_start_scan(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend,
                            const FRONTEND_SCAN_INFO_S* pstScanParams, U8 bSynch, U32 u32TimeOut);
S32 aml_frontend_abort(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend);
S32 aml_frontend_register_callback(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend,
                                   const FRONTEND_REG_CALLBACK_PARAMS_S* pstRegParams);
S32 aml_frontend_config_callback(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, void* pCallback,
                                 FRONTEND_CFG_CALLBACK_E enCallbackCfg);
S32 aml_frontend_lock(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend);
S32 aml_frontend_get_bert(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, float* pfBer);
S32 aml_frontend_get_signal_quality(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, U32* pu32Quality);
S32 aml_frontend_get_signal_strength(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, U32* pu32Strength);
S32 aml_frontend_get_atvsignalinfo(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend,
                                   FRONTEND_ATV_SIGNALINFO_S* pstSignalInfo);
S32 aml_frontend_get_connect_status(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend,
                                    FRONTEND_FE_STATUS_E* penStatus);
S32 aml_frontend_get_tuner_status(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend,
                                  FRONTEND_TUNER_STATUS_E* penStatus);
S32 aml_frontend_get_info(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, FRONTEND_INFO_S* pstInfo);
S32 aml_frontend_get_capability(FRONTEND_DEVICE_S* pstDev, FRONTEND_CAPABILITY_S* pstCapability);
S32 aml_frontend_get_channel_num(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, U8* pu8ChannelNum);
S32 aml_frontend_get_channel_info(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, U8 u8ChannelIndex,
                                  FRONTEND_G2_CHANNEL_INFO_S* pstChannelInfo, U32 u32Timeout);
S32 aml_frontend_config_channel(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, U8 u8ChannelIndex,
                                const FRONTEND_G2_REQ_PARAMS_S* pstReq, FRONTEND_G2_RPN_PARAMS_S* pstRpn,
                                U32 u32Timeout);
S32 aml_frontend_config_tsout(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, FRONTEND_TSOUT_CMD_TYPE_E enCmd,
                              void* pParam);
S32 aml_frontend_atv_get_lock_status(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend,
                                     FRONTEND_ATV_LOCK_STATUS_E* penLockStatus);
S32 aml_frontend_atv_fineTune(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, S32 s32Offset);
S32 aml_frontend_standby(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend);
S32 aml_frontend_wakeup(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend);
S32 aml_frontend_switch_work_mode(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, FRONTEND_FE_TYPE_E enFeType,
                                  FRONTEND_SAT_SWITCH_CTRL_E enSwitch);
S32 aml_frontend_atv_get_band(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, U32 u32Freq,
                              FRONTEND_ATV_BAND* penAtvBand);
S32 aml_frontend_atv_set_step(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, FRONTEND_TUNER_STEP enStep);
S32 aml_frontend_atv_get_color_system(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend,
                                      FRONTEND_ATV_CLRSYS* penColorSys);
S32 aml_frontend_atv_set_color_system(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend,
                                      FRONTEND_ATV_CLRSYS enColorSys);
S32 aml_frontend_atv_get_sound_system(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend,
                                      FRONTEND_ATV_AUDSYS* penAudioSys);
S32 aml_frontend_atv_set_sound_system(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend,
                                      FRONTEND_ATV_AUDSYS enAudioSys);
S32 aml_frontend_atv_get_sif_out_mode_list(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend,
                                           FRONTEND_ATV_SIF_OUTMODE* pSifOutMode, int* length);
S32 aml_frontend_atv_set_sif_out_mode(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend,
                                      FRONTEND_ATV_SIF_OUTMODE enSifOutMode);
S32 aml_frontend_atv_get_sif_out_mode(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend,
                                      FRONTEND_ATV_SIF_OUTMODE* pSifOutMode);
S32 aml_frontend_atv_set_topAdjustment(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, U32 u32Top);
S32 aml_frontend_atv_get_lock_times(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, S32* ps32LockTimeMs);
S32 aml_frontend_get_dvbc_tune_info(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend,
                                    FRONTEND_CABLE_TUNE_INFO_S* pstDvbcTuneInfo);
S32 aml_frontend_set_dvbc_auto_symbol_limit(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, U32 u32SymLowerLimit,
                                            U32 u32SymUpperLimit);
S32 aml_frontend_blind_scan_init(FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend,
                                 const FRONTEND_BLINDSCAN_INIT_PARAMS_S* pstInitParams);
