// Signal status and lock, timing and resolution tables, colour system, HDMI
// audio, stream information and frame-change counting of the video controller.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include <log/log.h>

#include "VyrHalVideoCtrl.h"
#include "aml_common.h"
#include "amlapi_pq.h"
#include "amlapi_video.h"
#include "videoctrl_state.h"
#include "vyrflasheep.h"
#include "vyrhal_report.h"
#include "vyrhost/sleep_seam.h"
#include "vyrsoc/sysfs.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@videoctl"

namespace {

constexpr HANDLE kNoHandle = static_cast<HANDLE>(-1);
constexpr HANDLE kPlayingHandle = static_cast<HANDLE>(-2);
constexpr int kLockPolls = 20;
constexpr uint32_t kLockPollMs = 50;
constexpr U32 kManufacturerAddress = 645;
constexpr U8 kManufacturerDtvClass = 12;

VYR_MW_SIGNAL_E mapStatus(tvin_sig_status_t status) {
    switch (status) {
        case TVIN_SIG_STATUS_STABLE:
            return VYR_MW_SIGNAL_SUPPORT;
        case TVIN_SIG_STATUS_NOTSUP:
            return VYR_MW_SIGNAL_UNSUPPORT;
        default:
            return VYR_MW_SIGNAL_NOSIGNAL;
    }
}

struct ColourRow {
    tvin_sig_fmt_t fmt;
    VYR_MW_CLRSYS_E reported;
    VYR_MW_TVD_RESOLUTION_E tvd;
    VYR_MW_CLRSYS_E sentFor;
};

// Composite formats: what getColorSys reports, the TVD resolution, and the
// colour system setColorSys sends the format for.
const ColourRow kColours[] = {
    {TVIN_SIG_FMT_CVBS_NTSC_M, VYR_MW_CLRSYS_NTSC, VYR_MW_TVD_NTSC, VYR_MW_CLRSYS_NTSC},
    {TVIN_SIG_FMT_CVBS_NTSC_443, VYR_MW_CLRSYS_NTSC443, VYR_MW_TVD_NTSC_443, VYR_MW_CLRSYS_NTSC443},
    {TVIN_SIG_FMT_CVBS_PAL_I, VYR_MW_CLRSYS_PAL, VYR_MW_TVD_PAL, VYR_MW_CLRSYS_PAL},
    {TVIN_SIG_FMT_CVBS_PAL_M, VYR_MW_CLRSYS_PAL_M, VYR_MW_TVD_PAL_M, VYR_MW_CLRSYS_PAL_M},
    {TVIN_SIG_FMT_CVBS_PAL_60, VYR_MW_CLRSYS_PAL, VYR_MW_TVD_PAL, VYR_MW_CLRSYS_PAL_60},
    {TVIN_SIG_FMT_CVBS_PAL_CN, VYR_MW_CLRSYS_PAL_N, VYR_MW_TVD_PAL_NC, VYR_MW_CLRSYS_PAL_N},
    {TVIN_SIG_FMT_CVBS_SECAM, VYR_MW_CLRSYS_SECAM, VYR_MW_TVD_SECAM, VYR_MW_CLRSYS_SECAM},
};

const ColourRow* colourOf(tvin_sig_fmt_t fmt) {
    for (const ColourRow& row : kColours) {
        if (row.fmt == fmt) {
            return &row;
        }
    }
    return nullptr;
}

VYR_MW_CLRSYS_E reportedColour(tvin_sig_fmt_t fmt) {
    const ColourRow* row = colourOf(fmt);
    return row != nullptr ? row->reported : VYR_MW_CLRSYS_PAL;
}

tvin_sig_fmt_t formatFor(VYR_MW_CLRSYS_E clrsys) {
    for (const ColourRow& row : kColours) {
        if (row.sentFor == clrsys) {
            return row.fmt;
        }
    }
    return TVIN_SIG_FMT_NULL;
}

struct HdRow {
    U32 width, height, frameRate;
    bool interlaced;
    VYR_MW_HD_RESOLUTION_E result;
};

const HdRow kHdTimings[] = {
    {720, 480, 60, true, VYR_MW_HD_480i_60},     {720, 480, 60, false, VYR_MW_HD_480p_60},
    {720, 576, 50, true, VYR_MW_HD_576i_50},     {720, 576, 50, false, VYR_MW_HD_576p_50},
    {1280, 720, 24, false, VYR_MW_HD_720p_24},   {1280, 720, 25, false, VYR_MW_HD_720p_25},
    {1280, 720, 30, false, VYR_MW_HD_720p_30},   {1280, 720, 50, false, VYR_MW_HD_720p_50},
    {1280, 720, 60, false, VYR_MW_HD_720p_60},   {1920, 1080, 50, true, VYR_MW_HD_1080i_50},
    {1920, 1080, 60, true, VYR_MW_HD_1080i_60},  {1920, 1080, 24, false, VYR_MW_HD_1080p_24},
    {1920, 1080, 25, false, VYR_MW_HD_1080p_25}, {1920, 1080, 30, false, VYR_MW_HD_1080p_30},
    {1920, 1080, 50, false, VYR_MW_HD_1080p_50}, {1920, 1080, 60, false, VYR_MW_HD_1080p_60},
    {1440, 480, 60, true, VYR_MW_HD_480i_60},    {1440, 480, 60, false, VYR_MW_HD_480p_60},
    {1440, 576, 50, true, VYR_MW_HD_576i_50},    {1440, 576, 50, false, VYR_MW_HD_576p_50},
};

// Without a row, the size alone picks a usable index.
VYR_MW_HD_RESOLUTION_E hdFallback(U32 width, U32 height) {
    if (width == 720 && height == 576) {
        return VYR_MW_HD_576i_50;
    }
    if (width == 1280 && height == 720) {
        return VYR_MW_HD_720p_24;
    }
    if (width == 1920 && height == 1080) {
        return VYR_MW_HD_1080i_50;
    }
    return VYR_MW_HD_480i_60;
}

// Digital-TV rates as the player reports them (59.94 as 59) snap to the standard ones.
U32 snapDtvRate(U32 rate) {
    if (rate >= 58 && rate <= 62) {
        return 60;
    }
    if (rate >= 28 && rate <= 32) {
        return 30;
    }
    if (rate >= 48 && rate <= 52) {
        return 50;
    }
    return rate;
}

bool isAnalogueSource(VYR_MW_SRC_E source) {
    return source == VYR_MW_SRC_ATV || source == VYR_MW_SRC_CVBS1 || source == VYR_MW_SRC_CVBS2 ||
           source == VYR_MW_SRC_CVBS3;
}

bool isSupportedSampleRate(int rate) {
    static const int kRates[] = {8000,  11025, 12000, 16000, 22050,  24000, 32000,
                                 44100, 48000, 88200, 96000, 176400, 192000};
    for (int r : kRates) {
        if (r == rate) {
            return true;
        }
    }
    return false;
}

}  // namespace

