// The connection table and the caption capture thread.
#include "aml_vbi.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <system_error>

#include "vbi_log.h"
#include "vyrhost/device_seam.h"
#include "vyrsoc/vbi.h"

namespace {

constexpr size_t kDataMax = 4096;
constexpr size_t kReadMax = 2600;
constexpr size_t kRecord = sizeof(vbi_data_s);
constexpr int kPollMs = 16;

TVOS_VBI_S gstCC[VBI_RECORDS];

TVOS_VBI_S* recordOf(HANDLE handle) {
    return handle < VBI_RECORDS ? &gstCC[handle] : nullptr;
}

// Stops the record's capture and reclaims its thread, also one that ended
// by itself on a device open failure. Called from the capture's own callback
// (disconnect, init or term on the capture thread), the thread is not joined
// from itself: it ends once the callback returns.
void stopCapture(TVOS_VBI_S& record) {
    record.VbiRunning = 0;
    ++record.VbiGeneration;
    const std::thread::id self = std::this_thread::get_id();
    std::thread toJoin[2];
    {
        std::lock_guard<std::mutex> guard(record.VbiThreadLock);
        if (record.VbiEnded.joinable() && record.VbiEnded.get_id() != self) {
            toJoin[0] = std::move(record.VbiEnded);
        }
        if (record.VbiThread.joinable()) {
            if (record.VbiThread.get_id() == self) {
                record.VbiEnded = std::move(record.VbiThread);
            } else {
                toJoin[1] = std::move(record.VbiThread);
            }
        }
    }
    for (std::thread& t : toJoin) {
        if (t.joinable()) {
            t.join();
        }
    }
}

// Every record stopped and joined when the module is unloaded.
struct TableGuard {
    ~TableGuard() {
        for (TVOS_VBI_S& record : gstCC) {
            stopCapture(record);
            // Unloaded from inside the callback: that capture is ending.
            if (record.VbiEnded.joinable()) {
                record.VbiEnded.detach();
            }
        }
    }
} g_tableGuard;

size_t collectCaptions(int fd, U8* out) {
    struct pollfd ready = {fd, POLLIN, 0};
    if (::poll(&ready, 1, kPollMs) <= 0) {
        return 0;
    }
    U8 data[kReadMax];
    ssize_t got = vyrhost::deviceRead(fd, data, sizeof data);
    if (got <= 0) {
        return 0;
    }
    if (static_cast<size_t>(got) > kRecord) {
        VBI_DBG("[%s %d] more than...", __func__, __LINE__);
    }
    return vbi_collect_entries(data, static_cast<size_t>(got), out);
}

void ccTask(TVOS_VBI_S* record, unsigned generation) {
    VBI_DBG("[%s %d] enter...", __func__, __LINE__);
    vyrhost::DeviceFd fd(vyrhost::deviceOpen(VBI_DEVICE_PATH, O_RDONLY));
    if (!fd) {
        VBI_ERR("cannot open \"%s\"", VBI_DEVICE_PATH);
        record->VbiRunning = 0;
        return;
    }
    int type = VBI_TYPE_USCC;
    if (vyrhost::deviceIoctl(fd.get(), VBI_IOC_SET_TYPE, &type) < 0) {
        VBI_ERR("VBI_IOC_SET_TYPE error:%s", std::strerror(errno));
    }
    if (vyrhost::deviceIoctl(fd.get(), VBI_IOC_START, nullptr) < 0) {
        VBI_ERR("VBI_IOC_START error:%s", std::strerror(errno));
    }
    U8 buffer[kDataMax];
    while (record->VbiRunning && record->VbiGeneration == generation) {
        std::memset(buffer, 0, sizeof buffer);
        size_t count = collectCaptions(fd.get(), buffer);
        if (count == 0) {
            continue;
        }
        if (count > kDataMax) {
            VBI_ERR("ttx_task u32ActBufSize > VBI_DATA_MAX \n");
            continue;
        }
        VBI_Callback_PFN callback = record->VbiCallbackFn;
        if (callback == nullptr) {
            continue;
        }
        record->VbiParaData = {static_cast<U32>(count), buffer};
        VBI_DBG("%s %d len=%d", __func__, __LINE__, static_cast<int>(count));
        callback(0, VBI_TYPE_CC_VCHIP, &record->VbiParaData);
    }
    vyrhost::deviceIoctl(fd.get(), VBI_IOC_STOP, nullptr);
    VBI_DBG("[%s %d] exit...", __func__, __LINE__);
}

// vbi_init and vbi_term: every record idle.
void resetTable() {
    for (TVOS_VBI_S& record : gstCC) {
        stopCapture(record);
        record.VbiCallbackFn = nullptr;
        record.VbiSrcAttr.u32Type = 0;
    }
}

}  // namespace

