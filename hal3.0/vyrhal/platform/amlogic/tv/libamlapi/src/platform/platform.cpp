// Platform function layer over the SoC's configuration loader.
#include "amlapi_platform.h"

#include <log/log.h>

#include "vyrsoc/panel.h"

#undef LOG_TAG
#define LOG_TAG "hdi_platform"

extern "C" int LoadTvconfig(char* file_name) {
    ALOGD("enter %s ..file_name =%s .", __func__, file_name != nullptr ? file_name : "(null)");
    tv_config_load(file_name);
    return 0;
}
