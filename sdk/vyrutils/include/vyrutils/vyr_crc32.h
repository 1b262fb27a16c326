#pragma once
// 32-bit check value of the maker's common library (CRC-32, reflected
// polynomial 0xEDB88320, initial and final complement).
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

uint32_t vyr_crc32(const unsigned char* buf, size_t len);

#ifdef __cplusplus
}
#endif