size_t vbi_collect_entries(const U8* data, size_t len, U8* out) {
    size_t count = 0;
    for (size_t at = 0; len - at >= kRecord; at += kRecord) {
        vbi_data_s record;
        std::memcpy(&record, data + at, kRecord);
        out[count++] = (record.line_num == 21 || record.line_num == 22) ? 0 : 1;
        out[count++] = record.b[0];
        out[count++] = record.b[1];
    }
    return count;
}

S32 vbi_init(VBI_DEVICE_S*, const VBI_INIT_PARAMS_S*) {
    resetTable();
    return SUCCESS;
}

// Unlike a plain reset, a running capture thread is joined here, so none
// runs on once the host unloads the module.
S32 vbi_term(VBI_DEVICE_S*, const VBI_TERM_PARAMS_S*) {
    resetTable();
    return SUCCESS;
}

S32 vbi_connect(VBI_DEVICE_S*, HANDLE* handle, const VBI_SRC_ATTR_S* attr) {
    if (handle == nullptr || attr == nullptr) {
        VBI_ERR("NULL point");
        return ERROR_NULL_PTR;
    }
    if (attr->u32Type != VBI_TYPE_CC_VCHIP) {
        VBI_ERR("function: %s ,line %d VBI type Not surport !", __func__, __LINE__);
        return SUCCESS;
    }
    TVOS_VBI_S& record = gstCC[0];
    if (record.VbiRunning == 0) {
        stopCapture(record);  // a thread that ended on its own
        record.VbiRunning = 1;
        try {
            std::lock_guard<std::mutex> guard(record.VbiThreadLock);
            if (!record.VbiThread.joinable()) {  // a racing connect may have started one
                record.VbiThread = std::thread(ccTask, &record, record.VbiGeneration.load());
            }
        } catch (const std::system_error&) {
            record.VbiRunning = 0;
            VBI_ERR("fun: %s, line %d Create ATV CC Task failed !", __func__, __LINE__);
            return FAILURE;
        }
        record.VbiSrcAttr.u32Type = VBI_TYPE_CC_VCHIP;
        record.VbiSrcAttr.enSrcType = attr->enSrcType;
    }
    *handle = 0;
    return SUCCESS;
}

S32 vbi_disconnect(VBI_DEVICE_S*, HANDLE handle) {
    TVOS_VBI_S* record = recordOf(handle);
    if (record == nullptr) {
        return ERROR_INVALID_PARAM;
    }
    VBI_DBG("[%s %d] enter...", __func__, __LINE__);
    if (record->VbiRunning != 0) {
        stopCapture(*record);
    }
    VBI_DBG("[%s %d] exit...", __func__, __LINE__);
    return SUCCESS;
}

S32 vbi_register_callback(VBI_DEVICE_S*, HANDLE handle, VBI_Callback_PFN callback) {
    TVOS_VBI_S* record = recordOf(handle);
    if (record == nullptr) {
        return ERROR_INVALID_PARAM;
    }
    VBI_DBG("[%s %d] enter...", __func__, __LINE__);
    record->VbiCallbackFn = callback;
    VBI_DBG("[%s %d] exit...", __func__, __LINE__);
    return SUCCESS;
}

S32 vbi_unregister_callback(VBI_DEVICE_S*, HANDLE handle, VBI_Callback_PFN) {
    TVOS_VBI_S* record = recordOf(handle);
    if (record == nullptr) {
        return ERROR_INVALID_PARAM;
    }
    VBI_DBG("[%s %d] enter...", __func__, __LINE__);
    record->VbiCallbackFn = nullptr;
    VBI_DBG("[%s %d] exit...", __func__, __LINE__);
    return SUCCESS;
}

S32 vbi_reset(VBI_DEVICE_S*, HANDLE) {
    return ERROR_NOT_SUPPORTED;
}
S32 vbi_get_signal_info(VBI_DEVICE_S*, HANDLE, U32, U32*, VBI_SIGNALINFO_S**) {
    return ERROR_NOT_SUPPORTED;
}
S32 vbi_acquire_ttx_buf(VBI_DEVICE_S*, HANDLE, U32, U32*, U8*) {
    return ERROR_NOT_SUPPORTED;
}
S32 vbi_set_data_inv_en(VBI_DEVICE_S*, HANDLE, VBI_SIG_TYPE_E, U8, U8) {
    return ERROR_NOT_SUPPORTED;
}
S32 vbi_get_data_inv_en(VBI_DEVICE_S*, HANDLE, VBI_SIG_TYPE_E, U8*, U8*) {
    return ERROR_NOT_SUPPORTED;
}
S32 vbi_set_qtc_en(VBI_DEVICE_S*, HANDLE, U8) {
    return ERROR_NOT_SUPPORTED;
}
S32 vbi_get_qtc_en(VBI_DEVICE_S*, HANDLE, U8*) {
    return ERROR_NOT_SUPPORTED;
}
