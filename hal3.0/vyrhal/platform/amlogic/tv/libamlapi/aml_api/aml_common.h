#ifndef AML_COMMON_H
#define AML_COMMON_H
// The middleware's sources in the SoC's numbers, and the current source.
#include "vyr_mw_common.h"
#include "vyrsoc/tvin.h"

extern "C" {
// Sources 0 to 14 map by table; any other value gives SOURCE_HDMI2.
tv_source_input_t transToAmlSourceInput(VYR_MW_SRC_E source);
// Sources 0 to 12 map by table; any other value (media included) gives SOURCE_TYPE_MPEG.
tv_source_input_type_t transToAmlSrcInputType(VYR_MW_SRC_E source);
int SaveCurSource(VYR_MW_SRC_E source);
VYR_MW_SRC_E GetCurSource();
}

// Digital TV and the automatic source bypass the SoC's TV input path.
bool is_digital_source(VYR_MW_SRC_E source);

#endif  // AML_COMMON_H
