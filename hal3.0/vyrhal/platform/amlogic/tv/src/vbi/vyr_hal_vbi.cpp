#include "vyr_hal_vbi.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <log/log.h>
#include <memory>
#include <mutex>
#include <poll.h>
#include <system_error>
#include <thread>

#include "vyrhost/device_seam.h"
#include "vyrsoc/vbi.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@vvbi"

namespace {

constexpr size_t kLineBufferSize = 8400;
constexpr size_t kBlockSize = 7200;
constexpr int kPollMs = 15;
constexpr U32 kLeadBytes = 3;

constexpr U8 reverseBits(unsigned value) {
    unsigned out = 0;
    for (int bit = 0; bit < 8; ++bit) {
        out |= ((value >> bit) & 1u) << (7 - bit);
    }
    return static_cast<U8>(out);
}

// Shared with the capture thread, which reads them without a lock.
std::atomic<int> g_running{0};
std::atomic<VYR_VBICallback_f> g_callback{nullptr};
VYR_VBI_ParamsData_s gstVBIData{0, nullptr};

// Raised by every stop; a capture runs only while it has its own number.
std::atomic<unsigned> g_generation{0};

// The capture thread; still joinable after it ended on its own (the device
// did not open) until the next connect or disconnect reclaims it. A stop from
// the capture's own callback cannot join it: that thread is kept in `ended`
// and joined by the next stop (or at exit) once its callback has returned.
struct Capture {
    std::mutex lock;  // the two thread objects, never held while joining
    std::thread thread;
    std::thread ended;
    ~Capture() {
        stop();
        if (ended.joinable()) {
            ended.detach();  // the process ends inside the callback
        }
    }
    void stop() {
        g_running = 0;
        ++g_generation;
        const std::thread::id self = std::this_thread::get_id();
        std::thread toJoin[2];
        {
            std::lock_guard<std::mutex> guard(lock);
            if (ended.joinable() && ended.get_id() != self) {
                toJoin[0] = std::move(ended);
            }
            if (thread.joinable()) {
                if (thread.get_id() == self) {
                    ended = std::move(thread);
                } else {
                    toJoin[1] = std::move(thread);
                }
            }
        }
        for (std::thread& t : toJoin) {
            if (t.joinable()) {
                t.join();
            }
        }
    }
};
Capture& capture() {
    static Capture c;
    return c;
}

void ttxTask(unsigned generation) {
    auto line = std::make_unique<U8[]>(kLineBufferSize);
    int type = VBI_TYPE_TT_625B;
    ALOGI("[%s %d] enter...", __func__, __LINE__);
    std::unique_ptr<U8[]> block(new (std::nothrow) U8[kBlockSize]);
    vyrhost::DeviceFd fd(vyrhost::deviceOpen(VBI_DEVICE_PATH, O_RDONLY));
    if (!block || !fd) {
        ALOGE("cannot open \"%s\"", VBI_DEVICE_PATH);
        g_running = 0;
        return;
    }
    if (vyrhost::deviceIoctl(fd.get(), VBI_IOC_SET_TYPE, &type) < 0) {
        ALOGE("VBI_IOC_SET_TYPE error:%s", std::strerror(errno));
    }
    if (vyrhost::deviceIoctl(fd.get(), VBI_IOC_START, nullptr) < 0) {
        ALOGE("VBI_IOC_START error:%s", std::strerror(errno));
    }
    for (;;) {
        int count = 0;
        auto running = [generation] { return g_running && g_generation == generation; };
        while (running() && count == 0) {
            std::memset(line.get(), 0, kLineBufferSize);
            count = PLAT_VBI_GetData(fd.get(), line.get(), kLineBufferSize);
        }
        if (!running()) {
            break;
        }
        if (static_cast<size_t>(count) > kLineBufferSize) {
            ALOGI("ttx_task u32ActBufSize > VBI_TTX_BUF_SIZE \n");
            continue;
        }
        for (int i = 0; i < VBI_DATA_BYTES; ++i) {
            line[i] = invtab[line[i]];
        }
        if (count < VBI_DATA_BYTES) {
            continue;
        }
        std::memset(block.get(), 0, kBlockSize);
        std::memcpy(block.get() + kLeadBytes, line.get(), VBI_DATA_BYTES);
        VYR_VBICallback_f callback = g_callback;
        if (callback == nullptr) {
            continue;
        }
        gstVBIData = {static_cast<U32>(count) + kLeadBytes, block.get()};
        callback(VYR_VBI_TYPE_TTX, &gstVBIData);
    }
    vyrhost::deviceIoctl(fd.get(), VBI_IOC_STOP, nullptr);
    ALOGI("[%s %d] exit...", __func__, __LINE__);
}

}  // namespace

