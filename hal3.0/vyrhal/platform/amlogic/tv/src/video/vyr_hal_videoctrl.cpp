// The video controller object: construction, the factory hook, window
// creation, the source-switch answers and the operations with a fixed answer.
#include "VyrHalVideoCtrl.h"

#include <cstring>

#include <log/log.h>

#include "aml_common.h"
#include "amlapi_video.h"
#include "videoctrl_state.h"
#include "vyrhal_report.h"
#include "vyrhal_soc_objects.h"
#include "vyrsoc/sysfs.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@videoctl"

tvin_info_t cur_sig_info;
VYR_MW_TIMING_INFO_S stDTVTimmingInfo;
VYR_MW_TIMING_INFO_S stPreTimmingInfo;
S32 mCreateVOStatus = 0;
S32 bFreeze = 0;
S32 bIsPanelAutoFrameRate = 0;
S32 mGameModeStatus = 0;
S32 bTimmingChange = 0;
U32 mStartCount = 0;
U32 new_frame_count = 0;
S32 mMediaCurrentHeight = 0;
VYR_MW_AVPLAY_STREAM_INFO_S prevInfo;
VYR_MW_AVPLAY_STREAM_INFO_S curInfo;
U8 edid_buf[512];
S32 m_hdmi_status = 0;
S32 m_avin_status[2] = {0, 0};
S32 vyr_edid_buf_len = 256;

VyrHalVideoCtrl* VyrHalVideoCtrl::mVideoCtrl = nullptr;
VyrMutex VyrHalVideoCtrl::mLockObject;
VYR_MW_SRC_E VyrHalVideoCtrl::gCurrentSource = VYR_MW_SRC_MEDIA;

namespace {

constexpr HANDLE kNoHandle = static_cast<HANDLE>(-1);  // all ones

void initRoute(VYR_MW_VEDIO_ROUTE_S* route) {
    std::memset(route, 0, sizeof *route);
    route->inputSource = VYR_MW_SRC_BUTT;
    route->decoder = VYR_MW_DEC_BUTT;
    route->handleVI = kNoHandle;
    route->panel.handleWindow = kNoHandle;
    route->avOut1.handleWindow = kNoHandle;
    route->signal = VYR_MW_SIGNAL_NOSIGNAL;
}

}  // namespace

VyrHalVideoCtrl::VyrHalVideoCtrl() {
    initRoute(&mMainRoute);
    initRoute(&mSubRoute);
    std::memset(&mLastCropRect, 0, sizeof mLastCropRect);
    mSwitch3dMode = VYR_FALSE;
    mMemcPolicy = 0;
    mMemcProcessType = VYR_MW_MEMCPROCESS_E_BUTT;
    std::memset(&mMemcIICCommandData, 0, sizeof mMemcIICCommandData);
    scan_mode = VYR_MW_TVD_WORK_MODE_NORMAL;
    clr_filter = {VYR_FALSE, VYR_FALSE, VYR_FALSE, VYR_FALSE, VYR_FALSE};
}

VyrHalVideoCtrl::~VyrHalVideoCtrl() = default;

VyrHalVideoCtrl* VyrHalVideoCtrl::instance() {
    Autolock lock(mLockObject);
    if (mVideoCtrl == nullptr) {
        mVideoCtrl = new VyrHalVideoCtrl();
    }
    return mVideoCtrl;
}

// The base is not public: the factory takes the interface explicitly.
VyrCommonVideoCtrlInterface* vyrhalSocVideoCtrl() {
    return (VyrCommonVideoCtrlInterface*)VyrHalVideoCtrl::instance();
}

VYR_MW_VEDIO_ROUTE_S* VyrHalVideoCtrl::routeOf(VYR_MW_SRC_E source) {
    if (mMainRoute.inputSource == source) {
        return &mMainRoute;
    }
    if (mSubRoute.inputSource == source) {
        return &mSubRoute;
    }
    return nullptr;
}

S32 VyrHalVideoCtrl::SaveCurrentSource(VYR_MW_SRC_E source) {
    gCurrentSource = source;
    return 0;
}

VYR_MW_SRC_E VyrHalVideoCtrl::GetCurrentSource() {
    return gCurrentSource;
}

VYR_MW_SRC_E VyrHalVideoCtrl::getVideoInputSource() {
    return instance()->mMainRoute.inputSource;
}

