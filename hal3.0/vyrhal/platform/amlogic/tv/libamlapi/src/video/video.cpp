// Video wrapper unit over the SoC's TV input and video libraries.
#include "amlapi_video.h"

#include <cstdlib>

#include <log/log.h>

#include "vyrsoc/sysfs.h"

#undef LOG_TAG
#define LOG_TAG "src_video"

// 1 between a successful decoder start and the next successful stop.
int m_is_decoder_start = 0;

namespace {

// A receiver parameter as a decimal number; -1 when it cannot be read.
int readNumber(const char* path) {
    char buf[128] = {0};
    if (tvReadSysfs(path, buf, sizeof buf) != 0) {
        return -1;
    }
    return std::atoi(buf);
}

// One of the three outputs of the digital-TV query; -1 when it fails.
int dtvInfo(int which) {
    int out[3] = {0, 0, 0};
    if (AML_HAL_Tvin_GetDtvInfo(&out[0], &out[1], &out[2], 0) != 0) {
        return -1;
    }
    return out[which];
}

}  // namespace

extern "C" {

int StopDecoder() {
    if (m_is_decoder_start != 1) {
        return 1;
    }
    if (AML_HAL_Tvin_StopDecoder() < 0) {
        ALOGD("StopDecoder Failed!");
        return -1;
    }
    ALOGD("StopDecoder ok!");
    m_is_decoder_start = 0;
    return 0;
}

int ClosePort() {
    return AML_HAL_Tvin_ClosePort();
}

int ClearVideoBuffer() {
    return -1;
}

int getIsVideoplaying() {
    return Aml_HAl_Tvin_CheckPathActive();
}

int GetHDMIAudioStatus() {
    return readNumber("/sys/module/tvin_hdmirx/parameters/auds_rcv_sts");
}

int GetHdmiSamplingRate() {
    return readNumber("/sys/module/tvin_hdmirx/parameters/audio_sample_rate");
}

int IsDVISignal() {
    tvin_info_t info{};
    if (VDIN_GetSignalInfo(&info) < 0) {
        ALOGE("%s, can not get signal info\n", __func__);
        return -1;
    }
    return info.fmt != TVIN_SIG_FMT_NULL && info.is_dvi != 0 ? 1 : 0;
}

int GetVideoInfo(int* width, int* height, int* aspectratio) {
    if (width == nullptr || height == nullptr || aspectratio == nullptr) {
        return -1;
    }
    return AML_HAL_Tvin_GetDtvInfo(width, height, aspectratio, 0);
}

int getVideoFrameWidth() {
    return dtvInfo(0);
}

int getVideoFrameHeight() {
    return dtvInfo(1);
}

int getVideoFrameRate() {
    return dtvInfo(2);
}

int getVideoResolutionToFmt() {
    return videoHeightToFmt(getVideoFrameHeight());
}

int getVideoFrameCount() {
    return 0;
}

unsigned int getVideoFrameCount2() {
    return 0;
}

int GetVideoFrameFormat() {
    return 0;
}

int VideoGetTimingInfo() {
    return 0;
}

}  // extern "C"

int videoHeightToFmt(int height) {
    if (height < 577) {
        return TVIN_SIG_FMT_HDMI_720X480P_60HZ;
    }
    if (height <= 720) {
        return TVIN_SIG_FMT_HDMI_1280X720P_60HZ;
    }
    if (height <= 1088) {
        return TVIN_SIG_FMT_HDMI_1920X1080P_60HZ;
    }
    return TVIN_SIG_FMT_HDMI_3840_2160_00HZ;
}
