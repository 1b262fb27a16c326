// Source tables: the middleware's source numbers onto the SoC's source inputs
// and input types.
#include "aml_common.h"

#include "VyrHalVideoCtrl.h"

namespace {

// By VYR_MW_SRC_E, ATV to MEDIA2; VGA and component share the HDMI2 input.
const tv_source_input_t kSourceInput[] = {
    SOURCE_TV,    SOURCE_DTV,   SOURCE_DTV,   SOURCE_AV1,   SOURCE_AV2,
    SOURCE_AV2,   SOURCE_HDMI2, SOURCE_HDMI2, SOURCE_HDMI2, SOURCE_HDMI1,
    SOURCE_HDMI2, SOURCE_HDMI3, SOURCE_HDMI3, SOURCE_MPEG,  SOURCE_MPEG,
};
const tv_source_input_t kSourceInputOther = SOURCE_HDMI2;

// By VYR_MW_SRC_E, ATV to HDMI4; media falls to the last row like any other value.
const tv_source_input_type_t kSourceInputType[] = {
    SOURCE_TYPE_TV,   SOURCE_TYPE_DTV,  SOURCE_TYPE_DTV,       SOURCE_TYPE_AV,        SOURCE_TYPE_AV,
    SOURCE_TYPE_AV,   SOURCE_TYPE_VGA,  SOURCE_TYPE_COMPONENT, SOURCE_TYPE_COMPONENT, SOURCE_TYPE_HDMI,
    SOURCE_TYPE_HDMI, SOURCE_TYPE_HDMI, SOURCE_TYPE_HDMI,
};
const tv_source_input_type_t kSourceInputTypeOther = SOURCE_TYPE_MPEG;

template <class T, size_t N>
T lookUp(const T (&table)[N], T other, VYR_MW_SRC_E source) {
    int index = static_cast<int>(source);
    return index >= 0 && static_cast<size_t>(index) < N ? table[index] : other;
}

}  // namespace

extern "C" tv_source_input_t transToAmlSourceInput(VYR_MW_SRC_E source) {
    return lookUp(kSourceInput, kSourceInputOther, source);
}

extern "C" tv_source_input_type_t transToAmlSrcInputType(VYR_MW_SRC_E source) {
    return lookUp(kSourceInputType, kSourceInputTypeOther, source);
}

extern "C" int SaveCurSource(VYR_MW_SRC_E source) {
    VyrHalVideoCtrl::SaveCurrentSource(source);
    return 0;
}

extern "C" VYR_MW_SRC_E GetCurSource() {
    return VyrHalVideoCtrl::GetCurrentSource();
}

bool is_digital_source(VYR_MW_SRC_E source) {
    return source == VYR_MW_SRC_DIG1 || source == VYR_MW_SRC_DIG2 || source == VYR_MW_SRC_AUTO;
}
