#pragma once
// Front ends (digital AM_FEND_, analogue AM_VLFEND_), the event dispatcher
// (AM_EVT_), time-outs (AM_TIME_) and AM_FileEcho.
//
// Simulated: one state per process (opened devices and modes, the last
// parameters set, voltage, tone, properties) with scripted readings (BER,
// SNR, strength, analogue status, sound-system word, the parameters the
// demodulator reports, PLP and TMCC answers). Events run on one dispatcher
// thread like the vendor's event thread; tests inject them with
// vyrsoc::sim::fendEmit and wait with fendFlush until they are delivered.
// The call log carries DiSEqC messages as hex bytes and property values.
//
// The Linux DVB (v3) records are declared here with the vendor's `analog`
// member, so <linux/dvb/frontend.h> must not be included beside this header.
#include <cstdint>
#include <ctime>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "vyrsoc/sim.h"

extern "C" {

typedef int AM_Bool_t;
#define AM_TRUE 1
#define AM_FALSE 0

typedef enum fe_type {
    FE_QPSK = 0,
    FE_QAM = 1,
    FE_OFDM = 2,
    FE_ATSC = 3,
    FE_ANALOG = 4,
    FE_DTMB = 5,
    FE_ISDBT = 6
} fe_type_t;

typedef enum fe_status {
    FE_HAS_SIGNAL = 0x01,
    FE_HAS_CARRIER = 0x02,
    FE_HAS_VITERBI = 0x04,
    FE_HAS_SYNC = 0x08,
    FE_HAS_LOCK = 0x10,
    FE_TIMEDOUT = 0x20,
    FE_REINIT = 0x40
} fe_status_t;

typedef enum fe_spectral_inversion { INVERSION_OFF, INVERSION_ON, INVERSION_AUTO } fe_spectral_inversion_t;

typedef enum fe_code_rate {
    FEC_NONE = 0,
    FEC_1_2,
    FEC_2_3,
    FEC_3_4,
    FEC_4_5,
    FEC_5_6,
    FEC_6_7,
    FEC_7_8,
    FEC_8_9,
    FEC_AUTO,
    FEC_3_5,
    FEC_9_10
} fe_code_rate_t;

typedef enum fe_modulation {
    QPSK,
    QAM_16,
    QAM_32,
    QAM_64,
    QAM_128,
    QAM_256,
    QAM_AUTO,
    VSB_8,
    VSB_16,
    PSK_8,
    APSK_16,
    APSK_32,
    DQPSK
} fe_modulation_t;

typedef enum fe_transmit_mode {
    TRANSMISSION_MODE_2K,
    TRANSMISSION_MODE_8K,
    TRANSMISSION_MODE_AUTO,
    TRANSMISSION_MODE_4K
} fe_transmit_mode_t;

typedef enum fe_bandwidth {
    BANDWIDTH_8_MHZ,
    BANDWIDTH_7_MHZ,
    BANDWIDTH_6_MHZ,
    BANDWIDTH_AUTO
} fe_bandwidth_t;

typedef enum fe_guard_interval {
    GUARD_INTERVAL_1_32,
    GUARD_INTERVAL_1_16,
    GUARD_INTERVAL_1_8,
    GUARD_INTERVAL_1_4,
    GUARD_INTERVAL_AUTO
} fe_guard_interval_t;

typedef enum fe_hierarchy {
    HIERARCHY_NONE,
    HIERARCHY_1,
    HIERARCHY_2,
    HIERARCHY_4,
    HIERARCHY_AUTO
} fe_hierarchy_t;

typedef enum fe_sec_voltage { SEC_VOLTAGE_13, SEC_VOLTAGE_18, SEC_VOLTAGE_OFF } fe_sec_voltage_t;
typedef enum fe_sec_tone_mode { SEC_TONE_ON, SEC_TONE_OFF } fe_sec_tone_mode_t;
typedef enum fe_sec_mini_cmd { SEC_MINI_A, SEC_MINI_B } fe_sec_mini_cmd_t;

// Delivery systems of the DTV property 17.
#define SYS_DVBT2 16
#define DTV_DELIVERY_SYSTEM 17
#define DTV_ISDBT_TMCC 18
#define DTV_DVBT2_PLP_ID 43

struct dvb_qpsk_parameters {
    uint32_t symbol_rate;
    fe_code_rate_t fec_inner;
};

struct dvb_qam_parameters {
    uint32_t symbol_rate;
    fe_code_rate_t fec_inner;
    fe_modulation_t modulation;
};

struct dvb_vsb_parameters {
    fe_modulation_t modulation;
};

struct dvb_ofdm_parameters {
    fe_bandwidth_t bandwidth;
    fe_code_rate_t code_rate_HP;
    fe_code_rate_t code_rate_LP;
    fe_modulation_t constellation;
    fe_transmit_mode_t transmission_mode;
    fe_guard_interval_t guard_interval;
    fe_hierarchy_t hierarchy_information;
};

// The vendor's analogue member: `std` is a V4L2 standard set with colour flags.
struct dvb_analog_parameters {
    uint32_t audmode;
    uint32_t soundsys;
    uint64_t std;
    uint32_t flag;  // bit 0: channel-scan mode
    uint32_t afc_range;
};

struct dvb_frontend_parameters {
    uint32_t frequency;  // Hz; kHz for satellite
    fe_spectral_inversion_t inversion;
    union {
        struct dvb_qpsk_parameters qpsk;
        struct dvb_qam_parameters qam;
        struct dvb_ofdm_parameters ofdm;
        struct dvb_vsb_parameters vsb;
        struct dvb_analog_parameters analog;
    } u;
};

struct dvb_frontend_event {
    fe_status_t status;
    struct dvb_frontend_parameters parameters;
};

struct dvb_diseqc_master_cmd {
    uint8_t msg[6];
    uint8_t msg_len;
};

struct dtv_property {
    uint32_t cmd;
    uint32_t reserved[3];
    union {
        uint32_t data;
        struct {
            uint8_t data[32];
            uint32_t len;
            uint32_t reserved1[3];
            void* reserved2;
        } buffer;
    } u;
    int result;
};

struct dtv_properties {
    uint32_t num;
    struct dtv_property* props;
};

// Analogue status: `atv_lock` not 0 when the picture carrier is locked.
typedef struct {
    uint8_t atv_lock;
    uint64_t std;
    uint32_t audmode;
    int snr;
    int afc;
    union {
        uint32_t reserved[2];
        uint8_t bytes[8];
    } out;
} atv_status_t;

typedef struct {
    int mode;  // -1: keep the device's mode
} AM_FEND_OpenPara_t;

typedef AM_FEND_OpenPara_t AM_VLFEND_OpenPara_t;

typedef enum {
    AM_FEND_BLIND_START = 0,
    AM_FEND_BLIND_UPDATEPROCESS = 1,
    AM_FEND_BLIND_UPDATETP = 2
} AM_FEND_BlindEventType_t;

// A blind-scan report: progress in percent, or a transponder found
// (`parameters.frequency` kHz, `parameters.u.qpsk.symbol_rate` symbols/s).
typedef struct {
    AM_FEND_BlindEventType_t type;
    unsigned int process;
    struct dvb_frontend_parameters parameters;
} AM_FEND_BlindEvent_t;

typedef void (*AM_FEND_BlindCallback_t)(long dev_no, AM_FEND_BlindEvent_t* evt, void* user_data);

// Event ids of the front ends.
#define AM_FEND_EVT_STATUS_CHANGED 0x0A000001
#define AM_FEND_EVT_RF_CHANGED 0x0A000002
#define AM_VLFEND_EVT_STATUS_CHANGED 0x0A000006

typedef void (*AM_EVT_Callback_t)(long dev_no, int event_type, void* param, void* data);

int AM_FEND_Open(int dev_no, const AM_FEND_OpenPara_t* para);
int AM_FEND_Close(int dev_no);
int AM_FEND_SetMode(int dev_no, int mode);
int AM_FEND_SetPara(int dev_no, const struct dvb_frontend_parameters* para);
// Sets the parameters and waits for the outcome (the simulation answers at once).
int AM_FEND_Lock(int dev_no, const struct dvb_frontend_parameters* para, fe_status_t* status);
int AM_FEND_GetPara(int dev_no, struct dvb_frontend_parameters* para);
int AM_FEND_GetStatus(int dev_no, fe_status_t* status);
int AM_FEND_SetSubSystem(int dev_no, unsigned int sub_sys);
int AM_FEND_SetProp(int dev_no, const struct dtv_properties* prop);
int AM_FEND_GetProp(int dev_no, struct dtv_properties* prop);
int AM_FEND_GetBER(int dev_no, int* ber);
int AM_FEND_GetSNR(int dev_no, int* snr);
int AM_FEND_GetStrength(int dev_no, int* strength);
int AM_FEND_GetAtvStatus(int dev_no, atv_status_t* status);
int AM_FEND_SetVoltage(int dev_no, fe_sec_voltage_t voltage);
int AM_FEND_SetTone(int dev_no, fe_sec_tone_mode_t tone);
int AM_FEND_DiseqcSendMasterCmd(int dev_no, struct dvb_diseqc_master_cmd* cmd);
int AM_FEND_DiseqcSendBurst(int dev_no, fe_sec_mini_cmd_t minicmd);
int AM_FEND_Diseqccmd_SetLNBPort4(int dev_no, int lnbport, int polarisation, int lnb_lof_type);
int AM_FEND_Diseqccmd_SetLNBPort16(int dev_no, int lnbport, int polarisation, int lnb_lof_type);
int AM_FEND_Diseqccmd_StorePosition(int dev_no, unsigned char position);
int AM_FEND_Diseqccmd_GotoPositioner(int dev_no, unsigned char position);
int AM_FEND_Diseqccmd_SetPositionerELimit(int dev_no);
int AM_FEND_Diseqccmd_SetPositionerWLimit(int dev_no);
int AM_FEND_Diseqccmd_DisablePositionerLimit(int dev_no);
int AM_FEND_Diseqccmd_SetPositionerHalt(int dev_no);
int AM_FEND_Diseqccmd_GotoxxAngularPositioner(int dev_no, double local_longitude, double local_latitude,
                                              double satellite_longitude);
int AM_FEND_Diseqccmd_SetODUChannel(int dev_no, unsigned char ub_number, unsigned char inputbank_number,
                                    int transponder_freq, int oscillator_freq, int ub_freq);
// Starts the blind scan; the simulation reports nothing until a test
// calls fendBlindReport.
int AM_FEND_BlindScan(int dev_no, AM_FEND_BlindCallback_t cb, void* user_data, unsigned int start_freq,
                      unsigned int stop_freq);
int AM_FEND_BlindExit(int dev_no);

int AM_VLFEND_Open(int dev_no, const AM_VLFEND_OpenPara_t* para);
int AM_VLFEND_Close(int dev_no);
int AM_VLFEND_SetMode(int dev_no, int mode);
int AM_VLFEND_SetPara(int dev_no, const struct dvb_frontend_parameters* para);
int AM_VLFEND_GetPara(int dev_no, struct dvb_frontend_parameters* para);
int AM_VLFEND_GetStatus(int dev_no, fe_status_t* status);
int AM_VLFEND_GetAtvStatus(int dev_no, atv_status_t* status);
int AM_VLFEND_GetSoundSystem(int dev_no, int* sound_sys);
int AM_VLFEND_SetSoundOutputMode(int dev_no, int mode);
int AM_VLFEND_DetectStandard(int dev_no);

int AM_EVT_Subscribe(long dev_no, int event_type, AM_EVT_Callback_t cb, void* data);
// Returns once no handler of this subscription is running (unless called
// from a handler itself).
int AM_EVT_Unsubscribe(long dev_no, int event_type, AM_EVT_Callback_t cb, void* data);

// The absolute time `timeout` ms from now on the monotonic clock.
int AM_TIME_GetTimeSpecTimeout(int timeout, struct timespec* ts);

// Writes `cmd` to the existing file `name` (under the root prefix).
int AM_FileEcho(const char* name, const char* cmd);
}

