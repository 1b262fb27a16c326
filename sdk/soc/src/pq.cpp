#include "vyrsoc/pq.h"

#include <cstdio>

namespace vyrsoc::sim {

Family<PqState>& pq() {
    static Family<PqState>* family = new Family<PqState>();  // lives through exit
    return *family;
}

}  // namespace vyrsoc::sim

using vyrsoc::sim::args;
using vyrsoc::sim::pq;
using vyrsoc::sim::PqState;
using vyrsoc::sim::record;
using vyrsoc::sim::resultOr;

namespace {

// A setting call: logged, remembered under its short name, programmed answer or 0.
int setting(const char* function, const char* name, int value) {
    record(function, args(value));
    int result = resultOr(function, 0);
    if (result >= 0) {
        pq().edit([&](PqState& s) { s.settings[name] = value; });
    }
    return result;
}

}  // namespace

extern "C" {

int Aml_hal_core_PQ_Init(const char* db_path) {
    record("Aml_hal_core_PQ_Init", args(db_path));
    int result = resultOr("Aml_hal_core_PQ_Init", db_path != nullptr ? 0 : -1);
    if (result == 0) {
        pq().edit([&](PqState& s) {
            s.initialised = true;
            s.dbPath = db_path;
        });
    }
    return result;
}

int Aml_hal_core_PQ_deInit(void) {
    record("Aml_hal_core_PQ_deInit");
    pq().edit([](PqState& s) { s.initialised = false; });
    return resultOr("Aml_hal_core_PQ_deInit", 0);
}

int Aml_hal_core_PQ_setSigInfo(source_input_param_t param) {
    record("Aml_hal_core_PQ_setSigInfo",
           args(param.source_input, vyrsoc::sim::hex(param.sig_fmt), param.trans_fmt));
    pq().edit([&](PqState& s) { s.sigInfo = param; });
    return resultOr("Aml_hal_core_PQ_setSigInfo", 0);
}

int Aml_hal_core_PQ_LoadPQSettings(source_input_param_t param) {
    record("Aml_hal_core_PQ_LoadPQSettings",
           args(param.source_input, vyrsoc::sim::hex(param.sig_fmt), param.trans_fmt));
    pq().edit([&](PqState& s) { s.loaded = param; });
    return resultOr("Aml_hal_core_PQ_LoadPQSettings", 0);
}

int Aml_hal_core_PQ_SetBrightness(int value) {
    return setting("Aml_hal_core_PQ_SetBrightness", "SetBrightness", value);
}
int Aml_hal_core_PQ_SetContrast(int value) {
    return setting("Aml_hal_core_PQ_SetContrast", "SetContrast", value);
}
int Aml_hal_core_PQ_SetSaturation(int value) {
    return setting("Aml_hal_core_PQ_SetSaturation", "SetSaturation", value);
}
int Aml_hal_core_PQ_SetHue(int value) {
    return setting("Aml_hal_core_PQ_SetHue", "SetHue", value);
}
int Aml_hal_core_PQ_SetSharpness(int value) {
    return setting("Aml_hal_core_PQ_SetSharpness", "SetSharpness", value);
}
int Aml_hal_core_PQ_SetNR(int mode) {
    return setting("Aml_hal_core_PQ_SetNR", "SetNR", mode);
}
int Aml_hal_core_PQ_SetDeBlock(int value) {
    return setting("Aml_hal_core_PQ_SetDeBlock", "SetDeBlock", value);
}
int Aml_hal_core_PQ_SetDeRing(int value) {
    return setting("Aml_hal_core_PQ_SetDeRing", "SetDeRing", value);
}
int Aml_hal_core_PQ_SetDNLPStatus(int on) {
    return setting("Aml_hal_core_PQ_SetDNLPStatus", "SetDNLPStatus", on);
}
int Aml_hal_core_PQ_SetDnlpMode(int level) {
    return setting("Aml_hal_core_PQ_SetDnlpMode", "SetDnlpMode", level);
}
int Aml_hal_core_PQ_Cpq_LoadGamma(int value) {
    return setting("Aml_hal_core_PQ_Cpq_LoadGamma", "Cpq_LoadGamma", value);
}
int Aml_hal_core_PQ_SetGammaValue(int value) {
    return setting("Aml_hal_core_PQ_SetGammaValue", "SetGammaValue", value);
}
int Aml_hal_core_PQ_SetBackLight(int value) {
    return setting("Aml_hal_core_PQ_SetBackLight", "SetBackLight", value);
}
int Aml_hal_core_PQ_SetBlackStretch(int mode) {
    return setting("Aml_hal_core_PQ_SetBlackStretch", "SetBlackStretch", mode);
}
int Aml_hal_core_PQ_SetLocalContrast(int mode) {
    return setting("Aml_hal_core_PQ_SetLocalContrast", "SetLocalContrast", mode);
}
int Aml_hal_core_PQ_SetGameMode(int onOff) {
    return setting("Aml_hal_core_PQ_SetGameMode", "SetGameMode", onOff);
}

int Aml_hal_core_PQ_SetColorTemp(tcon_rgb_ogo_t* rgb) {
    if (rgb == nullptr) {
        record("Aml_hal_core_PQ_SetColorTemp", "(null)");
        return -1;
    }
    record("Aml_hal_core_PQ_SetColorTemp",
           args(rgb->en, rgb->r_pre_offset, rgb->g_pre_offset, rgb->b_pre_offset, rgb->r_gain, rgb->g_gain,
                rgb->b_gain, rgb->r_post_offset, rgb->g_post_offset, rgb->b_post_offset));
    int result = resultOr("Aml_hal_core_PQ_SetColorTemp", 0);
    if (result >= 0) {
        pq().edit([&](PqState& s) { s.colorTemp = *rgb; });
    }
    return result;
}

int Aml_hal_core_PQ_GetHistgram(vpp_hist_param_t* hist) {
    record("Aml_hal_core_PQ_GetHistgram");
    int result = resultOr("Aml_hal_core_PQ_GetHistgram", hist != nullptr ? 0 : -1);
    if (result >= 0 && hist != nullptr) {
        *hist = pq().get().histogram;
    }
    return result;
}

int Aml_hal_core_PQ_GetInputColorRange(void) {
    record("Aml_hal_core_PQ_GetInputColorRange");
    return resultOr("Aml_hal_core_PQ_GetInputColorRange", pq().get().inputColorRange);
}

int Aml_hal_core_PQ_GetAvrBrightness_video(void) {
    record("Aml_hal_core_PQ_GetAvrBrightness_video");
    return resultOr("Aml_hal_core_PQ_GetAvrBrightness_video", pq().get().averageBrightness);
}

int Aml_hal_core_PQ_SetVideoTestScreen(int red, int green, int blue) {
    record("Aml_hal_core_PQ_SetVideoTestScreen", args(red, green, blue));
    return resultOr("Aml_hal_core_PQ_SetVideoTestScreen", 0);
}

int Aml_hal_core_PQ_SetPQModule(int module, unsigned int onOff) {
    record("Aml_hal_core_PQ_SetPQModule", args(module, onOff));
    return resultOr("Aml_hal_core_PQ_SetPQModule", 0);
}

int Aml_hal_core_PQ_GetHdrType(int* type) {
    record("Aml_hal_core_PQ_GetHdrType");
    int hdr = pq().get().hdrType;
    int result = resultOr("Aml_hal_core_PQ_GetHdrType", hdr);
    if (result >= 0 && type != nullptr) {
        *type = result;
    }
    return result;
}

int Aml_hal_core_PQ_SetCVD2Values(tvin_sig_fmt_t sig_fmt, tvin_port_t source_port) {
    record("Aml_hal_core_PQ_SetCVD2Values",
           args(vyrsoc::sim::hex(sig_fmt), vyrsoc::sim::hex(static_cast<unsigned>(source_port))));
    return resultOr("Aml_hal_core_PQ_SetCVD2Values", 0);
}

int Aml_hal_core_PQ_GetVersion(char* scratch, char* version) {
    record("Aml_hal_core_PQ_GetVersion");
    int result = resultOr("Aml_hal_core_PQ_GetVersion", 0);
    if (result < 0 || version == nullptr) {
        return result < 0 ? result : -1;
    }
    std::string text = pq().get().version;
    if (scratch != nullptr) {
        std::snprintf(scratch, vyrsoc::sim::kPqVersionSize, "%s", text.c_str());
    }
    std::snprintf(version, vyrsoc::sim::kPqVersionSize, "%s", text.c_str());
    return result;
}

}  // extern "C"
