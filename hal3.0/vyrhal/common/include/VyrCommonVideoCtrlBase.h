#ifndef VYRCOMMONVIDEOCTRLBASE_H
#define VYRCOMMONVIDEOCTRLBASE_H
// Video controller defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h); a few answer
// differently, as their bodies say.
#include "VyrCommonVideoCtrlInterface.h"

class VyrCommonVideoCtrlBase : public VyrCommonVideoCtrlInterface {
public:
    static constexpr const char* kDefaultTag = "Common_Videoctrl";

    VyrCommonVideoCtrlBase();
    ~VyrCommonVideoCtrlBase() override;

    S32 updateEdid(EDID_PORT_TYPE edidPortType, U8* pu8EdidBuf, U16 length) override;
    S32 updateEdidBySource(VYR_MW_SRC_E source, VYR_MW_NEW_EDID_TYPE_E edidType, U8* pu8EdidBuf,
                           U16 length) override;
    S32 setEdidType(VYR_MW_EDID_TYPE_E edidType, VYR_MW_SRC_E source) override;
    S32 updateHdcpKey(HDCP_KEY_TYPE hdcpKeyType, U8* pu8HdcpKeyBuf, U16 length, VYR_BOOL updateNow) override;
    S32 init(VYR_MW_DEVICEPINMAP_S devicePinMap) override;
    S32 deInit() override;
    S32 start(VYR_MW_SRC_E source) override;
    S32 stop(VYR_MW_SRC_E source) override;
    S32 create(VYR_MW_SRC_E source, const VYR_MW_WINDOW_ATTR_S* attr) override;
    S32 destroy(VYR_MW_SRC_E source) override;
    S32 openInputChannel(VYR_MW_SRC_E source) override;
    S32 openOutputChannel(VYR_MW_SRC_E source, const VYR_MW_TIMING_INFO_S* timmingInfo,
                          const VYR_MW_VI_ATTR_S* viAttr) override;
    S32 openAvoutChannel(VYR_MW_SRC_E source) override;
    S32 openAvoutBypass(VYR_MW_SRC_E source) override;
    S32 closeInputChannel(VYR_MW_SRC_E source) override;
    S32 closeOutputChannel(VYR_MW_SRC_E source) override;
    S32 closeAvoutChannel(VYR_MW_SRC_E source) override;
    S32 closeAvoutBypass(VYR_MW_SRC_E source) override;
    S32 getSignalStatusSync(VYR_MW_SRC_E source, VYR_MW_SIGNAL_E* status) override;
    S32 getSignalStatusAsyn(VYR_MW_SRC_E source, VYR_MW_SIGNAL_E* status) override;
    S32 getTimmingInfo(VYR_MW_SRC_E source, VYR_MW_TIMING_INFO_S* info) override;
    S32 getHdmiAudioStatus(VYR_MW_SIG_STATUS_E* status) override;
    S32 getHdmiAudioInfo(VYR_MW_SAMPLE_RATE_E* sampleRate, VYR_MW_AI_HDMI_ATTR_S* hdmiAudioInfo) override;
    S32 getNonStandInfo(VYR_MW_SRC_E source, VYR_MW_NONSTD_INFO_S* info) override;
    S32 setNonStandInfo(VYR_MW_SRC_E source, const VYR_MW_NONSTD_INFO_S* info) override;
    S32 getOfflineSigStatus(VYR_MW_SRC_E source, VYR_BOOL* signal) override;
    S32 getHDMI5VSignalStatus(VYR_MW_SRC_E source, VYR_BOOL* signal) override;
    S32 setWindowAttr(VYR_MW_SRC_E source, const VYR_MW_WINDOW_ATTR_S* attr) override;
    S32 getWindowAttr(VYR_MW_SRC_E source, VYR_MW_WINDOW_ATTR_S* attr) override;
    S32 setDisplayAttr(const VYR_MW_DISPLAY_ATTR_S& attr) override;
    S32 getVideoDelay(VYR_MW_SRC_E source, U32* millisec) override;
    S32 setGameMode(VYR_BOOL onOff, VYR_BOOL mute) override;
    S32 setPCMode(VYR_MW_PCMODE_E pcMode, VYR_BOOL mute) override;
    S32 setBGColor(const VYR_MW_COLOR_S* color) override;
    S32 setWndColor(const VYR_MW_COLOR_S* color) override;
    S32 muteWindow(VYR_BOOL mute, const VYR_MW_COLOR_S* color, VYR_BOOL freeze) override;
    S32 getVirtualResolution(U32* width, U32* height) override;
    S32 setMemcLevel(VYR_MW_LEVEL_E level) override;
    S32 setMEMCOSDProtect(U32 u32StartX, U32 u32StartY, U32 u32EndX, U32 u32EndY,
                          VYR_MW_MEMC_OSD_PROTECT_E type) override;
    S32 setPanelMEMCLevelOSDPro(VYR_MW_LEVEL_E level) override;
    S32 setMemcDemoMode(U8 mode) override;
    S32 setMemcDeBlurLevel(U32 level) override;
    S32 setMemcDeJudderLevel(U32 level) override;
    S32 setFlipMirror(VYR_MW_FLIPMODE_E flip) override;
    S32 getFlipMirror(VYR_MW_FLIPMODE_E* flip) override;
    S32 setColorSys(VYR_MW_CLRSYS_E clrsys) override;
    S32 getColorSys(VYR_MW_CLRSYS_E* clrsys) override;
    S32 isSignalLock(VYR_BOOL* lock) override;
    S32 setColorSysFilter(const VYR_MW_CLRSYS_FILTER_S* filter) override;
    S32 get625Mode(VYR_BOOL* pbIs625) override;
    S32 setWorkMode(VYR_MW_TVD_WORK_MODE_E enMode) override;
    S32 startCalibration() override;
    S32 getCalibStatus(VYR_MW_ADJSTAT_E* status) override;
    S32 getCalibInfo(VYR_MW_CALIBRATION_INFO_S* info) override;
    S32 setCalibPara(const VYR_MW_CALIBRATION_INFO_S* info) override;
    S32 autoPCAdjust() override;
    S32 getAdjStatus(VYR_MW_ADJSTAT_E* status) override;
    S32 getAdjInfo(VYR_MW_VGA_ADJUST_E item, U32* value) override;
    S32 getAdjRange(VYR_MW_VGA_ADJUST_E item, VYR_MW_RANGE_S* range) override;
    S32 setAdjPara(VYR_MW_VGA_ADJUST_E item, U32 value) override;
    S32 getVideoRect(VYR_MW_ASPECT_E aspect, U32 timingWidth, U32 timingHeight, VYR_MW_RECT_S* rect) override;
    S32 setAspect(VYR_MW_SRC_E source, VYR_MW_ASPECT_E aspect, const VYR_MW_OVERSCAN_OPS* ops,
                  VYR_BOOL forceSet) override;
    S32 getTimmingResolution(VYR_MW_SRC_E source, VYR_MW_HD_RESOLUTION_E* index) override;
    S32 getTimmingResolution(VYR_MW_SRC_E source, VYR_MW_TVD_RESOLUTION_E* index) override;
    HANDLE getWndHandle(VYR_MW_SRC_E source) override;
    S32 display4k2kVideo(HANDLE windowHandle, U32 width, U32 height) override;
    S32 setDisplayFixOutRate(VYR_MW_FIX_FRMRAME_E enFixFrmRate) override;
    S32 getVideoScreenShot(S32 width, S32 height, const CHAR* path, VYR_BOOL bWithUI) override;
    S32 setMEMCProcessAttr(VYR_MW_MEMCPROCESS_E memcProcessType,
                           VYR_MW_MEMC_IICDATA_S* pMemcIICCommandData) override;
    S32 setWndColorMedia(const VYR_MW_COLOR_S* color) override;
    S32 muteWindowMedia(VYR_BOOL mute, const VYR_MW_COLOR_S* color, VYR_BOOL freeze) override;
    S32 freezeWindowMedia(VYR_BOOL freeze) override;
    S32 getVideoDelayMedia(U32* millisec) override;
    S32 getStreamInfo(VYR_MW_AVPLAY_STREAM_INFO_S* streamInfo) override;
    S32 setAvplayAspect(VYR_MW_SRC_E source, VYR_MW_ASPECT_E aspect, const VYR_MW_OVERSCAN_OPS* ops) override;
    HANDLE getWndHandleMedia() override;
    HANDLE getAvplayHandle() override;
    S32 isNeedRelease(VYR_MW_SRC_E fromSource, VYR_MW_SRC_E toSource, S32* value) override;
    S32 isNeedSwitchMedia(VYR_MW_SRC_E fromSource, VYR_MW_SRC_E toSource, VYR_MW_SELECTSRC_E command,
                          S32* value) override;
    S32 isNeedSelectSoucre(VYR_MW_SRC_E enumSourceIndex, VYR_MW_SELECTSRC_E command, S32* value) override;
    S32 startRecorderTsStream(const char* usbPath) override;
    S32 stopRecorderTsStream() override;
    S32 isDtvUnMuteWinNeedAVSyncState(VYR_BOOL* isNeed) override;
    S32 getDtvAVSyncState(VYR_BOOL* complete) override;
    S32 getHdcpKeyKSV(HDCP_KEY_TYPE hdcpKeyType, U8* pu8HdcpKeyKSVBuf, U16* pu16Length) override;
    S32 getEdidData(VYR_MW_SRC_E source, U8* pEdidDataBuf) override;
    S32 setWBScale(VYR_MW_WB_SCALE scale) override;
    S32 registerCallbackFunc(VYR_MW_CALLBACK_FUNC_S* pstCallbackFunc) override;
    S32 unRegisterCallbackFunc(VYR_MW_CALLBACK_FUNC_S* pstCallbackFunc) override;
    S32 setSmallWindowState(VYR_BOOL isSmallWindow) override;
    VYR_BOOL isNeedHdmiWaitVideoDelayStable() override;
    S32 setFreeSync(VYR_BOOL onOff) override;
    S32 updateKey(VYR_MW_FACTORY_BURN_KEY_TYPE_E keyType, U8* pu8KeyBuf, U16 length,
                  VYR_BOOL updateNow) override;
    S32 setSeaAllKeyBurn(const CHAR* str) override;
    S32 getKeyBurnStatus(VYR_MW_FACTORY_BURN_KEY_TYPE_E keyType, VYR_BOOL* pIsKeyBurned) override;
    S32 setAgingMode(VYR_BOOL onOff) override;
    S32 setTunerLock(VYR_MW_SRC_E source, VYR_MW_TUNER_STATUS_E* tunerStatus) override;
    S32 setTimingInfo(VYR_MW_SRC_E source, VYR_MW_TIMING_INFO_S* info) override;
    S32 setKeyData(VYR_MW_NETDATATRAN_TPYE_E type, U8* pData, S32 length, U8 xorchecksum) override;
    S32 getStartCount(U32* count) override;
    S32 avplayInit() override;
    S32 setVOSyncInfo(VYR_MW_VO_SYNC_E syncInfo) override;
    S32 getPlayInfo(U32* pu32Millisec) override;
    S32 getPlayPTS(U32* pts) override;
    S32 getLatestFrameInfo(U32* latestPts) override;
    S32 setHDMIColorRange(VYR_MW_IMAGE_RGB_TYPE_E type) override;
    S32 setHotPlugDetectHigh() override;
    S32 setAllHDMIEdidType(VYR_MW_NEW_EDID_TYPE_E HDMI1Type, VYR_MW_NEW_EDID_TYPE_E HDMI2Type,
                           VYR_MW_NEW_EDID_TYPE_E HDMI3Type) override;
};

#endif  // VYRCOMMONVIDEOCTRLBASE_H
