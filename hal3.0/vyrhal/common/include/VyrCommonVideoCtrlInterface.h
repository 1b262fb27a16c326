#ifndef VYRCOMMONVIDEOCTRLINTERFACE_H
#define VYRCOMMONVIDEOCTRLINTERFACE_H
// Video controller: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonVideoCtrlInterface {
public:
    // The destructor pair leads the virtual table of this area; operations
    // follow it in their fixed order.
    virtual ~VyrCommonVideoCtrlInterface();

    virtual S32 updateEdid(EDID_PORT_TYPE edidPortType, U8* pu8EdidBuf, U16 length) = 0;
    virtual S32 updateEdidBySource(VYR_MW_SRC_E source, VYR_MW_NEW_EDID_TYPE_E edidType, U8* pu8EdidBuf,
                                   U16 length) = 0;
    virtual S32 setEdidType(VYR_MW_EDID_TYPE_E edidType, VYR_MW_SRC_E source) = 0;
    virtual S32 updateHdcpKey(HDCP_KEY_TYPE hdcpKeyType, U8* pu8HdcpKeyBuf, U16 length,
                              VYR_BOOL updateNow) = 0;
    virtual S32 init(VYR_MW_DEVICEPINMAP_S devicePinMap) = 0;
    virtual S32 deInit() = 0;
    virtual S32 start(VYR_MW_SRC_E source) = 0;
    virtual S32 stop(VYR_MW_SRC_E source) = 0;
    virtual S32 create(VYR_MW_SRC_E source, const VYR_MW_WINDOW_ATTR_S* attr) = 0;
    virtual S32 destroy(VYR_MW_SRC_E source) = 0;
    virtual S32 openInputChannel(VYR_MW_SRC_E source) = 0;
    virtual S32 openOutputChannel(VYR_MW_SRC_E source, const VYR_MW_TIMING_INFO_S* timmingInfo,
                                  const VYR_MW_VI_ATTR_S* viAttr) = 0;
    virtual S32 openAvoutChannel(VYR_MW_SRC_E source) = 0;
    virtual S32 openAvoutBypass(VYR_MW_SRC_E source) = 0;
    virtual S32 closeInputChannel(VYR_MW_SRC_E source) = 0;
    virtual S32 closeOutputChannel(VYR_MW_SRC_E source) = 0;
    virtual S32 closeAvoutChannel(VYR_MW_SRC_E source) = 0;
    virtual S32 closeAvoutBypass(VYR_MW_SRC_E source) = 0;
    virtual S32 getSignalStatusSync(VYR_MW_SRC_E source, VYR_MW_SIGNAL_E* status) = 0;
    virtual S32 getSignalStatusAsyn(VYR_MW_SRC_E source, VYR_MW_SIGNAL_E* status) = 0;
    virtual S32 getTimmingInfo(VYR_MW_SRC_E source, VYR_MW_TIMING_INFO_S* info) = 0;
    virtual S32 getHdmiAudioStatus(VYR_MW_SIG_STATUS_E* status) = 0;
    virtual S32 getHdmiAudioInfo(VYR_MW_SAMPLE_RATE_E* sampleRate, VYR_MW_AI_HDMI_ATTR_S* hdmiAudioInfo) = 0;
    virtual S32 getNonStandInfo(VYR_MW_SRC_E source, VYR_MW_NONSTD_INFO_S* info) = 0;
    virtual S32 setNonStandInfo(VYR_MW_SRC_E source, const VYR_MW_NONSTD_INFO_S* info) = 0;
    virtual S32 getOfflineSigStatus(VYR_MW_SRC_E source, VYR_BOOL* signal) = 0;
    virtual S32 getHDMI5VSignalStatus(VYR_MW_SRC_E source, VYR_BOOL* signal) = 0;
    virtual S32 setWindowAttr(VYR_MW_SRC_E source, const VYR_MW_WINDOW_ATTR_S* attr) = 0;
    virtual S32 getWindowAttr(VYR_MW_SRC_E source, VYR_MW_WINDOW_ATTR_S* attr) = 0;
    virtual S32 setDisplayAttr(const VYR_MW_DISPLAY_ATTR_S& attr) = 0;
    virtual S32 getVideoDelay(VYR_MW_SRC_E source, U32* millisec) = 0;
    virtual S32 setGameMode(VYR_BOOL onOff, VYR_BOOL mute) = 0;
    virtual S32 setPCMode(VYR_MW_PCMODE_E pcMode, VYR_BOOL mute) = 0;
    virtual S32 setBGColor(const VYR_MW_COLOR_S* color) = 0;
    virtual S32 setWndColor(const VYR_MW_COLOR_S* color) = 0;
    virtual S32 muteWindow(VYR_BOOL mute, const VYR_MW_COLOR_S* color, VYR_BOOL freeze) = 0;
    virtual S32 getVirtualResolution(U32* width, U32* height) = 0;
    virtual S32 setMemcLevel(VYR_MW_LEVEL_E level) = 0;
    virtual S32 setMEMCOSDProtect(U32 u32StartX, U32 u32StartY, U32 u32EndX, U32 u32EndY,
                                  VYR_MW_MEMC_OSD_PROTECT_E type) = 0;
    virtual S32 setPanelMEMCLevelOSDPro(VYR_MW_LEVEL_E level) = 0;
    virtual S32 setMemcDemoMode(U8 mode) = 0;
    virtual S32 setMemcDeBlurLevel(U32 level) = 0;
    virtual S32 setMemcDeJudderLevel(U32 level) = 0;
    virtual S32 setFlipMirror(VYR_MW_FLIPMODE_E flip) = 0;
    virtual S32 getFlipMirror(VYR_MW_FLIPMODE_E* flip) = 0;
    virtual S32 setColorSys(VYR_MW_CLRSYS_E clrsys) = 0;
    virtual S32 getColorSys(VYR_MW_CLRSYS_E* clrsys) = 0;
    virtual S32 isSignalLock(VYR_BOOL* lock) = 0;
    virtual S32 setColorSysFilter(const VYR_MW_CLRSYS_FILTER_S* filter) = 0;
    virtual S32 get625Mode(VYR_BOOL* pbIs625) = 0;
    virtual S32 setWorkMode(VYR_MW_TVD_WORK_MODE_E enMode) = 0;
    virtual S32 startCalibration() = 0;
    virtual S32 getCalibStatus(VYR_MW_ADJSTAT_E* status) = 0;
    virtual S32 getCalibInfo(VYR_MW_CALIBRATION_INFO_S* info) = 0;
    virtual S32 setCalibPara(const VYR_MW_CALIBRATION_INFO_S* info) = 0;
    virtual S32 autoPCAdjust() = 0;
    virtual S32 getAdjStatus(VYR_MW_ADJSTAT_E* status) = 0;
    virtual S32 getAdjInfo(VYR_MW_VGA_ADJUST_E item, U32* value) = 0;
    virtual S32 getAdjRange(VYR_MW_VGA_ADJUST_E item, VYR_MW_RANGE_S* range) = 0;
    virtual S32 setAdjPara(VYR_MW_VGA_ADJUST_E item, U32 value) = 0;
    virtual S32 getVideoRect(VYR_MW_ASPECT_E aspect, U32 timingWidth, U32 timingHeight,
                             VYR_MW_RECT_S* rect) = 0;
    virtual S32 setAspect(VYR_MW_SRC_E source, VYR_MW_ASPECT_E aspect, const VYR_MW_OVERSCAN_OPS* ops,
                          VYR_BOOL forceSet) = 0;
    virtual S32 getTimmingResolution(VYR_MW_SRC_E source, VYR_MW_HD_RESOLUTION_E* index) = 0;
    virtual S32 getTimmingResolution(VYR_MW_SRC_E source, VYR_MW_TVD_RESOLUTION_E* index) = 0;
    virtual HANDLE getWndHandle(VYR_MW_SRC_E source) = 0;
    virtual S32 display4k2kVideo(HANDLE windowHandle, U32 width, U32 height) = 0;
    virtual S32 setDisplayFixOutRate(VYR_MW_FIX_FRMRAME_E enFixFrmRate) = 0;
    virtual S32 getVideoScreenShot(S32 width, S32 height, const CHAR* path, VYR_BOOL bWithUI) = 0;
    virtual S32 setMEMCProcessAttr(VYR_MW_MEMCPROCESS_E memcProcessType,
                                   VYR_MW_MEMC_IICDATA_S* pMemcIICCommandData) = 0;
    virtual S32 setWndColorMedia(const VYR_MW_COLOR_S* color) = 0;
    virtual S32 muteWindowMedia(VYR_BOOL mute, const VYR_MW_COLOR_S* color, VYR_BOOL freeze) = 0;
    virtual S32 freezeWindowMedia(VYR_BOOL freeze) = 0;
    virtual S32 getVideoDelayMedia(U32* millisec) = 0;
    virtual S32 getStreamInfo(VYR_MW_AVPLAY_STREAM_INFO_S* streamInfo) = 0;
    virtual S32 setAvplayAspect(VYR_MW_SRC_E source, VYR_MW_ASPECT_E aspect,
                                const VYR_MW_OVERSCAN_OPS* ops) = 0;
    virtual HANDLE getWndHandleMedia() = 0;
    virtual HANDLE getAvplayHandle() = 0;
    virtual S32 isNeedRelease(VYR_MW_SRC_E fromSource, VYR_MW_SRC_E toSource, S32* value) = 0;
    virtual S32 isNeedSwitchMedia(VYR_MW_SRC_E fromSource, VYR_MW_SRC_E toSource, VYR_MW_SELECTSRC_E command,
                                  S32* value) = 0;
    virtual S32 isNeedSelectSoucre(VYR_MW_SRC_E enumSourceIndex, VYR_MW_SELECTSRC_E command, S32* value) = 0;
    virtual S32 startRecorderTsStream(const char* usbPath) = 0;
    virtual S32 stopRecorderTsStream() = 0;
    virtual S32 isDtvUnMuteWinNeedAVSyncState(VYR_BOOL* isNeed) = 0;
    virtual S32 getDtvAVSyncState(VYR_BOOL* complete) = 0;
    virtual S32 getHdcpKeyKSV(HDCP_KEY_TYPE hdcpKeyType, U8* pu8HdcpKeyKSVBuf, U16* pu16Length) = 0;
    virtual S32 getEdidData(VYR_MW_SRC_E source, U8* pEdidDataBuf) = 0;
    virtual S32 setWBScale(VYR_MW_WB_SCALE scale) = 0;
    virtual S32 registerCallbackFunc(VYR_MW_CALLBACK_FUNC_S* pstCallbackFunc) = 0;
    virtual S32 unRegisterCallbackFunc(VYR_MW_CALLBACK_FUNC_S* pstCallbackFunc) = 0;
    virtual S32 setSmallWindowState(VYR_BOOL isSmallWindow) = 0;
    virtual VYR_BOOL isNeedHdmiWaitVideoDelayStable() = 0;
    virtual S32 setFreeSync(VYR_BOOL onOff) = 0;
    virtual S32 updateKey(VYR_MW_FACTORY_BURN_KEY_TYPE_E keyType, U8* pu8KeyBuf, U16 length,
                          VYR_BOOL updateNow) = 0;
    virtual S32 setSeaAllKeyBurn(const CHAR* str) = 0;
    virtual S32 getKeyBurnStatus(VYR_MW_FACTORY_BURN_KEY_TYPE_E keyType, VYR_BOOL* pIsKeyBurned) = 0;
    virtual S32 setAgingMode(VYR_BOOL onOff) = 0;
    virtual S32 setTunerLock(VYR_MW_SRC_E source, VYR_MW_TUNER_STATUS_E* tunerStatus) = 0;
    virtual S32 setTimingInfo(VYR_MW_SRC_E source, VYR_MW_TIMING_INFO_S* info) = 0;
    virtual S32 setKeyData(VYR_MW_NETDATATRAN_TPYE_E type, U8* pData, S32 length, U8 xorchecksum) = 0;
    virtual S32 getStartCount(U32* count) = 0;
    virtual S32 avplayInit() = 0;
    virtual S32 setVOSyncInfo(VYR_MW_VO_SYNC_E syncInfo) = 0;
    virtual S32 getPlayInfo(U32* pu32Millisec) = 0;
    virtual S32 getPlayPTS(U32* pts) = 0;
    virtual S32 getLatestFrameInfo(U32* latestPts) = 0;
    virtual S32 setHDMIColorRange(VYR_MW_IMAGE_RGB_TYPE_E type) = 0;
    virtual S32 setHotPlugDetectHigh() = 0;
    virtual S32 setAllHDMIEdidType(VYR_MW_NEW_EDID_TYPE_E HDMI1Type, VYR_MW_NEW_EDID_TYPE_E HDMI2Type,
                                   VYR_MW_NEW_EDID_TYPE_E HDMI3Type) = 0;
};

#endif  // VYRCOMMONVIDEOCTRLINTERFACE_H
