#pragma once
// Audio client: named shared rings that the audio server writes. The write
// position counts bytes since the ring was set up; byte n sits at n modulo
// the ring's size.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// The ring's bytes, or null when no ring of that name is set up.
void* IpcBuffer_get_ptr(const char* name);
uint64_t IpcBuffer_get_wr_pos(const char* name);

#ifdef __cplusplus
}
#endif