S32 VyrHalVideoCtrl::start(VYR_MW_SRC_E source) {
    ALOGI("aml function: %s ,line %d and the source is :=============%d", __func__, __LINE__, source);
    return 0;
}

S32 VyrHalVideoCtrl::stop(VYR_MW_SRC_E source) {
    ALOGI("aml function: %s ,line %d and the source is :=============%d", __func__, __LINE__, source);
    return 0;
}

S32 VyrHalVideoCtrl::create(VYR_MW_SRC_E source, const VYR_MW_WINDOW_ATTR_S* attr) {
    VIDEO_CHECK_SOURCE(source);
    VYRHAL_CHECK_PTR(attr);
    ALOGI("aml start function: %s ,source %d", __func__, source);
    tvWriteSysfs("/sys/module/amvdec_ports/parameters/bypass_vpp", "0");
    VYR_MW_VEDIO_ROUTE_S* route = nullptr;
    if (attr->window == VYR_MW_WINDOW_MAIN) {
        route = &mMainRoute;
    } else if (attr->window == VYR_MW_WINDOW_SUB) {
        route = &mSubRoute;
    }
    if (route != nullptr) {
        route->inputSource = source;
        route->winAttr = *attr;
    }
    mCreateVOStatus = 1;
    if (source == VYR_MW_SRC_DIG1 || source == VYR_MW_SRC_DIG2) {
        // Digital TV and media play without the TV input path: release it.
        StopDecoder();
        ClosePort();
        ClearVideoBuffer();
        ALOGI("aml function: %s ,line %d and enter here dtmb and media to release", __func__, __LINE__);
    }
    ALOGI("aml end function: %s ,line %d", __func__, __LINE__);
    std::memset(&stPreTimmingInfo, 0, sizeof stPreTimmingInfo);
    return 0;
}

S32 VyrHalVideoCtrl::getCreateVOStatus(VYR_BOOL* status) {
    VYRHAL_CHECK_PTR(status);
    *status = mCreateVOStatus ? VYR_TRUE : VYR_FALSE;
    ALOGI("aml function: %s ,line %d", __func__, __LINE__);
    return 0;
}

HANDLE VyrHalVideoCtrl::getWndHandle(VYR_MW_SRC_E source) {
    VYR_MW_VEDIO_ROUTE_S* route = routeOf(source);
    return route != nullptr ? route->panel.handleWindow : kNoHandle;
}

S32 VyrHalVideoCtrl::isNeedRelease(VYR_MW_SRC_E fromSource, VYR_MW_SRC_E toSource, S32* value) {
    VYRHAL_CHECK_PTR(value);
    auto isDtv = [](VYR_MW_SRC_E s) { return s == VYR_MW_SRC_DIG1 || s == VYR_MW_SRC_DIG2; };
    if (isDtv(fromSource) || isDtv(toSource)) {
        *value = 1;
    }
    ALOGD(
        "isNeedRelease >>>>>> and the fromsource is : %d and the to source is : %d and the value is : %d \n",
        fromSource, toSource, *value);
    return 0;
}

S32 VyrHalVideoCtrl::isNeedSwitchMedia(VYR_MW_SRC_E fromSource, VYR_MW_SRC_E toSource,
                                       VYR_MW_SELECTSRC_E command, S32* value) {
    VYRHAL_CHECK_PTR(value);
    switch (command) {
        case VYR_MW_SELECTSRC_BEFORERELEASE:
        case VYR_MW_SELECTSRC_AFTERRELEASE:
            *value = 1;
            break;
        case VYR_MW_SELECTSRC_RELEASE:
        case VYR_MW_SELECTSRC_BEFORERUN:
        case VYR_MW_SELECTSRC_AFTERRUN:
            *value = 0;
            break;
        default:
            break;
    }
    ALOGD(
        "isNeedSwitchMedia >>>>>> the change cmd is : %d and the fromsource is : %d and the to source is : "
        "%d and "
        "the value is : %d \n",
        command, fromSource, toSource, *value);
    return 0;
}

