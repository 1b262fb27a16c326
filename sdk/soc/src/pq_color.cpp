#include "vyrsoc/pq.h"

namespace vyrsoc::sim {

PqColorState::PqColorState() {
    for (int i = 0; i < kPqColorCount; ++i) {
        table[i][0] = 40 + i;  // saturation
        table[i][1] = i - 7;   // hue
        table[i][2] = 20 + i;  // brightness
    }
}

Family<PqColorState>& pqColor() {
    static Family<PqColorState>* family = new Family<PqColorState>();  // lives through exit
    return *family;
}

}  // namespace vyrsoc::sim

using vyrsoc::sim::args;
using vyrsoc::sim::pqColor;
using vyrsoc::sim::PqColorState;
using vyrsoc::sim::record;
using vyrsoc::sim::resultOr;

namespace {

bool inTable(int index, int param) {
    return index >= 0 && index < vyrsoc::sim::kPqColorCount && param >= 0 &&
           param < vyrsoc::sim::kPqColorParams;
}

}  // namespace

extern "C" {

int Aml_hal_core_PQ_SetColorCorrection(int color_index, int color_param, int value) {
    record("Aml_hal_core_PQ_SetColorCorrection", args(color_index, color_param, value));
    bool valid = inTable(color_index, color_param);
    int result = resultOr("Aml_hal_core_PQ_SetColorCorrection", valid ? 0 : -1);
    std::function<void(int, int, int)> hook;
    pqColor().edit([&](PqColorState& s) {
        hook = s.onSet;
        if (result >= 0 && valid) {
            s.table[color_index][color_param] = value;
        }
    });
    if (hook) {
        hook(color_index, color_param, value);
    }
    return result;
}

int Aml_hal_core_PQ_GetColorCorrection(int color_index, int color_param) {
    record("Aml_hal_core_PQ_GetColorCorrection", args(color_index, color_param));
    bool valid = inTable(color_index, color_param);
    std::function<void(int, int)> hook;
    int value = pqColor().edit([&](PqColorState& s) {
        hook = s.onGet;
        return valid ? s.table[color_index][color_param] : -1;
    });
    if (hook) {
        hook(color_index, color_param);
    }
    return resultOr("Aml_hal_core_PQ_GetColorCorrection", value);
}

int Aml_hal_core_PQ_DataImport(void) {
    record("Aml_hal_core_PQ_DataImport");
    int result = resultOr("Aml_hal_core_PQ_DataImport", 0);
    if (result >= 0) {
        pqColor().edit([](PqColorState& s) { ++s.dataImports; });
    }
    return result;
}

int Aml_hal_core_PQ_SetColorCurveIndex(unsigned int level) {
    record("Aml_hal_core_PQ_SetColorCurveIndex", args(level));
    int result = resultOr("Aml_hal_core_PQ_SetColorCurveIndex", 0);
    if (result == 0) {
        pqColor().edit([&](PqColorState& s) { s.curveIndex = static_cast<int>(level); });
    }
    return result;
}

}  // extern "C"
