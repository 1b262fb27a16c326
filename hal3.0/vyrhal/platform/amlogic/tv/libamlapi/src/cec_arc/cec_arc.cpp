// CEC device access over "/dev/cec" and the SoC's CEC library.
#include "cec_arc.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <new>
#include <vector>

#include <log/log.h>

#include "vyrhost/device_seam.h"
#include "vyrhost/sleep_seam.h"
#include "vyrhost/unique_fd.h"

#undef LOG_TAG
#define LOG_TAG NULL

aml_cec_hal hal_infoLocal = {
    0, 0, 0, 0, 0, 0, 0x8000, -1, 0, 0, 0, 0, static_cast<pthread_t>(-1), nullptr, nullptr, nullptr, 0};
aml_cec_hal* hal_info = &hal_infoLocal;

namespace {

const char kCecDevice[] = "/dev/cec";
constexpr int kFrameMax = 16;
// cecunInit's wait for the library: 30 steps of 100 ms.
constexpr int kExitPollMs = 100;
constexpr int kExitPolls = 30;
// Far above any board's HDMI ports; bounds the table the driver is handed.
constexpr int kDriverPortsMax = 1024;

vyrhost::UniqueFd g_cecFd;
std::unique_ptr<hdmi_port_info[]> g_portData;
// What a library thread that did not stop in time may still use: kept until
// that thread reports its end (`exited` seen at the next start).
struct Parked {
    vyrhost::UniqueFd fd;
    std::unique_ptr<hdmi_port_info[]> table;
};
std::vector<Parked> g_parked;
bool g_systemCecControlSet = false;

// `run` and `exited` are the handshake with the library's own thread.
void storeWord(int& word, int value) {
    __atomic_store_n(&word, value, __ATOMIC_RELEASE);
}
int loadWord(const int& word) {
    return __atomic_load_n(&word, __ATOMIC_ACQUIRE);
}

void readPortTable() {
    int reported = 0;
    vyrhost::deviceIoctl(hal_info->fd, CEC_IOC_GET_PORT_NUM, &reported);
    ALOGD("%s:total port:%d\n", "cec_get_port_info", reported);
    reported = std::max(reported, 0);
    const int count = std::min(reported, CEC_MAX_PORTS);
    // The table request writes every port the driver reported, whatever is
    // kept: the room is sized for all of them, and a count no board has is
    // taken as a failed allocation rather than trusted.
    const int room = std::max(reported, 1);
    g_portData.reset(room <= kDriverPortsMax ? new (std::nothrow) hdmi_port_info[room]() : nullptr);
    hal_info->port_data = g_portData.get();
    if (!g_portData) {
        ALOGE("alloc port_data failed\n");
        hal_info->total_port = 0;
        return;
    }
    vyrhost::deviceIoctl(hal_info->fd, CEC_IOC_GET_PORT_INFO, g_portData.get());
    for (int i = 0; i < count; ++i) {
        const hdmi_port_info& port = g_portData[i];
        ALOGD("%s:port %d, type:%s, id:%d, cec support:%d, arc support:%d, physical address:%x\n",
              "cec_get_port_info", i, port.type == HDMI_INPUT ? "input" : "output", port.port_id,
              port.cec_supported, port.arc_supported, port.physical_address);
    }
    hal_info->total_port = count;
}

}  // namespace

int cecinit() {
    ALOGD("%s:\n", __func__);
    if (hal_info->inited == 1) {
        return -1;
    }
    hal_info->inited = 1;
    if (loadWord(hal_info->exited) != 0) g_parked.clear();
    g_cecFd.reset(vyrhost::deviceOpen(kCecDevice, O_RDWR));
    hal_info->fd = g_cecFd.get();
    hal_info->flag = 0;
    storeWord(hal_info->exited, 0);
    if (hal_info->fd < 0) {
        ALOGE("can't open %s\n", kCecDevice);
        return -1;
    }
    vyrhost::deviceIoctl(hal_info->fd, CEC_IOC_SET_DEV_TYPE, &hal_info->device_type);
    storeWord(hal_info->run, 1);
    int ret = init();
    readPortTable();
    if (ret < 0) {
        ALOGD("%s:init fail ret = %d\n", __func__, ret);
        return -1;
    }
    ALOGD("%s: cec_init_1:%d\n", __func__, g_systemCecControlSet ? 1 : 0);
    if (!g_systemCecControlSet) {
        g_systemCecControlSet = true;
        ret = hdmi_option_system_cec_control(2);
    } else {
        ret = hdmi_option_system_cec_control(1);
    }
    if (ret < 0) {
        ALOGD("%s:hdmi_option_system_cec_control fail ret = %d\n", __func__, ret);
        return -1;
    }
    return 0;
}

