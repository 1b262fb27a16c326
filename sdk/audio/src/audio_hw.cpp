// Audio HAL stand-in: one device at a time, canned load and readiness
// results, and the capture-buffer parameter that sets up a shared ring.
#include "audio_hw.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "audio_standin.h"

namespace {

struct HalState {
    std::mutex lock;
    int loadResult = 0;
    int initCheckResult = 0;
    int loads = 0;
    int unloads = 0;
    std::vector<std::string> parameters;
    std::function<void(const std::string&)> onParameters;
};

// Never destroyed: clients (a capture thread ending at exit) may call in
// after this library's static objects would have gone.
HalState& state() {
    static HalState* s = new HalState();
    return *s;
}

hw_module_t g_module = {0x0100, 0x0300, "audio", "Stand-in audio HAL"};

uint32_t supportedDevices(const audio_hw_device*) {
    return 0x2u | 0x40000000u;  // speaker, and the capture tap
}

int initCheck(const audio_hw_device*) {
    std::lock_guard<std::mutex> lk(state().lock);
    return state().initCheckResult;
}

// "cap_buffer=NAME,SIZE" among ';'-separated pairs.
void applyCaptureBuffer(const std::string& kv) {
    size_t start = 0;
    while (start <= kv.size()) {
        size_t end = kv.find(';', start);
        if (end == std::string::npos) end = kv.size();
        std::string pair = kv.substr(start, end - start);
        const std::string key = "cap_buffer=";
        if (pair.compare(0, key.size(), key) == 0) {
            std::string value = pair.substr(key.size());
            size_t comma = value.find(',');
            if (comma != std::string::npos) {
                char* rest = nullptr;
                long size = std::strtol(value.c_str() + comma + 1, &rest, 10);
                if (rest && *rest == '\0' && size >= 0) {
                    audiostandin::setupRing(value.substr(0, comma), static_cast<size_t>(size));
                }
            }
        }
        start = end + 1;
    }
}

int setParameters(audio_hw_device*, const char* kv) {
    std::string text = kv ? kv : "";
    std::function<void(const std::string&)> fn;
    {
        std::lock_guard<std::mutex> lk(state().lock);
        state().parameters.push_back(text);
        fn = state().onParameters;
    }
    applyCaptureBuffer(text);
    if (fn) fn(text);
    return 0;
}

}  // namespace

extern "C" {

int audio_hw_load_interface(audio_hw_device** dev) {
    if (!dev) return -22;
    HalState& s = state();
    std::lock_guard<std::mutex> lk(s.lock);
    if (s.loadResult != 0) return s.loadResult;
    auto* d = new audio_hw_device();
    d->common.version = 0x0300;
    d->common.module = &g_module;
    d->get_supported_devices = supportedDevices;
    d->init_check = initCheck;
    d->set_parameters = setParameters;
    *dev = d;
    ++s.loads;
    return 0;
}

void audio_hw_unload_interface(audio_hw_device* dev) {
    if (!dev) return;
    delete dev;
    std::lock_guard<std::mutex> lk(state().lock);
    ++state().unloads;
}

}  // extern "C"

namespace audiostandin {

void setLoadResult(int rc) {
    std::lock_guard<std::mutex> lk(state().lock);
    state().loadResult = rc;
}

void setInitCheckResult(int rc) {
    std::lock_guard<std::mutex> lk(state().lock);
    state().initCheckResult = rc;
}

int halLoads() {
    std::lock_guard<std::mutex> lk(state().lock);
    return state().loads;
}

int halUnloads() {
    std::lock_guard<std::mutex> lk(state().lock);
    return state().unloads;
}

std::vector<std::string> halParameters() {
    std::lock_guard<std::mutex> lk(state().lock);
    return state().parameters;
}

void onHalParameters(std::function<void(const std::string&)> fn) {
    std::lock_guard<std::mutex> lk(state().lock);
    state().onParameters = std::move(fn);
}

}  // namespace audiostandin