S32 VyrHalVideoCtrl::isNeedSelectSoucre(VYR_MW_SRC_E enumSourceIndex, VYR_MW_SELECTSRC_E command,
                                        S32* value) {
    VYRHAL_CHECK_PTR(value);
    if (command == VYR_MW_SELECTSRC_BEFORERUN || command == VYR_MW_SELECTSRC_AFTERRUN) {
        *value = 0;
    }
    ALOGD(
        "isNeedSelectSoucre ###### and the  enuMSourceIndex is :%d +  and the  command is :%d  and the  "
        "value is : "
        "%d ",
        enumSourceIndex, command, *value);
    return 0;
}

S32 VyrHalVideoCtrl::getHdcpKeyKSV(HDCP_KEY_TYPE, U8*, U16*) {
    ALOGE("not support getHdcpKeyKSV function");
    return 0;
}

S32 VyrHalVideoCtrl::setAgingMode(VYR_BOOL) {
    ALOGD("enter function: %s ,line %d\n", __func__, __LINE__);
    ALOGD("exit function: %s ,line %d\n", __func__, __LINE__);
    return 0;
}

S32 VyrHalVideoCtrl::getVideoDelay(VYR_MW_SRC_E, U32* millisec) {
    VYRHAL_CHECK_PTR(millisec);
    *millisec = 0;
    return 0;
}

S32 VyrHalVideoCtrl::getCalibStatus(VYR_MW_ADJSTAT_E* status) {
    VYRHAL_CHECK_PTR(status);
    *status = VYR_MW_ADJSTAT_FAIL;
    return 0;
}

S32 VyrHalVideoCtrl::getAdjStatus(VYR_MW_ADJSTAT_E* status) {
    VYRHAL_CHECK_PTR(status);
    *status = VYR_MW_ADJSTAT_FAIL;
    return 0;
}

S32 VyrHalVideoCtrl::getPanel3DType(VYR_MW_PANEL_3DMODE_E* type) {
    VYRHAL_CHECK_PTR(type);
    *type = VYR_MW_PANEL_3DMODE_2D;
    return 0;
}

S32 VyrHalVideoCtrl::freezeWindow(VYR_BOOL) {
    ALOGI("%s, line %d", __func__, __LINE__);
    return 0;
}