int is_hdmi_4k_timing() {
    char buf[32] = {0};
    return tvReadSysfs("/sys/class/hdmirx/hdmirx0/is_4k_timing", buf, sizeof buf) == 0 && buf[0] == '1' ? 1
                                                                                                        : 0;
}

int getHdmiScanMode() {
    char buf[32] = {0};
    if (tvReadSysfs("/sys/class/hdmirx/hdmirx0/scan_mode", buf, sizeof buf) != 0) {
        return 0;
    }
    return std::atoi(buf);
}

VYR_MW_COLOR_SPACE_E getHDMIColorSpace(tvin_color_fmt_t cfmt) {
    ALOGD("function: %s ,cfmt =%d, ", __func__, cfmt);
    if (cfmt == TVIN_RGB444 || (cfmt >= TVIN_BGGR && cfmt <= TVIN_GRBG)) {
        return VYR_MW_COLOR_SPACE_BT601_RGB_FULL;
    }
    if (cfmt >= TVIN_YUV422 && cfmt <= TVIN_NV21) {
        return VYR_MW_COLOR_SPACE_BT601_YUV_FULL;
    }
    return VYR_MW_COLOR_SPACE_UNKNOWN;
}

VYR_MW_COLOR_SPACE_E getColorSpaceFromInfo(VYR_MW_SRC_E source, tvin_color_fmt_t cfmt) {
    if (source == VYR_MW_SRC_HDMI1 || source == VYR_MW_SRC_HDMI2 || source == VYR_MW_SRC_HDMI3) {
        return getHDMIColorSpace(cfmt);
    }
    return VYR_MW_COLOR_SPACE_UNKNOWN;
}

