#pragma once
// Log lines of the binder stand-in itself, all under one tag.
#include <android/log.h>

#define VYRDROID_LOG_TAG "vyrdroid"
#define VYRDROID_LOGE(...) ((void)__android_log_print(ANDROID_LOG_ERROR, VYRDROID_LOG_TAG, __VA_ARGS__))
#define VYRDROID_LOGW(...) ((void)__android_log_print(ANDROID_LOG_WARN, VYRDROID_LOG_TAG, __VA_ARGS__))
#define VYRDROID_LOGI(...) ((void)__android_log_print(ANDROID_LOG_INFO, VYRDROID_LOG_TAG, __VA_ARGS__))