// Operations that answer 0 and touch nothing, not even their out-parameters.
S32 VyrHalVideoCtrl::destroy(VYR_MW_SRC_E) {
    return 0;
}
S32 VyrHalVideoCtrl::openAvoutChannel(VYR_MW_SRC_E) {
    return 0;
}
S32 VyrHalVideoCtrl::openAvoutBypass(VYR_MW_SRC_E) {
    return 0;
}
S32 VyrHalVideoCtrl::closeAvoutChannel(VYR_MW_SRC_E) {
    return 0;
}
S32 VyrHalVideoCtrl::closeAvoutBypass(VYR_MW_SRC_E) {
    return 0;
}
S32 VyrHalVideoCtrl::getNonStandInfo(VYR_MW_SRC_E, VYR_MW_NONSTD_INFO_S*) {
    return 0;
}
S32 VyrHalVideoCtrl::setNonStandInfo(VYR_MW_SRC_E, const VYR_MW_NONSTD_INFO_S*) {
    return 0;
}
S32 VyrHalVideoCtrl::getHDMI5VSignalStatus(VYR_MW_SRC_E, VYR_BOOL*) {
    return 0;
}
S32 VyrHalVideoCtrl::setPCMode(VYR_MW_PCMODE_E, VYR_BOOL) {
    return 0;
}
S32 VyrHalVideoCtrl::setBGColor(const VYR_MW_COLOR_S*) {
    return 0;
}
S32 VyrHalVideoCtrl::setMemcLevel(VYR_MW_LEVEL_E) {
    return 0;
}
S32 VyrHalVideoCtrl::setPanelMEMCLevelOSDPro(VYR_MW_LEVEL_E) {
    return 0;
}
S32 VyrHalVideoCtrl::setMemcDemoMode(U8) {
    return 0;
}
S32 VyrHalVideoCtrl::setMemcDeBlurLevel(U32) {
    return 0;
}
S32 VyrHalVideoCtrl::setMemcDeJudderLevel(U32) {
    return 0;
}
S32 VyrHalVideoCtrl::startCalibration() {
    return 0;
}
S32 VyrHalVideoCtrl::getCalibInfo(VYR_MW_CALIBRATION_INFO_S*) {
    return 0;
}
S32 VyrHalVideoCtrl::setCalibPara(const VYR_MW_CALIBRATION_INFO_S*) {
    return 0;
}
S32 VyrHalVideoCtrl::autoPCAdjust() {
    return 0;
}
S32 VyrHalVideoCtrl::getAdjInfo(VYR_MW_VGA_ADJUST_E, U32*) {
    return 0;
}
S32 VyrHalVideoCtrl::getAdjRange(VYR_MW_VGA_ADJUST_E, VYR_MW_RANGE_S*) {
    return 0;
}
S32 VyrHalVideoCtrl::setAdjPara(VYR_MW_VGA_ADJUST_E, U32) {
    return 0;
}
S32 VyrHalVideoCtrl::setDisplayFixOutRate(VYR_MW_FIX_FRMRAME_E) {
    return 0;
}
S32 VyrHalVideoCtrl::getVideoScreenShot(S32, S32, const CHAR*, VYR_BOOL) {
    return 0;
}
S32 VyrHalVideoCtrl::setMEMCProcessAttr(VYR_MW_MEMCPROCESS_E, VYR_MW_MEMC_IICDATA_S*) {
    return 0;
}
S32 VyrHalVideoCtrl::freezeWindowMedia(VYR_BOOL) {
    return 0;
}
S32 VyrHalVideoCtrl::getVideoDelayMedia(U32*) {
    return 0;
}
S32 VyrHalVideoCtrl::setAvplayAspect(VYR_MW_SRC_E, VYR_MW_ASPECT_E, const VYR_MW_OVERSCAN_OPS*) {
    return 0;
}
S32 VyrHalVideoCtrl::getEdidData(VYR_MW_SRC_E, U8*) {
    return 0;
}
S32 VyrHalVideoCtrl::avplayInit() {
    return 0;
}
S32 VyrHalVideoCtrl::setAllHDMIEdidType(VYR_MW_NEW_EDID_TYPE_E, VYR_MW_NEW_EDID_TYPE_E,
                                        VYR_MW_NEW_EDID_TYPE_E) {
    return 0;
}
S32 VyrHalVideoCtrl::get3dDepthRangeMedia(VYR_MW_RANGE_S*) {
    return 0;
}
S32 VyrHalVideoCtrl::set3dDepthLevelMedia(U32) {
    return 0;
}
S32 VyrHalVideoCtrl::get3dViewRangeMedia(VYR_MW_RANGE_S*) {
    return 0;
}
S32 VyrHalVideoCtrl::set3dViewLevelMedia(U32) {
    return 0;
}
S32 VyrHalVideoCtrl::get3dFormatMedia(VYR_MW_FRAME_PACKING_TYPE_E*) {
    return 0;
}
S32 VyrHalVideoCtrl::set3dFormat(VYR_MW_FRAME_PACKING_TYPE_E) {
    return 0;
}
S32 VyrHalVideoCtrl::setAvplay3dMode(VYR_MW_3DMODE_E, VYR_BOOL) {
    return 0;
}
S32 VyrHalVideoCtrl::voInit() {
    return 0;
}
S32 VyrHalVideoCtrl::getMacrovision(VYR_MW_SRC_E, VYR_BOOL*) {
    return 0;
}
S32 VyrHalVideoCtrl::setDualMode(VYR_BOOL) {
    return 0;
}
S32 VyrHalVideoCtrl::setDisplayOnLeft(VYR_MW_SRC_E, VYR_BOOL) {
    return 0;
}
S32 VyrHalVideoCtrl::get3DFormat(VYR_MW_FRAME_PACKING_TYPE_E*, VYR_MW_SRC_E) {
    return 0;
}
S32 VyrHalVideoCtrl::get3dDepthRange(VYR_MW_RANGE_S*) {
    return 0;
}
S32 VyrHalVideoCtrl::set3dDepthLevel(U32) {
    return 0;
}
S32 VyrHalVideoCtrl::get3dViewRange(VYR_MW_RANGE_S*) {
    return 0;
}
S32 VyrHalVideoCtrl::set3dViewLevel(U32) {
    return 0;
}
S32 VyrHalVideoCtrl::set3dMode(VYR_MW_3DMODE_E) {
    return 0;
}
S32 VyrHalVideoCtrl::switch3dLR(VYR_BOOL) {
    return 0;
}
S32 VyrHalVideoCtrl::set3dTo2dMode(VYR_MW_3DT2D_E) {
    return 0;
}
S32 VyrHalVideoCtrl::set2dTo3dEnable(VYR_BOOL) {
    return 0;
}
S32 VyrHalVideoCtrl::getMemcRange(VYR_MW_RANGE_S*) {
    return 0;
}
S32 VyrHalVideoCtrl::updateHdmiEdid(const VYR_MW_HDMI_EDID_S*) {
    return 0;
}
S32 VyrHalVideoCtrl::initialHdcp(U32*) {
    return 0;
}
S32 VyrHalVideoCtrl::getHdcpStatus(VYR_BOOL*) {
    return 0;
}
S32 VyrHalVideoCtrl::setHdmiClrRange(VYR_BOOL) {
    return 0;
}
S32 VyrHalVideoCtrl::sendRcpKey(VYR_MW_HDMIRX_RCP_KEY_E) {
    return 0;
}
S32 VyrHalVideoCtrl::getLocalDimmingAreaNumber(U32*) {
    return 0;
}
S32 VyrHalVideoCtrl::setLocalDimmingAreaNumber(U32) {
    return 0;
}
S32 VyrHalVideoCtrl::getLocalDimmingLightPosition(VYR_MW_LDLIGHTPOS_E*) {
    return 0;
}
S32 VyrHalVideoCtrl::setLocalDimmingLightPosition(VYR_MW_LDLIGHTPOS_E) {
    return 0;
}
S32 VyrHalVideoCtrl::cropRectByScope(VYR_MW_RECT_S*, const VYR_MW_OVERSCAN_OPS*) {
    return 0;
}

