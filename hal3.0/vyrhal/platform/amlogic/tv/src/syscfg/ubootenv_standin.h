#ifndef UBOOTENV_STANDIN_H
#define UBOOTENV_STANDIN_H
// Boot-loader environment access until the device access functions land:
// "name=value" lines of the text file /dev/ubootenv (under the root prefix),
// names in full ("ubootenv.var.<variable>").
#include "vyr_type.h"

// Size of the buffer DevGetUbootEnv fills; a longer value is cut to fit.
constexpr int kUbootEnvValueSize = 255;

// Copies the variable's text into `value` (kUbootEnvValueSize bytes); 0, or
// -1 when `value` is null or the variable is missing (`value` untouched).
extern "C" S32 DevGetUbootEnv(const char* key, char* value);

#endif  // UBOOTENV_STANDIN_H
