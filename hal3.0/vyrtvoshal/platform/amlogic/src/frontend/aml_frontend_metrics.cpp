// Status and signal metrics: the demodulator's raw BER, SNR and strength
// readings turned into the values the host shows (the module's calibration).
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "aml_frontend.h"
#include "frontend_log.h"
#include "vyrhost/root_path.h"

namespace {

const char kCxd2856Node[] = "/sys/class/cxd2856";

// One row of a piecewise table: readings up to `upTo` give base + (x - from) * num / den.
struct Row {
    int upTo;
    int base;
    int from;
    int num;
    int den;
};

int fromTable(const Row* rows, size_t count, int x, int above) {
    for (size_t i = 0; i < count; ++i) {
        if (x <= rows[i].upTo) {
            return rows[i].base + (x - rows[i].from) * rows[i].num / rows[i].den;
        }
    }
    return above;
}

template <size_t N>
int fromTable(const Row (&rows)[N], int x, int above) {
    return fromTable(rows, N, x, above);
}

const Row kSatellite[] = {
    {20, 0, 0, 0, 1},       {30, 0, 20, 1, 5},      {50, 0, 40, 2, 5},    {60, 0, 50, 5, 10},
    {70, 5, 60, 5, 10},     {80, 10, 70, 15, 10},   {90, 25, 80, 25, 10}, {100, 50, 90, 30, 10},
    {110, 80, 100, 10, 10}, {120, 90, 110, 10, 10},
};

const Row kSatellite2[] = {
    {20, 0, 0, 0, 1},       {30, 0, 20, 1, 5},      {50, 0, 40, 2, 5},      {70, 0, 60, 3, 10},
    {80, 0, 70, 5, 10},     {90, 5, 80, 5, 10},     {100, 10, 90, 16, 10},  {110, 26, 100, 17, 10},
    {120, 43, 110, 17, 10}, {130, 60, 120, 16, 10}, {140, 76, 130, 17, 10}, {150, 93, 140, 7, 10},
};

const Row kDvbT[] = {
    {90, 1, 0, 0, 1},       {100, 0, 90, 1, 10},    {120, 0, 110, 11, 10},  {160, 0, 110, 21, 10},
    {170, 0, 160, 31, 10},  {180, 31, 170, 18, 10}, {190, 49, 180, 16, 10}, {200, 65, 190, 15, 10},
    {210, 80, 200, 12, 10}, {220, 92, 210, 8, 10},
};

const Row kDvbT2[] = {
    {90, 1, 0, 0, 1},       {100, 0, 90, 1, 10},    {120, 0, 110, 6, 10},   {160, 0, 120, 10, 10},
    {170, 0, 160, 16, 10},  {180, 0, 170, 26, 10},  {190, 26, 180, 17, 10}, {200, 43, 190, 17, 10},
    {210, 60, 200, 16, 10}, {220, 76, 210, 22, 10}, {230, 98, 220, 2, 10},
};

const Row kIsdbt[] = {
    {190, 1, 0, 0, 1},
    {200, 0, 190, 1, 10},
    {250, 1, 200, 85, 50},
    {260, 85, 250, 15, 10},
};

const Row kStrengthSatellite[] = {
    {-90, 0, 0, 0, 1},    {-85, 0, -90, 35, 5},  {-80, 62, -80, 45, 10},
    {-70, 80, -70, 2, 1}, {-60, 96, -60, 4, 10},
};

const Row kStrengthCable[] = {
    {-70, 1, 0, 0, 1},      {-60, 0, -70, 2, 1},    {-50, 20, -60, 30, 10},
    {-40, 50, -50, 40, 10}, {-30, 90, -40, 10, 10},
};

const Row kStrengthTerrestrial[] = {
    {-95, 1, 0, 0, 1},      {-85, 0, -95, 5, 10},   {-75, 5, -85, 17, 10},
    {-65, 22, -75, 40, 10}, {-55, 62, -65, 30, 10}, {-45, 92, -55, 8, 10},
};

}  // namespace

bool aml_fe_sysfs_exists(const char* path) {
    struct stat st;
    return stat(vyrhost::rootPath(path).c_str(), &st) == 0;
}

U32 aml_fe_quality_from_snr(int demodType, U32 feType, int demoLock, int x, bool cxd2856) {
    int q;
    switch (demodType) {
        case FE_QPSK:
            q = feType == FRONTEND_FE_SATELLITE2 ? fromTable(kSatellite2, x, 100)
                                                 : fromTable(kSatellite, x, 100);
            break;
        case FE_QAM:
            if (demoLock != 1) {
                x = 0;
            }
            q = x <= 220 ? 1 : x <= 319 ? x - 220 : 100;
            break;
        case FE_OFDM:
            q = feType == FRONTEND_FE_TERRESTRIAL2 ? fromTable(kDvbT2, x, 100) : fromTable(kDvbT, x, 100);
            break;
        case FE_ISDBT:
            if (cxd2856) {
                // Wide: the reading is the demodulator's, any int; below 0 gives 0 anyway.
                const int64_t scaled = (int64_t{x} + 2) * 13 / 3 - 189;
                q = x <= 65 ? static_cast<int>(std::min<int64_t>(std::max<int64_t>(scaled, -1), 100)) : 100;
            } else {
                q = fromTable(kIsdbt, x, 100);
            }
            break;
        default:
            q = x;
            break;
    }
    return q < 0 ? 0 : static_cast<U32>(q);  // part of some rows falls below 0
}