namespace vyrsoc::sim {

struct FendState {
    // Devices and modes.
    bool fendOpen = false;
    bool vlfendOpen = false;
    int fendMode = -1;
    int vlfendMode = -1;
    // Parameters last set (SetPara or Lock) on each front end.
    dvb_frontend_parameters fendPara{};
    dvb_frontend_parameters vlfendPara{};
    // What GetPara answers; unset (`reportSet` false) it answers the last parameters set.
    bool reportSet = false;
    dvb_frontend_parameters reported{};
    bool vlReportSet = false;
    dvb_frontend_parameters vlReported{};
    // An event AM_FEND_SetPara delivers before it returns, as a driver may
    // report while parameters are still being applied.
    bool emitOnSetPara = false;
    dvb_frontend_event setParaEvent{};
    // Status AM_FEND_Lock and GetStatus answer.
    int lockStatus = FE_HAS_LOCK;
    unsigned int subSystem = 0;
    // Last value set per property number.
    std::vector<std::pair<uint32_t, uint32_t>> propsSet;
    // Readings.
    int ber = 0;
    int snr = 0;
    int strength = 0;
    atv_status_t atvStatus{};
    int soundSystem = 0;      // the sound-system word
    int soundOutputSet = -1;  // last word written by SetSoundOutputMode
    int detections = 0;
    // PLP identifiers the driver reports for property 43; `plpCount` is the
    // count it claims (may differ from the list, as a faulty driver could).
    std::vector<uint8_t> plpIds;
    uint32_t plpCount = 0;
    uint32_t tmcc[3] = {0, 0, 0};  // system id, emergency flag, partial flag
    // Secondary equipment control.
    int voltage = SEC_VOLTAGE_OFF;
    int tone = SEC_TONE_OFF;
    std::vector<std::vector<uint8_t>> diseqc;  // master commands sent
    bool blindRunning = false;
};

Family<FendState>& fend();

// Queues an event for the dispatcher thread (the subscribers of (dev, evt)
// are called with `param`, copied here).
void fendEmit(long dev_no, int event_type, const dvb_frontend_event& event);
// Waits until every event queued so far has been delivered and no handler runs.
bool fendFlush(int timeoutMs = 10000);
// Number of subscriptions of (dev, evt).
size_t fendSubscribers(long dev_no, int event_type);
// Deadlines handed out by AM_TIME_GetTimeSpecTimeout since the process
// started (not in the call log: a waiting loop asks for one every round).
size_t fendTimeoutQueries();
// Hands a report to the callback of the running blind scan (on the caller's
// thread, as the library's scan thread would); false without a scan.
bool fendBlindReport(AM_FEND_BlindEvent_t event);

}  // namespace vyrsoc::sim
