#pragma once
// The SoC's VBI slicer driver at "/dev/vbi": its requests, slicer types and
// the 52-byte record a read returns (one per sliced line). Shared by the
// teletext capture of the hardware layer and the caption module.
#include <stdint.h>
#include <sys/ioctl.h>

#define VBI_IOC_MAGIC 'X'
#define VBI_IOC_SET_TYPE _IOW(VBI_IOC_MAGIC, 0x03, int)
#define VBI_IOC_START _IO(VBI_IOC_MAGIC, 0x05)
#define VBI_IOC_STOP _IO(VBI_IOC_MAGIC, 0x06)

#define VBI_DEVICE_PATH "/dev/vbi"

typedef enum vbi_slicer_e {
    VBI_TYPE_NULL = 0,
    VBI_TYPE_USCC = 1,
    VBI_TYPE_EUROCC = 32,
    VBI_TYPE_TT_625A = 128,
    VBI_TYPE_TT_625B = 256,
    VBI_TYPE_TT_625C = 512,
    VBI_TYPE_TT_625D = 1024,
    VBI_TYPE_TT_525B = 2048,
    VBI_TYPE_TT_525C = 4096,
    VBI_TYPE_TT_525D = 8192,
    VBI_TYPE_WSS625 = 16384,
    VBI_TYPE_WSSJ = 32768,
} vbi_slicer_e;

typedef enum vbi_state_e {
    VBI_STATE_FREE = 0,
    VBI_STATE_ALLOCATED = 1,
    VBI_STATE_SET = 2,
    VBI_STATE_GO = 3,
    VBI_STATE_DONE = 4,
    VBI_STATE_TIMEDOUT = 5,
} vbi_state_e;

#define VBI_DATA_BYTES 42

struct vbi_data_s {
    uint8_t vbi_type;
    uint8_t field_id;
    uint8_t tt_sys;
    uint8_t padding0;
    uint16_t nbytes;
    uint16_t line_num;
    uint8_t b[VBI_DATA_BYTES];
    uint8_t padding1[2];
};

#ifdef __cplusplus
static_assert(sizeof(struct vbi_data_s) == 52, "a sliced line is 52 bytes");
static_assert(VBI_IOC_SET_TYPE == 0x40045803, "set type request");
static_assert(VBI_IOC_START == 0x5805 && VBI_IOC_STOP == 0x5806, "start and stop requests");
#endif
