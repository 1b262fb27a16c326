#pragma once
// Android log lines of the storage service: "[function, line] message".
// Each source file defines LOG_TAG before including this header.
#include <log/log.h>

#define STORAGE_LOGD(fmt, ...) ALOGD("[%s, %d] " fmt, __func__, __LINE__, ##__VA_ARGS__)
#define STORAGE_LOGI(fmt, ...) ALOGI("[%s, %d] " fmt, __func__, __LINE__, ##__VA_ARGS__)
#define STORAGE_LOGW(fmt, ...) ALOGW("[%s, %d] " fmt, __func__, __LINE__, ##__VA_ARGS__)
#define STORAGE_LOGE(fmt, ...) ALOGE("[%s, %d] " fmt, __func__, __LINE__, ##__VA_ARGS__)