S32 VyrHalVideoCtrl::getSignalStatusSync(VYR_MW_SRC_E source, VYR_MW_SIGNAL_E* status) {
    VIDEO_CHECK_SOURCE(source);
    VYRHAL_CHECK_PTR(status);
    *status = VYR_MW_SIGNAL_NOSIGNAL;
    tvin_sig_status_t previous = cur_sig_info.status;
    VYR_MW_VEDIO_ROUTE_S* route = routeOf(source);
    if (route == nullptr) {
        ALOGE("source[%d] isn't working.", source);
        return -1;
    }
    if (!is_digital_source(source)) {
        if (source == VYR_MW_SRC_ATV && scan_mode == VYR_MW_TVD_WORK_MODE_CHAN_SCAN) {
            VYR_BOOL locked = VYR_FALSE;
            isSignalLock(&locked);
            *status = locked == VYR_TRUE ? VYR_MW_SIGNAL_SUPPORT : VYR_MW_SIGNAL_NOSIGNAL;
            return 0;
        }
        if ((source == VYR_MW_SRC_HDMI1 || source == VYR_MW_SRC_HDMI2) && is_hdmi_4k_timing() == 1) {
            *status = VYR_MW_SIGNAL_UNSUPPORT;
            return 0;
        }
        if (VDIN_GetSignalInfo(&cur_sig_info) < 0) {
            ALOGD("function: %s ,VDIN_GetSignalInfo failed", __func__);
            return -1;
        }
    }
    *status = mapStatus(cur_sig_info.status);
    if (cur_sig_info.status != previous) {
        ALOGD("function: %s ,fmt 0x%x,and the sig is : ===========%d", __func__, cur_sig_info.fmt, *status);
    }
    route->signal = *status;
    return 0;
}

S32 VyrHalVideoCtrl::getSignalStatusAsyn(VYR_MW_SRC_E source, VYR_MW_SIGNAL_E* status) {
    VIDEO_CHECK_SOURCE(source);
    VYRHAL_CHECK_PTR(status);
    VYR_MW_VEDIO_ROUTE_S* route = routeOf(source);
    if (route == nullptr) {
        ALOGE("source[%d] isn't working.", source);
        return -1;
    }
    *status = route->signal;
    return 0;
}

S32 VyrHalVideoCtrl::isSignalLock(VYR_BOOL* lock) {
    if (lock == nullptr) {
        ALOGD("%s null pointer!", __func__);
        return -1;
    }
    for (int i = 0; i < kLockPolls; ++i) {
        int bits = 0;
        AML_HAL_Afe_GetCVBSLockStatus(&bits);
        if ((bits & ~0x2) == 1) {
            *lock = VYR_TRUE;
            ALOGD("function: %s ,i= %d,lock %d!\n", __func__, i, 1);
            return 0;
        }
        vyrhost::sleepMs(kLockPollMs);
    }
    *lock = VYR_FALSE;
    ALOGD("function: %s ,i= %d,lock %d!\n", __func__, kLockPolls, 0);
    return 0;
}

S32 VyrHalVideoCtrl::getOfflineSigStatus(VYR_MW_SRC_E source, VYR_BOOL* signal) {
    VIDEO_CHECK_SOURCE(source);
    VYRHAL_CHECK_PTR(signal);
    tvin_port_t port = SourceInputToSourcePort(transToAmlSourceInput(source));
    *signal = AML_HAL_Tvin_GetConnectStatus(port) != 0 ? VYR_TRUE : VYR_FALSE;
    return 0;
}