void cecunInit() {
    ALOGD("%s:\n", __func__);
    if (hal_info->inited == 0) {
        return;
    }
    int exited = loadWord(hal_info->exited);
    // A start that failed before the library was told to run has nothing to wait for.
    bool started = loadWord(hal_info->run) != 0;
    hal_info->inited = 0;
    storeWord(hal_info->run, 0);
    bool stopped = true;
    if (exited == 0 && started) {
        int polls = 0;
        while (loadWord(hal_info->exited) == 0 && polls < kExitPolls) {
            vyrhost::sleepMs(kExitPollMs);
            ++polls;
        }
        if (loadWord(hal_info->exited) == 0) {
            ALOGE("%s: cec library did not stop within %d ms\n", __func__, kExitPolls * kExitPollMs);
            stopped = false;
        }
    }
    hal_info->ThreadId = static_cast<pthread_t>(-1);
    hal_info->port_data = nullptr;
    hal_info->total_port = 0;
    if (stopped) {
        g_portData.reset();
        g_cecFd.reset();
    } else {
        // The library's thread may still read the table or the descriptor.
        g_parked.push_back(Parked{std::move(g_cecFd), std::move(g_portData)});
    }
    hal_info->fd = -1;
    unInit();
    ALOGD("%s:closed ok\n", __func__);
}

int cecsetCECEnable(VYR_BOOL bEnable) {
    ALOGD("%s:\n", __func__);
    int ret = hdmi_option_system_cec_control(bEnable);
    if (ret < 0) {
        ALOGD("%s:cecsetCECEnable fail ret = %d\n", __func__, ret);
        return -1;
    }
    return ret;
}

int cecsetWakeupEnable(VYR_BOOL bEnable) {
    ALOGD("%s: enable:%d\n", __func__, bEnable);
    int ret = setOption(1, bEnable != 0 ? 1 : 0);
    if (ret < 0) {
        ALOGD("%s:setOption fail ret = %d\n", __func__, ret);
        return -1;
    }
    return ret;
}

int cecpingTxDevice(VYR_MW_CEC_DeviceLA_e enSrcAddr, VYR_MW_CEC_DeviceLA_e enDstAddr) {
    if (hal_info->fd < 0) {
        ALOGE("%s, open cec dev fail!\n", __func__);
        return -1;
    }
    if ((enDstAddr & 0xF) == 0) {
        return -1;  // the TV's own address
    }
    unsigned char header = static_cast<unsigned char>(((enSrcAddr << 4) | (enDstAddr & 0xF)) & 0xFF);
    int ret = static_cast<int>(vyrhost::deviceWrite(hal_info->fd, &header, 1));
    ALOGD("%s ping:src:0x%x,ret=%d", __func__, header, ret);
    return ret;
}

int cecsendTxMsg(VYR_MW_CEC_MsgInfo_t stCecMsg) {
    cec_message_t message;
    std::memset(&message, 0, sizeof message);
    message.initiator = stCecMsg.enSrcAddr;
    message.destination = stCecMsg.enDstAddr;
    message.length = std::min(std::max(static_cast<int>(stCecMsg.u8MsgLen) - 2, 0), kFrameMax);
    std::memcpy(message.body, stCecMsg.szPara, static_cast<size_t>(message.length));
    int ret = sendMessage(&message, static_cast<FPI_CEC_MSG_LIST>(stCecMsg.enOpcode));
    ALOGD("%s opcode:0x%x,ret=%d", __func__, stCecMsg.enOpcode, ret);
    return ret;
}

int cecgetRxMsg(VYR_MW_CEC_MsgInfo_t* pstCecMsg) {
    if (pstCecMsg == nullptr) {
        ALOGE("%s: no record", __func__);
        return -1;  // before the read: the frame stays queued
    }
    unsigned char buffer[64];
    std::memset(buffer, 0, sizeof buffer);
    int n = readRxMessage(buffer, kFrameMax);
    if (n < 0) {
        ALOGD("%s: cecgetTxMsg fail! ret = %d \n", "cecgetRxMsg", n);
        return -1;
    }
    n = std::min(n, kFrameMax);  // a library answering more than asked for
    pstCecMsg->enDstAddr = static_cast<VYR_MW_CEC_DeviceLA_e>(buffer[0] & 0xF);
    pstCecMsg->enSrcAddr = static_cast<VYR_MW_CEC_DeviceLA_e>(buffer[0] >> 4);
    pstCecMsg->enOpcode = static_cast<VYR_MW_CEC_OpCode_e>(buffer[1]);
    if (n > 2) {
        std::memcpy(pstCecMsg->szPara, buffer + 2, static_cast<size_t>(n - 2));
    }
    pstCecMsg->u8MsgLen = static_cast<U8>(n);
    return n;
}

int cecsetARCEnable(VYR_BOOL bEnable) {
    ALOGD("%s:\n", __func__);
    int ret = setARCEnable(bEnable != 0 ? 1 : 0);
    if (ret < 0) {
        ALOGD("%s: cecsetARCEnable fail! \n", __func__);
        return -1;
    }
    return ret;
}
