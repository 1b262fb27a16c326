// The CEC controller: receive thread and queue, sending and polling, ARC and
// the short audio descriptors.
#include "VyrHalCecCtrl.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <list>
#include <mutex>
#include <pthread.h>
#include <string>
#include <unistd.h>

#include <log/log.h>

#include "VyrHalAudioCtrl.h"
#include "cec_arc.h"
#include "cecctrl_state.h"
#include "vyrhal_report.h"
#include "vyrhal_soc_instance.h"
#include "vyrhal_soc_objects.h"
#include "vyrhost/root_path.h"
#include "vyrhost/sleep_seam.h"
#include "vyrhost/unique_fd.h"
#include "vyrsoc/audio.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@cecCtrl"

std::atomic<VYR_BOOL> bCecEnable{VYR_FALSE};
std::atomic<int> g_bCecRecvRun{0};
std::atomic<bool> g_bCecRecvStarted{false};

VyrHalCecCtrl* VyrHalCecCtrl::mObject = nullptr;
VyrMutex VyrHalCecCtrl::mLockObject;

namespace {

const char kArcAudioType[] = "/sys/class/hdmirx/hdmirx0/arc_aud_type";
constexpr U32 kPollMs = 100;
constexpr size_t kSadRenderMax = 30;

pthread_t cecRecPid;
std::list<VYR_MW_CEC_MsgInfo_t> g_cecRecBuf;
std::mutex g_cecRecBufMutex;

S32 pushCecMsg(const VYR_MW_CEC_MsgInfo_t& frame) {
    std::lock_guard<std::mutex> lock(g_cecRecBufMutex);
    if (g_cecRecBuf.size() >= kCecRecBufMax) {
        ALOGE("cec receive buffer overflow!");
        return -1;
    }
    g_cecRecBuf.push_back(frame);
    return 0;
}

S32 popCecMsg(VYR_MW_CEC_MsgInfo_t* out) {
    VYRHAL_CHECK_PTR(out);
    std::lock_guard<std::mutex> lock(g_cecRecBufMutex);
    if (g_cecRecBuf.empty()) {
        return -1;
    }
    *out = g_cecRecBuf.front();
    g_cecRecBuf.pop_front();
    return 0;
}

void clearCecMsg() {
    std::lock_guard<std::mutex> lock(g_cecRecBufMutex);
    g_cecRecBuf.clear();
}

void cecMsgLength(U8* out) {
    std::lock_guard<std::mutex> lock(g_cecRecBufMutex);
    *out = static_cast<U8>(g_cecRecBuf.size());
}

VYR_MW_CEC_ErrorCode_e getCECSendResult(int result) {
    switch (result) {
        case 0:
            return E_MW_CEC_TX_SUCCESS;
        case 1:
            return E_MW_CEC_NACK;
        case 2:
            return E_MW_CEC_SYSTEM_BUSY;
        case 3:
            return E_MW_CEC_RF;
        default:
            return E_MW_CEC_LOST_ABT;
    }
}

void* cecMsgReceivedThread(void*) {
    pthread_setname_np(pthread_self(), "cecMsgReceive");
    for (;;) {
        VYR_MW_CEC_MsgInfo_t frame;
        std::memset(&frame, 0, sizeof frame);
        int n = cecgetRxMsg(&frame);
        if (n >= 2 && bCecEnable.load() == VYR_TRUE) {
            ALOGD("cecMsgReceivedThread enSrcAddr=0x%x xenDstAddr=0x%x enOpcode=0x%x MsgLen:%d",
                  frame.enSrcAddr, frame.enDstAddr, frame.enOpcode, n);
            for (int i = 0; i < n - 2; ++i) {
                ALOGD("pstCecMsg.szPara[%d]:0x%x", i, frame.szPara[i]);
            }
            pushCecMsg(frame);
        }
        if (g_bCecRecvRun.load() == 0) {
            break;
        }
        vyrhost::sleepMs(kPollMs);
    }
    clearCecMsg();
    return nullptr;
}

// Two upper-case hex digits per byte, no separators.
std::string CovertHexBytes2string(const U8* bytes, size_t count) {
    std::string text;
    char digits[3];
    for (size_t i = 0; i < count; ++i) {
        std::snprintf(digits, sizeof digits, "%02X", bytes[i]);
        text += digits;
    }
    return text;
}

// A kernel attribute: written in place (never created), in one write.
bool writeAttribute(const char* path, const std::string& text) {
    vyrhost::UniqueFd fd(open(VYR_PATH(path), O_WRONLY | O_TRUNC | O_CLOEXEC));
    return fd && write(fd.get(), text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

}  // namespace

VyrHalCecCtrl::VyrHalCecCtrl() = default;
VyrHalCecCtrl::~VyrHalCecCtrl() = default;

VyrHalCecCtrl* VyrHalCecCtrl::instance() {
    return vyrhal::createOnce(mObject, mLockObject, [] { return new VyrHalCecCtrl(); });
}

S32 VyrHalCecCtrl::initCEC() {
    bCecEnable = VYR_FALSE;
    if (cecinit() != 0) {
        ALOGE("error: %s:%d", __func__, __LINE__);
        return -1;
    }
    // The flag is up before the thread runs, so a stop right after the start is never lost.
    g_bCecRecvRun = 1;
    if (pthread_create(&cecRecPid, nullptr, cecMsgReceivedThread, nullptr) != 0) {
        g_bCecRecvRun = 0;
        ALOGE("cecMsgReceivedThread create error");
        return -1;
    }
    g_bCecRecvStarted = true;
    ALOGD("cecMsgReceivedThread create success");
    return 0;
}

S32 VyrHalCecCtrl::deinitCEC() {
    S32 result = 0;
    // The thread stops first, so it never reads from a stopped library.
    if (g_bCecRecvStarted.load()) {
        g_bCecRecvRun = 0;
        int err = pthread_join(cecRecPid, nullptr);
        g_bCecRecvStarted = false;
        if (err != 0) {
            ALOGE("cecMsgReceivedThread join error");
            result = err;
        } else {
            ALOGD("cecMsgReceivedThread join success");
        }
    }
    cecunInit();
    return result;
}

S32 VyrHalCecCtrl::setCECEnable(VYR_BOOL bEnable) {
    if (bEnable == bCecEnable.load()) {
        ALOGD("%s, cec has been set %d", __func__, bEnable);
        return 0;
    }
    if (cecsetCECEnable(bEnable) != 0) {
        ALOGE("error: %s:%d", __func__, __LINE__);
        return -1;
    }
    bCecEnable = bEnable;
    clearCecMsg();
    ALOGD("setcecenable finish");
    return 0;
}

S32 VyrHalCecCtrl::getCECEnable(VYR_BOOL* onOff) {
    VYRHAL_CHECK_PTR(onOff);
    *onOff = bCecEnable.load();
    return 0;
}

S32 VyrHalCecCtrl::pollingTxDevice(VYR_MW_CEC_DeviceLA_e enSrcAddr, VYR_MW_CEC_DeviceLA_e enDstAddr,
                                   VYR_MW_CEC_ErrorCode_e* penResErrCode) {
    VYRHAL_CHECK_PTR(penResErrCode);
    Autolock hold(mLockObject);
    *penResErrCode = getCECSendResult(cecpingTxDevice(enSrcAddr, enDstAddr));
    return 0;
}

S32 VyrHalCecCtrl::sendTxMsg(MW_CEC_MsgInfo_s stCecMsg, VYR_MW_CEC_ErrorCode_e* penResErrCode) {
    VYRHAL_CHECK_PTR(penResErrCode);
    Autolock hold(mLockObject);
    ALOGD("%s:%d enSrcAddr:0x%x enDstAddr:0x%x enOpcode:0x%x u8MsgLen:%d  success :%d", __func__, __LINE__,
          stCecMsg.enSrcAddr, stCecMsg.enDstAddr, stCecMsg.enOpcode, stCecMsg.u8MsgLen, 0);
    if (stCecMsg.u8MsgLen >= 3) {
        int operands = std::min(stCecMsg.u8MsgLen - 2, static_cast<int>(sizeof stCecMsg.szPara));
        for (int i = 0; i < operands; ++i) {
            ALOGD("pstCecMsg.szPara[%d]:0x%x  ", i, stCecMsg.szPara[i]);
        }
    }
    *penResErrCode = getCECSendResult(cecsendTxMsg(stCecMsg));
    return 0;
}

S32 VyrHalCecCtrl::getTxMsg(MW_CEC_MsgInfo_s* pstCecMsg) {
    VYRHAL_CHECK_PTR(pstCecMsg);
    Autolock hold(mLockObject);
    VYR_MW_CEC_MsgInfo_t frame;
    S32 result = popCecMsg(&frame);
    if (result == 0) {
        *pstCecMsg = frame;
        ALOGD("getTxMsg u32SrcAddr=0x%x u32DstAddr=0x%x enOpcode=0x%x", frame.enSrcAddr, frame.enDstAddr,
              frame.enOpcode);
        if (frame.u8MsgLen >= 3 && frame.u8MsgLen <= 18) {
            for (int i = 0; i < frame.u8MsgLen - 2; ++i) {
                ALOGD("getTxMsg szPara[%d]=0x%x", i, frame.szPara[i]);
            }
        }
    }
    return result;
}

S32 VyrHalCecCtrl::getRxMsgLen(U8* pu8MsgLen) {
    VYRHAL_CHECK_PTR(pu8MsgLen);
    Autolock hold(mLockObject);
    cecMsgLength(pu8MsgLen);
    return 0;
}

S32 VyrHalCecCtrl::setARCEnable(VYR_BOOL bEnable) {
    ALOGD("enter: %s:%d bEnable = %d ", __func__, __LINE__, bEnable);
    cecsetARCEnable(bEnable);
    VyrHalAudioCtrl::instance()->setArcEnable(bEnable);
    int r = CTvAudio::getInstance()->setSpdifMute(bEnable != VYR_TRUE);
    if (r != 0) {
        ALOGE("error: %s:%d", __func__, __LINE__);
        return -1;
    }
    ALOGD("exit: %s:%d", __func__, __LINE__);
    return 0;
}

VYR_BOOL VyrHalCecCtrl::setShortAudioDescript(U8* pu8Parameter, U8 u8SadLen) {
    if (pu8Parameter == nullptr) {
        vyrhal::reportNullPtr(__FILE__, __func__, __LINE__);
        return VYR_FALSE;
    }
    VYR_BOOL atmos = VYR_FALSE;
    for (int k = 0; k < u8SadLen / 3; ++k) {
        const U8* sad = pu8Parameter + 3 * k;
        if (((sad[0] >> 3) & 0xF) == 10) {  // Enhanced AC-3
            ALOGD("DD+ format:%x, %x, %x", sad[0], sad[1], sad[2]);
            if (sad[2] & 0x1) {
                ALOGD("dolbyAtmos Capable");
                atmos = VYR_TRUE;
            } else {
                ALOGD("not dolbyAtmos Capable");
            }
        }
    }
    // The receiver's attribute takes at most ten descriptors; the audio object gets them all.
    std::string text = CovertHexBytes2string(pu8Parameter, std::min<size_t>(u8SadLen, kSadRenderMax));
    // Logged as the shell line it stands for; the attribute is written directly.
    ALOGD(" command: %s", ("echo " + text + "  > " + kArcAudioType).c_str());
    if (!writeAttribute(kArcAudioType, text + "\n")) {
        ALOGE("%s: cannot write %s", __func__, kArcAudioType);
    }
    CTvAudio::getInstance()->set_ShortAudio_Descriptor(pu8Parameter, u8SadLen);
    return atmos;
}

VyrCommonCecCtrlInterface* vyrhalSocCecCtrl() {
    return VyrHalCecCtrl::instance();
}