S32 VyrHalVideoCtrl::getTimmingInfo(VYR_MW_SRC_E source, VYR_MW_TIMING_INFO_S* info) {
    VIDEO_CHECK_SOURCE(source);
    VYRHAL_CHECK_PTR(info);
    ALOGI("aml start : %s ,line %d source = %d", __func__, __LINE__, source);
    if (source == VYR_MW_SRC_DIG1) {
        *info = stDTVTimmingInfo;
        return 0;
    }
    S32 result = 0;
    tvin_info_t signal{};  // the SoC's record; media has none
    if (source == VYR_MW_SRC_MEDIA) {
        int width = 0, height = 0, rate = 0;
        if (GetVideoInfo(&width, &height, &rate) != 0) {
            width = height = rate = 0;
        }
        info->width = static_cast<U32>(width);
        info->height = static_cast<U32>(height);
        info->frameRate = static_cast<U32>(rate);
        info->interlace = VYR_FALSE;
        info->formatHDMI = VYR_MW_HDMI_FORMAT_HDMI;
    } else {
        result = VDIN_GetSignalInfo(&signal);
        info->frameRate = signal.fps;
        tvin_format_t timing{};
        if (GetTimmingInfoByFmt(signal.fmt, &timing) == 0) {
            info->width = timing.h_active;
            info->height = timing.v_active;
        } else {
            info->width = 0;
            info->height = 0;
        }
        info->interlace = Tvin_IsDeinterlaceFmt(signal.fmt) ? VYR_TRUE : VYR_FALSE;
        info->colorSpace = getColorSpaceFromInfo(source, signal.cfmt);
        info->formatHDMI = IsDVISignal() == 1 ? VYR_MW_HDMI_FORMAT_DVI : VYR_MW_HDMI_FORMAT_HDMI;
        info->graphicMode = getHdmiScanMode() == 2 && transToAmlSrcInputType(source) == SOURCE_TYPE_HDMI
                                ? VYR_TRUE
                                : VYR_FALSE;
    }
    info->pixelFmt = static_cast<VYR_MW_VIDEO_FORMAT_E>(0);
    info->bitWidth = static_cast<VYR_MW_PIXEL_BITWIDTH_E>(0);
    info->overSample = static_cast<VYR_MW_OVERSAMPLE_MODE_E>(0);
    info->format3d = static_cast<VYR_MW_FRAME_PACKING_TYPE_E>(0);
    info->vBlank = 1;
    info->sampleRate = VYR_MW_SAMPLE_RATE_96K;
    info->bMHL = VYR_FALSE;
    ALOGD("function: %s ,line %d, width=%d ,height=%d , color format=%d, fmt=%d, framRate=%d,formatHDMI=%d",
          __func__, __LINE__, info->width, info->height, info->colorSpace, info->interlace, info->frameRate,
          info->formatHDMI);
    return result;
}

S32 VyrHalVideoCtrl::setTimingInfo(VYR_MW_SRC_E source, VYR_MW_TIMING_INFO_S* info) {
    VYRHAL_CHECK_PTR(info);
    ALOGD("aml start : %s ,line %d ", __func__, __LINE__);
    if (source == VYR_MW_SRC_DIG1 || source == VYR_MW_SRC_DIG2) {
        stDTVTimmingInfo = *info;
    }
    return 0;
}

S32 VyrHalVideoCtrl::getTimmingResolution(VYR_MW_SRC_E source, VYR_MW_HD_RESOLUTION_E* index) {
    VYRHAL_CHECK_PTR(index);
    VIDEO_CHECK_SOURCE(source);
    VYR_MW_TIMING_INFO_S timing;
    std::memset(&timing, 0, sizeof timing);
    S32 result = getTimmingInfo(source, &timing);
    U32 rate = timing.frameRate;
    bool interlaced = timing.interlace == VYR_TRUE;
    if (source == VYR_MW_SRC_DIG1) {
        rate = snapDtvRate(rate);
        char buf[64] = {0};
        int read = tvReadSysfs("/sys/class/deinterlace/di0/frame_format", buf, sizeof buf);
        if (read == 0) {
            interlaced = strncasecmp(buf, "interlace", 9) == 0;
        } else {
            interlaced = false;
            result = read;
        }
    }
    ALOGI("function: %s ,width=%d, height=%d, frameRate=%d, interlace=%d", __func__, timing.width,
          timing.height, rate, interlaced);
    for (size_t i = 0; i < sizeof kHdTimings / sizeof kHdTimings[0]; ++i) {
        const HdRow& row = kHdTimings[i];
        if (row.width == timing.width && row.height == timing.height && row.interlaced == interlaced &&
            row.frameRate == rate) {
            ALOGI("function: %s ,row %zu, index %d", __func__, i, row.result);
            *index = row.result;
            return result;
        }
    }
    *index = hdFallback(timing.width, timing.height);
    return -1;
}

S32 VyrHalVideoCtrl::getTimmingResolution(VYR_MW_SRC_E source, VYR_MW_TVD_RESOLUTION_E* index) {
    VIDEO_CHECK_SOURCE(source);
    VYRHAL_CHECK_PTR(index);
    tvin_info_t signal{};
    S32 result = VDIN_GetSignalInfo(&signal);
    const ColourRow* row = colourOf(signal.fmt);
    *index = row != nullptr ? row->tvd : VYR_MW_TVD_PAL;
    ALOGI("function: %s ,line %d and the getTimmingResolution TVD index is :===========%d", __func__,
          __LINE__, *index);
    return result;
}

