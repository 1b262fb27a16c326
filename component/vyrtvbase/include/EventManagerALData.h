#pragma once
// Event classes of the event manager and its listener type. An event code's
// class is its upper 16 bits; each subsystem numbers its events inside its class.

#ifdef __cplusplus
extern "C" {
#endif

typedef enum {
    VYR_EM_MODE_ATVPLAYER = 0x10000,
    VYR_EM_MODE_ATVSCAN = 0x20000,
    VYR_EM_MODE_FACTOY = 0x30000,
    VYR_EM_MODE_SRCDETECT = 0x40000,
    VYR_EM_MODE_3DSIGNAL = 0x50000,
    VYR_EM_MODE_VOLUME = 0x60000,
    VYR_EM_MODE_EXTPORTDETECT = 0x70000,
    VYR_EM_MODE_COMMON = 0x80000,
    VYR_EM_MODE_CI = 0x90000,
    VYR_EM_MODE_MM = 0xA0000,
    VYR_EM_MODE_STBM = 0xB0000,
    VYR_EM_MODE_TV_INTERNAL = 0xC0000,
    VYR_EM_MODE_PCMP = 0xD0000,
    VYR_EM_MODE_PCPIP = 0xE0000,
    VYR_EM_MODE_SEARCH = 0xF0000,
    VYR_EM_MODE_CHILDLOCK = 0x100000,
    VYR_EM_MODE_EPGSTATION = 0x110000,
    VYR_EM_MODE_TTX = 0x120000,
    VYR_EM_MODE_OAD = 0x130000,
    VYR_EM_MODE_RESTORE = 0x140000,
    VYR_EM_MODE_TIMERCONTROL = 0x150000,
    VYR_EM_MODE_RECORD = 0x160000,
    VYR_EM_MODE_STORAGE = 0x170000,
    VYR_EM_MODE_AIT = 0x180000,
    VYR_EM_MODE_GRAPHICTEXT = 0x190000,
    VYR_EM_MODE_CEC = 0x1A0000,
    VYR_EM_MODE_GRAPHICTEXT_RSP = 0x200000,
    VYR_EM_MODE_BUTT = 0x200001,
} VYR_EM_MODE_E;

// (event code, data, data length in bytes, pass-through pointer). The data
// belongs to the notifier and is valid only during the call.
typedef void (*EMAL_ComponentNotify)(unsigned int eventCode, void* data, unsigned int len, void* user);

#ifdef __cplusplus
}
#endif
