// Colour management of the picture function layer: the system's colours on
// the SoC's colour table, and the re-apply after a base curve change.
#include <atomic>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include <log/log.h>

#include "amlapi_pq.h"

#undef LOG_TAG
#define LOG_TAG "hdi_pq"

namespace {

constexpr int kColorCount = 14;
constexpr int kParamSaturation = 0;
constexpr int kParamHue = 1;
constexpr int kParamBrightness = 2;

// By system colour 1..14.
const int kColorIndex[kColorCount] = {3, 9, 7, 11, 13, 1, 4, 8, 0, 2, 5, 6, 10, 12};

struct Refresh {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
};

// The re-apply threads; joined at deInit and when the library goes.
class RefreshThreads {
public:
    ~RefreshThreads() { joinAll(); }

    int start() {
        std::lock_guard<std::mutex> lock(m_lock);
        reapFinished();
        auto done = std::make_shared<std::atomic<bool>>(false);
        try {
            std::thread thread([done] {
                PQUpdateCMStable();
                done->store(true);
            });
            m_threads.push_back(Refresh{std::move(thread), done});
        } catch (const std::system_error&) {
            return -1;
        }
        return 0;
    }

    void joinAll() {
        std::vector<Refresh> threads;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            threads.swap(m_threads);
        }
        for (Refresh& refresh : threads) {
            refresh.thread.join();
        }
    }

private:
    void reapFinished() {
        for (auto it = m_threads.begin(); it != m_threads.end();) {
            if (it->done->load()) {
                it->thread.join();
                it = m_threads.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::mutex m_lock;
    std::vector<Refresh> m_threads;
};

RefreshThreads& refreshThreads() {
    // The table's lock is made first so that it outlives the threads joined at exit.
    PQColorTableLock();
    static RefreshThreads threads;
    return threads;
}

}  // namespace

std::mutex& PQColorTableLock() {
    static std::mutex lock;
    return lock;
}

void PQJoinColorRefresh() {
    refreshThreads().joinAll();
}

extern "C" {

int PQColorFromCustomerToAml(int color_type) {
    if (color_type < 1 || color_type > kColorCount) {
        return -1;
    }
    return kColorIndex[color_type - 1];
}

int PQSetColorCorrection(int color_type, int color_param, int value) {
    ALOGD("PQSetColorCorrection color_type=%d,color_param=%d, value = %d", color_type, color_param, value);
    return Aml_hal_core_PQ_SetColorCorrection(PQColorFromCustomerToAml(color_type), color_param, value);
}

int PQGetColorCorrection(int color_type, int color_param) {
    ALOGD("PQGetColorCorrection color_type=%d,color_param=%d", color_type, color_param);
    return Aml_hal_core_PQ_GetColorCorrection(PQColorFromCustomerToAml(color_type), color_param);
}

int PQDataImport() {
    ALOGD("%s, %d", __func__, __LINE__);
    return Aml_hal_core_PQ_DataImport();
}

int PQSetBaseColorMode(unsigned int level) {
    ALOGD("%s, level=%d", __func__, level);
    int ret = Aml_hal_core_PQ_SetColorCurveIndex(level);
    if (ret != 0) {
        return ret;
    }
    return refreshThreads().start();
}

void PQUpdateCMStable() {
    ALOGD("%s, start update CM2 table !", __func__);
    for (int color = 1; color <= kColorCount; ++color) {
        int t = PQColorFromCustomerToAml(color);
        std::lock_guard<std::mutex> lock(PQColorTableLock());
        int bri = Aml_hal_core_PQ_GetColorCorrection(t, kParamBrightness);
        if (bri < 0) {
            continue;
        }
        int hue = Aml_hal_core_PQ_GetColorCorrection(t, kParamHue);
        int sat = Aml_hal_core_PQ_GetColorCorrection(t, kParamSaturation);
        ALOGD("%s,amlColorType=[%d],Bri=[%d],Hue=[%d],Sat=[%d]", __func__, t, bri, hue, sat);
        Aml_hal_core_PQ_SetColorCorrection(t, kParamBrightness, bri);
        Aml_hal_core_PQ_SetColorCorrection(t, kParamHue, hue);
        Aml_hal_core_PQ_SetColorCorrection(t, kParamSaturation, sat);
    }
}

}  // extern "C"
