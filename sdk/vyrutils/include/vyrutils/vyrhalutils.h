#pragma once
// I/O and file-lock calls of the maker's HAL utility library.
#include <stddef.h>
#include <sys/types.h>

#ifdef __cplusplus
extern "C" {
#endif

// Lock types of lock_set, always on the whole file.
enum {
    VYR_LOCK_SHARED = 0,
    VYR_LOCK_EXCLUSIVE = 1,
    VYR_LOCK_RELEASE = 2,
};

// Takes (waiting until it is granted) or releases a record lock on the whole
// file behind `fd`. 0 on success, -1 with errno set (EINVAL for a bad type).
int lock_set(int fd, int type);

// Reads until `len` bytes arrived or end of file; the byte count, or -1 when
// the first read failed. Interrupted reads are resumed.
ssize_t full_read(int fd, void* buf, size_t len);

// Writes all `len` bytes, resuming after short or interrupted writes; the byte
// count (short only when the device stopped taking data), or -1 on error
// before anything was written.
ssize_t full_write(int fd, const void* buf, size_t len);

// One read, resumed when interrupted by a signal; the byte count or -1.
ssize_t safe_read(int fd, void* buf, size_t len);

#ifdef __cplusplus
}
#endif