extern "C" {

U8 invtab[256] = {
#define VBI_ROW(b)                                                                                          \
    reverseBits(b), reverseBits(b + 1), reverseBits(b + 2), reverseBits(b + 3), reverseBits(b + 4),         \
        reverseBits(b + 5), reverseBits(b + 6), reverseBits(b + 7), reverseBits(b + 8), reverseBits(b + 9), \
        reverseBits(b + 10), reverseBits(b + 11), reverseBits(b + 12), reverseBits(b + 13),                 \
        reverseBits(b + 14), reverseBits(b + 15)
    VBI_ROW(0),   VBI_ROW(16),  VBI_ROW(32),  VBI_ROW(48),  VBI_ROW(64),  VBI_ROW(80),
    VBI_ROW(96),  VBI_ROW(112), VBI_ROW(128), VBI_ROW(144), VBI_ROW(160), VBI_ROW(176),
    VBI_ROW(192), VBI_ROW(208), VBI_ROW(224), VBI_ROW(240),
#undef VBI_ROW
};

vbi_state_e vbi_state_t = VBI_STATE_FREE;

S32 VYR_VBI_Connect(VYR_VBI_SRC_ATTR_S* attr) {
    if (attr == nullptr) {
        return -1;
    }
    if (attr->u32Type != VYR_VBI_TYPE_TTX) {
        ALOGI("function: %s ,line %d VBI type Not surport !", __func__, __LINE__);
        return 0;
    }
    if (g_running == 0) {
        Capture& c = capture();
        c.stop();  // one that ended on its own (the device did not open)
        g_running = 1;
        try {
            std::lock_guard<std::mutex> guard(c.lock);
            if (!c.thread.joinable()) {  // a racing connect may have started one
                c.thread = std::thread(ttxTask, g_generation.load());
            }
        } catch (const std::system_error&) {
            g_running = 0;
            ALOGI("function: %s ,line %d Create ATV TTX Task failed !", __func__, __LINE__);
            return -1;
        }
    }
    return 0;
}

S32 VYR_VBI_DisConnect() {
    ALOGI("[%s %d] enter...", __func__, __LINE__);
    if (g_running != 0) {
        capture().stop();
    }
    ALOGI("[%s %d] exit...", __func__, __LINE__);
    return 0;
}

S32 VYR_VBIRegisterCallback(VYR_VBICallback_f callback) {
    g_callback = callback;
    return 0;
}

S32 VYR_VBIUnRegisterCallback(VYR_VBICallback_f) {
    g_callback = nullptr;
    return 0;
}

S32 VYR_VBI_Init() {
    return 0;
}
S32 VYR_VBI_DeInit() {
    return 0;
}
S32 VYR_VBI_Reset() {
    return 0;
}
S32 VYR_VBI_GetSignalInfo(U32, U32*, VYR_VBI_SIGNALINFO_S**) {
    return 0;
}
S32 VYR_VBI_AcquireTtxBuf(U32, U32*, U8*) {
    return 0;
}
S32 VYR_VBI_SetDataInvEn(VYR_VBI_SIG_TYPE_E, bool, bool) {
    return 0;
}
S32 VYR_VBI_GetDataInvEn(VYR_VBI_SIG_TYPE_E, bool*, bool*) {
    return 0;
}
S32 VYR_VBI_SetQtcEn(bool) {
    return 0;
}
S32 VYR_VBI_GetQtcEn(bool*) {
    return 0;
}

// A buffer that cannot take a whole line is refused before anything is read.
int PLAT_VBI_GetData(int fd, U8* pu8Data, U32 u32AcquireSize) {
    if (pu8Data == nullptr || u32AcquireSize < VBI_DATA_BYTES) {
        ALOGE("%s: no room for a line", __func__);
        return -1;
    }
    struct pollfd ready = {fd, POLLIN, 0};
    if (::poll(&ready, 1, kPollMs) <= 0) {
        return 0;
    }
    vbi_data_s record{};
    if (vyrhost::deviceRead(fd, &record, sizeof record) < static_cast<ssize_t>(sizeof record)) {
        return 0;
    }
    std::memcpy(pu8Data, record.b, VBI_DATA_BYTES);
    return VBI_DATA_BYTES;
}
}