S32 VyrHalVideoCtrl::setColorSys(VYR_MW_CLRSYS_E clrsys) {
    VYR_MW_SRC_E source = GetCurrentSource();
    if (!isAnalogueSource(source)) {
        ALOGD("%s source error source=%d!", __func__, source);
        return -1;
    }
    tvin_sig_fmt_t fmt = formatFor(clrsys);
    ALOGD("function: %s ,line %d, cvbs_fmt= 0x%x", __func__, __LINE__, fmt);
    AML_HAL_Afe_SetColorSysterm(fmt);
    if (source == VYR_MW_SRC_ATV) {
        ALOGD("function: %s ,line %d, current_source= %d", __func__, __LINE__, source);
    }
    return 0;
}

S32 VyrHalVideoCtrl::getColorSys(VYR_MW_CLRSYS_E* clrsys) {
    if (clrsys == nullptr) {
        ALOGD("%s null pointer!", __func__);
        return -1;
    }
    VYR_MW_SRC_E source = GetCurrentSource();
    if (!isAnalogueSource(source)) {
        ALOGD("%s source error source=%d!", __func__, source);
        return -1;
    }
    ALOGD("enter %s, scan_mode=%d\n", __func__, scan_mode);
    if (VDIN_GetSignalInfo(&cur_sig_info) < 0) {
        ALOGD("exit %s,failed!\n", __func__);
        return -1;
    }
    ALOGD("%s,fmt [0x%x],status=[%d]!\n", __func__, cur_sig_info.fmt, cur_sig_info.status);
    *clrsys = reportedColour(cur_sig_info.fmt);
    ALOGD("exit %s, clrsys=%d\n", __func__, *clrsys);
    return 0;
}

S32 VyrHalVideoCtrl::get625Mode(VYR_BOOL* pbIs625) {
    if (pbIs625 == nullptr) {
        return 0;
    }
    VYR_MW_CLRSYS_E clrsys = VYR_MW_CLRSYS_PAL;
    getColorSys(&clrsys);  // a failure keeps the PAL default
    *pbIs625 = clrsys == VYR_MW_CLRSYS_NTSC || clrsys == VYR_MW_CLRSYS_NTSC443 ? VYR_FALSE : VYR_TRUE;
    ALOGD("function: %s ,pbIs625 %d,clrsys=%d!\n", __func__, *pbIs625, clrsys);
    return 0;
}

S32 VyrHalVideoCtrl::setColorSysFilter(const VYR_MW_CLRSYS_FILTER_S* filter) {
    ALOGD("function: %s ,line %d\n", __func__, __LINE__);
    if (filter != nullptr) {
        clr_filter = *filter;
    }
    return 0;
}

S32 VyrHalVideoCtrl::getColorSysFilter(VYR_MW_CLRSYS_FILTER_S* filter) {
    ALOGD("function: %s ,line %d\n", __func__, __LINE__);
    if (filter != nullptr) {
        *filter = clr_filter;
    }
    return 0;
}

S32 VyrHalVideoCtrl::setWorkMode(VYR_MW_TVD_WORK_MODE_E enMode) {
    ALOGD("function: %s enter\n", __func__);
    scan_mode = enMode;
    ALOGD("function: %s exit,enMode %d\n", __func__, enMode);
    return 0;
}

S32 VyrHalVideoCtrl::getHdmiAudioStatus(VYR_MW_SIG_STATUS_E* status) {
    VYRHAL_CHECK_PTR(status);
    *status =
        GetHDMIAudioStatus() == 1 && is_hdmi_4k_timing() != 1 ? VYR_MW_SIG_SUPPORT : VYR_MW_SIG_NO_SIGNAL;
    return 0;
}

S32 VyrHalVideoCtrl::getHdmiAudioInfo(VYR_MW_SAMPLE_RATE_E* sampleRate, VYR_MW_AI_HDMI_ATTR_S*) {
    VYRHAL_CHECK_PTR(sampleRate);
    if (is_hdmi_4k_timing() == 1) {
        *sampleRate = VYR_MW_SAMPLE_RATE_UNKNOWN;
        return 0;
    }
    int rate = GetHdmiSamplingRate();
    *sampleRate =
        isSupportedSampleRate(rate) ? static_cast<VYR_MW_SAMPLE_RATE_E>(rate) : VYR_MW_SAMPLE_RATE_UNKNOWN;
    return 0;
}

