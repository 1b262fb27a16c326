#ifndef AMLAPI_PLATFORM_H
#define AMLAPI_PLATFORM_H
// Platform function layer: the platform's own configuration files.

#ifdef __cplusplus
extern "C" {
#endif
// Hands the TV configuration file to the SoC's loader; always 0.
int LoadTvconfig(char* file_name);
#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // AMLAPI_PLATFORM_H
