// Video wrapper unit, source switching: the wait for the old video path, the
// port switch, decoder start, blackout, refresh rate and the source-detection
// devices.
#include <cstdlib>
#include <cstring>
#include <string>

#include <log/log.h>

#include "amlapi_pq.h"
#include "amlapi_video.h"
#include "vyrhost/sleep_seam.h"
#include "vyrsoc/sysfs.h"
#include "vyrsoc/tvutils.h"

#undef LOG_TAG
#define LOG_TAG "src_video"

namespace {

constexpr int kVfmPollMs = 10;
constexpr int kVfmMapSize = 512;
constexpr size_t kPathLineSize = 128;
constexpr uint32_t kDecoderSettleMs = 20;

int mEnterAtvSourceFlag = 0;

// Source detection: built at load, registered by SourceConnectInit; nothing
// in this layer waits on the set.
Epoll mEpoll(30, 20);
CFile mAvinDetectFile;
CFile mHdmiDetectFile;
CFile mVppPollFile;
epoll_event m_event;

// Whether the section "<name> {" ... "}" of the frame-manager map names one
// of `receivers`. A missing or unclosed section is not busy.
bool sectionBusy(const std::string& map, const char* name, std::initializer_list<const char*> receivers) {
    size_t start = map.find(name);
    if (start == std::string::npos) {
        return false;
    }
    size_t end = map.find('}', start);
    if (end == std::string::npos) {
        return false;
    }
    std::string section = map.substr(start, end - start + 1);
    ALOGD("path [%s]\n", section.substr(0, kPathLineSize - 1).c_str());
    for (const char* receiver : receivers) {
        if (section.find(receiver) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool vfmPathBusy(const std::string& map) {
    bool busyDefault = sectionBusy(map, "default {", {"decoder(1)", "amlvideo(1)", "ionvideo"});
    bool busyVdec = sectionBusy(map, "vdec-map-0 {", {"amlvideo(1)", "ionvideo"});
    return busyDefault || busyVdec;
}

}  // namespace

extern "C" {

int WaitVfmNoActive(int maxWaitCount_ms) {
    int polls = maxWaitCount_ms / kVfmPollMs;
    ALOGD("enter %s!", __func__);
    if (polls < 1) {
        ALOGD("%s,wait %dms,exit", __func__, 0);
        return polls == 0 ? 1 : 0;
    }
    for (int n = 0;;) {
        char buf[kVfmMapSize];
        std::memset(buf, 0, sizeof buf);
        if (tvReadSysfs("/sys/class/vfm/map", buf, sizeof buf) != 0) {
            ALOGD("%s,open vfm map failed!!!", __func__);
            ALOGD("%s,wait %dms,exit", __func__, n * kVfmPollMs);
            return 0;
        }
        buf[sizeof buf - 1] = '\0';
        if (!vfmPathBusy(buf)) {
            ALOGD("%s,wait %dms,exit", __func__, n * kVfmPollMs);
            return 0;
        }
        ++n;
        vyrhost::sleepMs(kVfmPollMs);
        if (n == polls) {
            ALOGD("%s,wait %dms,exit", __func__, polls * kVfmPollMs);
            return 1;
        }
    }
}

int SwitchPort(tvin_port_t source_port) {
    ALOGD("%s, source_port = %x", __func__, static_cast<unsigned>(source_port));
    int stopped = StopDecoder();
    if (stopped != 0 && stopped != 1) {
        ALOGW("%s,stop decoder failed.", __func__);
        return -1;
    }
    AML_HAL_Tvin_ClosePort();
    if (AML_HAL_Tvin_OpenPort(source_port) < 0) {
        ALOGD("%s, OpenPort failed,  source_port =%x ", __func__, static_cast<unsigned>(source_port));
        return -1;  // the caller reports the failed switch
    }
    return 0;
}

void StartDocoderPara(tvin_info_t info, tv_source_input_t source) {
    tvin_port_t port = SourceInputToSourcePort(source);
    if (AML_HAL_Tvin_StartDecoder(port) == 0) {
        m_is_decoder_start = 1;
        ALOGE("function: %s ,line %d,start decoder success\n", __func__, __LINE__);
        vyrhost::sleepMs(kDecoderSettleMs);
        PQSetCVD2Values(info.fmt, port);
    }
    PQParametersLoad(source, &info, INDEX_2D);
}

int EnableVideoBlackout() {
    return AML_HAL_Video_Blackoutpolicy(1);
}

int DisableVideoBlackout() {
    return AML_HAL_Video_Blackoutpolicy(0);
}

int VideoCloseTsyncMode() {
    tvWriteSysfs("/sys/class/tsync/enable", "0");
    tvWriteSysfs("/sys/class/tsync/mode", "0");
    return 0;
}

void SetEnterAtvSourceFlag(int flag) {
    mEnterAtvSourceFlag = flag;
}

int GetEnterAtvSourceFlag() {
    return mEnterAtvSourceFlag;
}

int SetDisplayVFreq(int freq) {
    return AML_HAL_VDIN_SetDisplayVFreq(freq);
}

int getHDMIFrameRate() {
    tvin_info_t info{};
    if (VDIN_GetSignalInfo(&info) < 0) {
        return 60;
    }
    static const struct {
        int rate;
        double tolerance;
    } kStandard[] = {{24, 0.5}, {25, 0.5}, {30, 0.5}, {50, 2.0}, {60, 2.0}};
    int value = static_cast<int>(info.fps);
    for (const auto& standard : kStandard) {
        if (std::abs(standard.rate - value) < standard.tolerance) {
            value = standard.rate;
        }
    }
    return value;
}

int AutoSetDisplayVFreq(tv_source_input_type_t source, tvin_sig_fmt_t fmt) {
    bool sixty;
    if (source == SOURCE_TYPE_HDMI) {
        int fps = getHDMIFrameRate();
        ALOGD("onSigToStable     HDMI   fps get = %d", fps);
        sixty = fps == 60 || fps == 30;
    } else {
        sixty = AML_HAL_Tvin_is50HzFrameRateFmt(fmt) == 0;
    }
    if (sixty) {
        AML_HAL_VDIN_SetDisplayVFreq(60);
        ALOGD("%s, SetDisplayVFreq 60HZ.", __func__);
    } else {
        AML_HAL_VDIN_SetDisplayVFreq(50);
        ALOGD("%s, SetDisplayVFreq 50HZ.", __func__);
    }
    return 0;
}

int SourceConnectInit() {
    if (mEpoll.create() < 0) {
        return -1;
    }
    struct Device {
        const char* path;
        CFile* file;
    } devices[] = {{"/dev/avin_detect", &mAvinDetectFile},
                   {"/dev/hdmirx0", &mHdmiDetectFile},
                   {"/dev/amvideo_poll", &mVppPollFile}};
    for (const Device& device : devices) {
        if (device.file->openFile(device.path) > 0) {
            m_event.events = EPOLLIN | EPOLLET;
            m_event.data.fd = device.file->getFd();
            mEpoll.add(device.file->getFd(), &m_event);
        }
    }
    return 0;
}

int platform_init() {
    return 0;
}
int platform_uninit() {
    return 0;
}
int video_module_open() {
    return 0;
}
int video_module_close() {
    return 0;
}
int setDnlpAdjLevel(int) {
    return 0;
}
int GetMpegDtmbSourceFlag() {
    return 0;
}
int SourceConnectUnit() {
    return 0;
}
int SourceInputMaptoChipHdmiPort(tv_source_input_t) {
    return 0;
}
int GetSourceConnectStatus(tv_source_input_t) {
    return 0;
}
bool videoIsPlaying(int) {
    return false;
}
int WaittingVideoPlaying(int, int) {
    return 0;
}
int EnableVideoWhenVideoPlaying(int, int) {
    return 0;
}

}  // extern "C"
