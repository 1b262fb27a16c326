// Source switching of the video controller: initialisation, the input and
// output channels and their closing, the panel refresh rate and game mode.
#include <cstring>
#include <string>

#include <log/log.h>

#include "VyrHalVideoCtrl.h"
#include "aml_common.h"
#include "amlapi_device.h"
#include "amlapi_pq.h"
#include "amlapi_video.h"
#include "videoctrl_state.h"
#include "vyrhal_report.h"
#include "vyrhost/program_runner.h"
#include "vyrsoc/sysfs.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@videoctl"

namespace {

constexpr int kPreviousPathWaitMs = 4000;
const char kFrameRateHint[] = "/sys/class/display/fr_hint";

bool isCvbs(VYR_MW_SRC_E source) {
    return source == VYR_MW_SRC_CVBS1 || source == VYR_MW_SRC_CVBS2 || source == VYR_MW_SRC_CVBS3;
}

bool isHdmi(VYR_MW_SRC_E source) {
    return source >= VYR_MW_SRC_HDMI1 && source <= VYR_MW_SRC_HDMI4;
}

// The panel follows 25 and 50 Hz sources at 50 Hz and everything else at 60.
void setPanelOutputFrameRate(S32 frame_rate) {
    int width = 0;
    int height = 0;
    if (DevGetPanelTimming(&width, &height) < 0) {
        ALOGE("[func: %s][line: %d], fail to get panel timming\n", __func__, __LINE__);
        return;
    }
    int rate = frame_rate == 25 || frame_rate == 50 ? 50 : 60;
    std::string mode = std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(rate);
    vyrhost::RunOptions options;
    options.extraEnv = {"XDG_RUNTIME_DIR=/run"};
    vyrhost::runProgram({"westeros-gl-console", "set", "mode", mode}, options);
    ALOGD("%s, timming=%dx%d, set panel reflash to %dHz\n", __func__, width, height, rate);
}

}  // namespace

S32 VyrHalVideoCtrl::init(VYR_MW_DEVICEPINMAP_S) {
    ALOGI("aml start function: %s ,line %d", __func__, __LINE__);
    platform_init();
    AML_HAL_Tvin_Init();
    HDMIRxOpenMoudle();
    InitSourcePortMap();
    SetHdmiPortCecPhysicAddr();
    hdcpedidset();
    scan_mode = VYR_MW_TVD_WORK_MODE_NORMAL;
    bFreeze = 0;
    bIsPanelAutoFrameRate = 1;
    ALOGI("aml end function: %s ,line %d", __func__, __LINE__);
    return 0;
}

S32 VyrHalVideoCtrl::deInit() {
    ALOGI("aml start function: %s ,line %d", __func__, __LINE__);
    platform_uninit();
    AML_HAL_Tvin_Uninit();
    HDMIRxCloseMoudle();
    joinHotPlugThread();
    ALOGI("aml end function: %s ,line %d", __func__, __LINE__);
    return 0;
}

S32 VyrHalVideoCtrl::openInputChannel(VYR_MW_SRC_E source) {
    VIDEO_CHECK_SOURCE(source);
    tv_source_input_t socSource = transToAmlSourceInput(source);
    tvin_port_t port = SourceInputToSourcePort(socSource);
    Tvin_GetHdmiPortIdBySourcePort(port);
    ALOGD("function: %s ,line %d,cur port is %x,vyrsource is %d, aml source is %d\n", __func__, __LINE__,
          static_cast<unsigned>(port), source, socSource);
    mMainRoute.inputSource = source;
    SaveCurrentSource(source);
    SetEnterAtvSourceFlag(1);
    S32 result = 0;
    if (!is_digital_source(source)) {
        if (source == VYR_MW_SRC_ATV) {
            setDnlpAdjLevel(4);
        } else if (isCvbs(source)) {
            setDnlpAdjLevel(5);
        }
        WaitVfmNoActive(kPreviousPathWaitMs);
        if (SwitchPort(port) == 0) {
            ALOGD("%s, line %d,afe source openInputChannel success,curport is %x\n", __func__, __LINE__,
                  static_cast<unsigned>(port));
            AML_HAL_VDIN_OpenHDMIPinMuxOn(1);
        } else {
            ALOGE("%s, line %d,afe source openInputChannel fail,curport is %x\n", __func__, __LINE__,
                  static_cast<unsigned>(port));
            result = -1;
        }
        ClearVideoBuffer();
        VideoCloseTsyncMode();
    }
    ALOGI("aml end function: %s ,line %d", __func__, __LINE__);
    return result;
}

