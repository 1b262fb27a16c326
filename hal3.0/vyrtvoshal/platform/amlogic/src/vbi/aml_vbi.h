#pragma once
// The caption module's slots and its connection table (private to the module).
#include <atomic>
#include <mutex>
#include <thread>

#include "tvos_hal_vbi.h"

#define VBI_RECORDS 4

// One connection; only the first is ever connected. The capture thread reads
// the running flag and the callback at every round, so both are atomics.
typedef struct {
    U8 bUsed;
    std::atomic<U8> VbiRunning;
    VBI_SRC_ATTR_S VbiSrcAttr;
    std::atomic<VBI_Callback_PFN> VbiCallbackFn;
    VBI_ParamsData_S VbiParaData;
    std::thread VbiThread;  // not joinable: none
    // A capture stopped from its own callback: it ends when the callback
    // returns and is joined by the next stop or the unload.
    std::thread VbiEnded;
    // Raised by every stop; a capture runs only while it has its own number.
    std::atomic<unsigned> VbiGeneration;
    std::mutex VbiThreadLock;  // the two thread objects, never held while joining
} TVOS_VBI_S;

S32 vbi_init(VBI_DEVICE_S* dev, const VBI_INIT_PARAMS_S* params);
S32 vbi_term(VBI_DEVICE_S* dev, const VBI_TERM_PARAMS_S* params);
S32 vbi_connect(VBI_DEVICE_S* dev, HANDLE* handle, const VBI_SRC_ATTR_S* attr);
S32 vbi_disconnect(VBI_DEVICE_S* dev, HANDLE handle);
S32 vbi_reset(VBI_DEVICE_S* dev, HANDLE handle);
S32 vbi_get_signal_info(VBI_DEVICE_S* dev, HANDLE handle, U32 acquire, U32* acquired,
                        VBI_SIGNALINFO_S** info);
S32 vbi_acquire_ttx_buf(VBI_DEVICE_S* dev, HANDLE handle, U32 acquire, U32* acquired, U8* data);
S32 vbi_set_data_inv_en(VBI_DEVICE_S* dev, HANDLE handle, VBI_SIG_TYPE_E type, U8 dataInv, U8 byteInv);
S32 vbi_get_data_inv_en(VBI_DEVICE_S* dev, HANDLE handle, VBI_SIG_TYPE_E type, U8* dataInv, U8* byteInv);
S32 vbi_set_qtc_en(VBI_DEVICE_S* dev, HANDLE handle, U8 qtc);
S32 vbi_get_qtc_en(VBI_DEVICE_S* dev, HANDLE handle, U8* qtc);
S32 vbi_register_callback(VBI_DEVICE_S* dev, HANDLE handle, VBI_Callback_PFN callback);
S32 vbi_unregister_callback(VBI_DEVICE_S* dev, HANDLE handle, VBI_Callback_PFN callback);

// Three-byte caption entries of the records `data` holds (whole 52-byte
// records only); the entry count times three.
size_t vbi_collect_entries(const U8* data, size_t len, U8* out);