VyrHalVideoCtrl::AvplayHandler::AvplayHandler(HANDLE windowHandle, HANDLE avplayHandle)
    : mWindowHandle(windowHandle), mAvplayHandle(avplayHandle) {}

S32 VyrHalVideoCtrl::AvplayHandler::setWndColorInner(const VYR_MW_COLOR_S*) {
    return 0;
}
S32 VyrHalVideoCtrl::AvplayHandler::muteWindowInner(VYR_BOOL, const VYR_MW_COLOR_S*, VYR_BOOL) {
    return 0;
}
S32 VyrHalVideoCtrl::AvplayHandler::freezeWindowInner(VYR_BOOL) {
    return 0;
}
S32 VyrHalVideoCtrl::AvplayHandler::getVideoDelayInner(U32*) {
    return 0;
}
S32 VyrHalVideoCtrl::AvplayHandler::get3dDepthRangeInner(VYR_MW_RANGE_S*) {
    return 0;
}
S32 VyrHalVideoCtrl::AvplayHandler::set3dDepthLevelInner(U32) {
    return 0;
}
S32 VyrHalVideoCtrl::AvplayHandler::get3dViewRangeInner(VYR_MW_RANGE_S*) {
    return 0;
}
S32 VyrHalVideoCtrl::AvplayHandler::set3dViewLevelInner(U32) {
    return 0;
}
S32 VyrHalVideoCtrl::AvplayHandler::getStreamInfoInner(VYR_MW_AVPLAY_STREAM_INFO_S*) {
    return 0;
}
S32 VyrHalVideoCtrl::AvplayHandler::get3dFormatInner(VYR_MW_FRAME_PACKING_TYPE_E*) {
    return 0;
}
S32 VyrHalVideoCtrl::AvplayHandler::set3dFormatInner(VYR_MW_FRAME_PACKING_TYPE_E) {
    return 0;
}
S32 VyrHalVideoCtrl::AvplayHandler::setAvplay3dModeInner(VYR_MW_3DMODE_E, VYR_BOOL) {
    return 0;
}
S32 VyrHalVideoCtrl::AvplayHandler::setAvplayAspectInner(VYR_MW_SRC_E, VYR_MW_ASPECT_E,
                                                         const VYR_MW_OVERSCAN_OPS*) {
    return 0;
}
S32 VyrHalVideoCtrl::AvplayHandler::voInitInner() {
    return 0;
}
S32 VyrHalVideoCtrl::AvplayHandler::avplayInitInner() {
    return 0;
}
S32 VyrHalVideoCtrl::AvplayHandler::getStartCountInner(U32* count) {
    return VyrHalVideoCtrl::instance()->getStartCount(count);
}