S32 VyrHalVideoCtrl::openOutputChannel(VYR_MW_SRC_E source, const VYR_MW_TIMING_INFO_S* timmingInfo,
                                       const VYR_MW_VI_ATTR_S*) {
    VIDEO_CHECK_SOURCE(source);
    VYRHAL_CHECK_PTR(timmingInfo);
    ALOGI("aml start function: %s ,line %d and the source is :============%d", __func__, __LINE__, source);
    SaveCurrentSource(source);
    tv_source_input_t socSource = transToAmlSourceInput(source);
    if (!is_digital_source(source)) {
        if (cur_sig_info.status != TVIN_SIG_STATUS_STABLE) {
            ALOGI("aml function: %s ,no start decoder!!", __func__);
        } else {
            tv_source_input_type_t type = transToAmlSrcInputType(source);
            if (type == SOURCE_TYPE_HDMI) {
                setPanelOutputFrameRate(mGameModeStatus == 1 || bIsPanelAutoFrameRate == 1
                                            ? static_cast<S32>(timmingInfo->frameRate)
                                            : 60);
            } else if (type == SOURCE_TYPE_TV) {
                tvin_sig_fmt_t fmt = cur_sig_info.fmt;
                if (fmt == TVIN_SIG_FMT_CVBS_NTSC_M || fmt == TVIN_SIG_FMT_CVBS_NTSC_443 ||
                    fmt == TVIN_SIG_FMT_CVBS_PAL_60) {
                    ALOGI("aml function: %s ,need to set 60hz!!", __func__);
                    tvWriteSysfs(kFrameRateHint, "6000");
                } else {
                    ALOGI("aml function: %s ,need to set 50hz!!", __func__);
                    tvWriteSysfs(kFrameRateHint, "5000");
                }
            }
            if (bIsPanelAutoFrameRate == 1 && type != SOURCE_TYPE_HDMI) {
                setPanelOutputFrameRate(static_cast<S32>(timmingInfo->frameRate));
            }
            ALOGI("aml function start: %s ,start decoder ok!!", __func__);
            PQSetCurrentSourceInputInfo(socSource, cur_sig_info);
            StartDocoderPara(cur_sig_info, socSource);
            ALOGI("aml function end: %s ,start decoder ok!!", __func__);
        }
    }
    ALOGI("aml end function: %s ,line %d", __func__, __LINE__);
    return 0;
}

S32 VyrHalVideoCtrl::closeOutputChannel(VYR_MW_SRC_E source) {
    ALOGI("aml function: %s ,line %d and the source is :=============%d", __func__, __LINE__, source);
    if (source == VYR_MW_SRC_ATV || isCvbs(source) || isHdmi(source)) {
        if (source == VYR_MW_SRC_ATV && bFreeze == 1) {
            DisableVideoBlackout();  // a frozen tuner picture stays on screen
        } else {
            EnableVideoBlackout();
        }
        StopDecoder();
        setPanelOutputFrameRate(60);
        if (source != VYR_MW_SRC_ATV) {
            ClearVideoBuffer();
        }
    } else {
        ClearVideoBuffer();
    }
    ALOGI("aml end function: %s ,bFreeze %d", __func__, bFreeze);
    return 0;
}

S32 VyrHalVideoCtrl::closeInputChannel(VYR_MW_SRC_E source) {
    VIDEO_CHECK_SOURCE(source);
    ALOGI("aml start function: %s ,line %d", __func__, __LINE__);
    EnableVideoBlackout();
    StopDecoder();
    ClosePort();
    std::memset(&prevInfo, 0, sizeof prevInfo);
    SaveCurrentSource(VYR_MW_SRC_MEDIA);
    if (transToAmlSrcInputType(source) == SOURCE_TYPE_TV) {
        tvWriteSysfs(kFrameRateHint, "0");
    }
    ALOGI("aml end function: %s ,line %d", __func__, __LINE__);
    return 0;
}

S32 VyrHalVideoCtrl::setGameMode(VYR_BOOL onOff, VYR_BOOL mute) {
    ALOGD("%s, onOff=%d, mute=%d", __func__, onOff, mute);
    if (PQSetGameMode(onOff) < 0) {
        ALOGE("[func: %s][line: %d], PQSetGameMode failure!!!\n", __func__, __LINE__);
        return -1;
    }
    S32 result = 0;
    if (mute) {
        if (SwitchPort(SourceInputToSourcePort(transToAmlSourceInput(GetCurrentSource()))) < 0) {
            ALOGE("[func: %s][line: %d], SwitchPort failure!!!\n", __func__, __LINE__);
            result = -1;
        }
    }
    mGameModeStatus = onOff;
    return result;
}
