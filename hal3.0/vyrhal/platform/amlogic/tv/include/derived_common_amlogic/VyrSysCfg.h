#ifndef VYRSYSCFG_H
#define VYRSYSCFG_H
// System configuration attributes of the board: "ro.build.vyrmodel" and
// "ro.build.vyrtype", from the boot loader's environment or the board's
// default codes. Results are always 0 (a null value buffer gives -1).
#include "vyr_type.h"

// Size of the caller's value buffer: at most this many bytes are written,
// terminator included (a longer boot variable is cut).
#ifdef __cplusplus
constexpr int VYR_SYSCFG_VALUE_SIZE = 16;
#else
#define VYR_SYSCFG_VALUE_SIZE 16
#endif

#ifdef __cplusplus
extern "C" {
#endif
S32 VyrSysCfgGetAttr(const CHAR* key, CHAR* value, const CHAR* default_value);
S32 VyrSysCfgSetAttr(const CHAR* key, const CHAR* value);
S32 VyrHalSysCfgGetAttr(const CHAR* key, CHAR* value, const CHAR* default_value);
S32 VyrHalSysCfgSetAttr(const CHAR* key, const CHAR* value);
#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // VYRSYSCFG_H