S32 VyrHalVideoCtrl::getStreamInfo(VYR_MW_AVPLAY_STREAM_INFO_S* streamInfo) {
    VYRHAL_CHECK_PTR(streamInfo);
    int width = 0, height = 0, rate = 0;
    if (AML_HAL_Tvin_GetDtvInfo(&width, &height, &rate, 0) < 0) {
        width = height = 0;
    }
    streamInfo->width = static_cast<U32>(width);
    streamInfo->height = static_cast<U32>(height);
    // The rate the video layer reports, rounded; 0 when it says nothing usable.
    U32 fps = 0;
    char buf[64] = {0};
    float parsed = 0;
    if (tvReadSysfs("/sys/class/video/frame_rate", buf, sizeof buf) == 0 &&
        std::sscanf(buf, "VF.fps=%ffps", &parsed) == 1 && std::isfinite(parsed) && parsed > 0 &&
        parsed < 1000) {
        fps = static_cast<U32>(std::lround(parsed));
    }
    streamInfo->fpsInteger = fps;
    streamInfo->fpsDecimal = 0;
    ALOGI("%s width=%d,height=%d,fps=%d!", __func__, streamInfo->width, streamInfo->height,
          streamInfo->fpsInteger);
    return 0;
}

S32 VyrHalVideoCtrl::getDtvAVSyncState(VYR_BOOL* complete) {
    VYRHAL_CHECK_PTR(complete);
    char buf[32] = {0};
    int count = 0;
    if (tvReadSysfs("/sys/module/amvideo/parameters/new_frame_count", buf, sizeof buf) != 0 ||
        std::sscanf(buf, "%d", &count) != 1) {
        ALOGE("[%d]cant get the new frame count \n", __LINE__);
        count = 0;
    }
    if (count != 0 && static_cast<U32>(count) != new_frame_count) {
        ALOGD("[%d] get the new frame count %d \n", __LINE__, count);
        *complete = VYR_TRUE;
        new_frame_count = static_cast<U32>(count);
        return 0;
    }
    *complete = VYR_FALSE;
    return 0;
}

S32 VyrHalVideoCtrl::getStartCount(U32* count) {
    VYRHAL_CHECK_PTR(count);
    instance();
    if (bTimmingChange == 1) {
        // The count runs 1..65534 and wraps back to 1.
        mStartCount = mStartCount >= 65534 ? 1 : mStartCount + 1;
        bTimmingChange = 0;
    }
    *count = mStartCount;
    return 0;
}

VyrHalVideoCtrl::AvplayHandler VyrHalVideoCtrl::getAvplayHandler(VYR_MW_WINDOW_E) {
    int playing = getIsVideoplaying();
    VYR_MW_TIMING_INFO_S timing;
    std::memset(&timing, 0, sizeof timing);
    getTimmingInfo(mMainRoute.inputSource, &timing);
    if (timing.width != stPreTimmingInfo.width || timing.height != stPreTimmingInfo.height) {
        stPreTimmingInfo.width = timing.width;
        stPreTimmingInfo.height = timing.height;
        bTimmingChange = 1;
    }
    return AvplayHandler(playing != 0 ? kPlayingHandle : kNoHandle, kPlayingHandle);
}

HANDLE VyrHalVideoCtrl::getAvplayHandle() {
    return getAvplayHandler(VYR_MW_WINDOW_MAIN).getAvplayHandleInner();
}

HANDLE VyrHalVideoCtrl::getWndHandleMedia() {
    if (mMainRoute.inputSource == VYR_MW_SRC_MEDIA) {
        char buf[32] = {0};
        tvReadSysfs("/sys/class/video/frame_width", buf, sizeof buf);
        if (strncasecmp(buf, "NA", 2) == 0) {
            mMediaCurrentHeight = 0;
            return kNoHandle;
        }
        int size = std::atoi(buf);
        if (size != mMediaCurrentHeight) {
            mMediaCurrentHeight = size;
            // A new frame size: load the picture settings for its class.
            tvin_info_t info{};
            info.trans_fmt = TVIN_TFMT_2D;
            info.fmt = static_cast<tvin_sig_fmt_t>(getVideoResolutionToFmt());
            PQParametersLoad(transToAmlSourceInput(VYR_MW_SRC_MEDIA), &info, INDEX_2D);
        }
    }
    return getAvplayHandler(VYR_MW_WINDOW_MAIN).getWndHandleInner();
}

int VyrHalVideoCtrl::getDtvResolutionToFmt() {
    U8 manufacturer = 0;
    VyrFlashEepReadByte(kManufacturerAddress, &manufacturer);
    if (manufacturer != kManufacturerDtvClass) {
        return TVIN_SIG_FMT_HDMI_1920X1080P_60HZ;
    }
    return videoHeightToFmt(static_cast<int>(stDTVTimmingInfo.height));
}
