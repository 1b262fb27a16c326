#pragma once
// Logging of the frontend module: debug lines on standard output with the
// module's prefix, errors through the Android log.
#include <android/log.h>
#include <cstdio>

#define FRONTEND_LOG_TAG "vyr_frontend"

#define FE_DBG(fmt, ...)                                                                             \
    do {                                                                                             \
        std::printf("[%s],%s %s, %d:" fmt "\n", FRONTEND_LOG_TAG, "[DEBUG]", __FUNCTION__, __LINE__, \
                    ##__VA_ARGS__);                                                                  \
        std::fflush(stdout);                                                                         \
    } while (0)

#define FE_ERR(...) ((void)__android_log_print(ANDROID_LOG_ERROR, FRONTEND_LOG_TAG, __VA_ARGS__))
