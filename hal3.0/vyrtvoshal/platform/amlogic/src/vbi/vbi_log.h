#pragma once
// Logging of the vbi module: the Android log with the module's tag.
#include <android/log.h>

#define VBI_LOG_TAG "tvos_vbi"
#define VBI_DBG(...) ((void)__android_log_print(ANDROID_LOG_DEBUG, VBI_LOG_TAG, __VA_ARGS__))
#define VBI_ERR(...) ((void)__android_log_print(ANDROID_LOG_ERROR, VBI_LOG_TAG, __VA_ARGS__))