U32 aml_fe_strength_from_raw(U32 feType, int raw, bool cxd2856) {
    const int s = static_cast<int16_t>(raw);
    int v;
    switch (feType) {
        case FRONTEND_FE_SATELLITE1:
        case FRONTEND_FE_SATELLITE2:
            v = fromTable(kStrengthSatellite, s, 100);
            break;
        case FRONTEND_FE_CABLE1:
        case FRONTEND_FE_CABLE2:
            v = fromTable(kStrengthCable, s, 100);
            break;
        case FRONTEND_FE_ISDBT1:
            if (cxd2856) {
                v = s > 49 ? 100 : s < 0 ? 0 : static_cast<int>(s * 2.8 - 34.6);
                break;
            }
            v = fromTable(kStrengthTerrestrial, s, 100);
            break;
        case FRONTEND_FE_TERRESTRIAL1:
        case FRONTEND_FE_TERRESTRIAL2:
            v = fromTable(kStrengthTerrestrial, s, 100);
            break;
        default:
            return static_cast<U8>(raw);
    }
    return v < 0 ? 0 : static_cast<U8>(v);
}

float aml_fe_ber_from_raw(int raw, int demoLock) {
    if (demoLock != 1) {
        return 0.0f;
    }
    if (raw == 0) {
        return std::nextafter(0.026f, 0.0f);
    }
    if (raw <= 9999) {
        return static_cast<float>(raw * 0.026);
    }
    return 1.0f;
}

int aml_fe_connect_state() {
    AML_DEMOD_DEV& d = aml_demod_local;
    return d.sync_flag != 0   ? FRONTEND_STATUS_SCANNING
           : d.demo_lock == 1 ? FRONTEND_STATUS_LOCKED
                              : FRONTEND_STATUS_UNLOCKED;
}

S32 aml_frontend_get_connect_status(FRONTEND_DEVICE_S*, HANDLE, FRONTEND_FE_STATUS_E* penStatus) {
    if (penStatus == nullptr) {
        FE_ERR("%s null pointer.\n", __FUNCTION__);
        return ERROR_NULL_PTR;
    }
    *penStatus = static_cast<FRONTEND_FE_STATUS_E>(aml_fe_connect_state());
    FE_DBG("%s, penStatus=%d", __FUNCTION__, *penStatus);
    return SUCCESS;
}

S32 aml_frontend_get_tuner_status(FRONTEND_DEVICE_S*, HANDLE, FRONTEND_TUNER_STATUS_E* penStatus) {
    if (penStatus == nullptr) {
        FE_ERR("%s null pointer.\n", __FUNCTION__);
        return ERROR_NULL_PTR;
    }
    *penStatus = static_cast<FRONTEND_TUNER_STATUS_E>(aml_fe_connect_state());
    return SUCCESS;
}

S32 aml_frontend_get_bert(FRONTEND_DEVICE_S*, HANDLE, float* pfBer) {
    AML_DEMOD_DEV& d = aml_demod_local;
    if (pfBer == nullptr) {
        FE_ERR("%s,INVALID_PARAM.\n", __FUNCTION__);
        return ERROR_NULL_PTR;
    }
    FeOpenGuard open(__FUNCTION__);
    if (!open.ok()) {
        return open.result();
    }
    int raw = 0;
    AM_FEND_GetBER(d.dev_no, &raw);
    FE_DBG("%s, ber = %d.", __FUNCTION__, raw);
    *pfBer = aml_fe_ber_from_raw(raw, d.demo_lock);
    return SUCCESS;
}

S32 aml_frontend_get_signal_quality(FRONTEND_DEVICE_S*, HANDLE, U32* pu32Quality) {
    AML_DEMOD_DEV& d = aml_demod_local;
    if (pu32Quality == nullptr) {
        FE_ERR("%s,INVALID_PARAM.\n", __FUNCTION__);
        return ERROR_NULL_PTR;
    }
    FeOpenGuard open(__FUNCTION__);
    if (!open.ok()) {
        return open.result();
    }
    int snr = 0;
    AM_FEND_GetSNR(d.dev_no, &snr);
    FE_DBG("%s, quality = %d.", __FUNCTION__, snr);
    bool cxd = d.demod_type == FE_ISDBT && aml_fe_sysfs_exists(kCxd2856Node);
    *pu32Quality = aml_fe_quality_from_snr(d.demod_type, d.scan_info.enFrontendType, d.demo_lock, snr, cxd);
    FE_DBG("%s, qty= %d, the UI quality= %d .", __FUNCTION__, snr, *pu32Quality);
    return SUCCESS;
}

S32 aml_frontend_get_signal_strength(FRONTEND_DEVICE_S*, HANDLE, U32* pu32Strength) {
    AML_DEMOD_DEV& d = aml_demod_local;
    if (pu32Strength == nullptr) {
        FE_ERR("%s,INVALID_PARAM.\n", __FUNCTION__);
        return ERROR_NULL_PTR;
    }
    FeOpenGuard open(__FUNCTION__);
    if (!open.ok()) {
        return open.result();
    }
    int raw = 0;
    AM_FEND_GetStrength(d.dev_no, &raw);
    FE_DBG("%s, Strength =%d.", __FUNCTION__, raw);
    bool cxd = d.scan_info.enFrontendType == FRONTEND_FE_ISDBT1 && aml_fe_sysfs_exists(kCxd2856Node);
    *pu32Strength = aml_fe_strength_from_raw(d.scan_info.enFrontendType, raw, cxd);
    FE_DBG("%s, Strength= %d, the UI Strength =%d .", __FUNCTION__, raw, *pu32Strength);
    return SUCCESS;
}
