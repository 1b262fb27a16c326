#ifndef VYRHALVIDEOCTRL_H
#define VYRHALVIDEOCTRL_H
// Video controller of the SoC: source switching and the input and output
// channels, window geometry and aspect, signal status and timing, colour
// system, stream information, HDMI EDID and key installation and the
// source-switch answers.
// Operations this class does not override keep the default answer. The
// base is not public: callers go through VyrCommonVideoCtrlInterface.
#include "VyrCommonVideoCtrlBase.h"
#include "vyr_mw_mutex.h"

class VyrHalVideoCtrl : private VyrCommonVideoCtrlBase {
public:
    // The window and player handles of one query; nothing calls the inner operations.
    class AvplayHandler {
    public:
        AvplayHandler(HANDLE windowHandle, HANDLE avplayHandle);

        S32 setWndColorInner(const VYR_MW_COLOR_S* color);
        S32 muteWindowInner(VYR_BOOL mute, const VYR_MW_COLOR_S* color, VYR_BOOL freeze);
        S32 freezeWindowInner(VYR_BOOL freeze);
        S32 getVideoDelayInner(U32* millisec);
        S32 get3dDepthRangeInner(VYR_MW_RANGE_S* range);
        S32 set3dDepthLevelInner(U32 depth);
        S32 get3dViewRangeInner(VYR_MW_RANGE_S* range);
        S32 set3dViewLevelInner(U32 view);
        S32 getStreamInfoInner(VYR_MW_AVPLAY_STREAM_INFO_S* streamInfo);
        S32 get3dFormatInner(VYR_MW_FRAME_PACKING_TYPE_E* format3d);
        S32 set3dFormatInner(VYR_MW_FRAME_PACKING_TYPE_E format3d);
        S32 setAvplay3dModeInner(VYR_MW_3DMODE_E mode3d, VYR_BOOL setFormat);
        S32 setAvplayAspectInner(VYR_MW_SRC_E source, VYR_MW_ASPECT_E aspect, const VYR_MW_OVERSCAN_OPS* ops);
        S32 voInitInner();
        S32 avplayInitInner();
        S32 getStartCountInner(U32* count);
        HANDLE getWndHandleInner() const { return mWindowHandle; }
        HANDLE getAvplayHandleInner() const { return mAvplayHandle; }

    private:
        const HANDLE mWindowHandle;
        const HANDLE mAvplayHandle;
    };

    static VyrHalVideoCtrl* instance();

    // Operations of the interface this class answers itself.
    S32 updateEdid(EDID_PORT_TYPE edidPortType, U8* pu8EdidBuf, U16 length) override;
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
    S32 closeAvoutChannel(VYR_MW_SRC_E source) override;
    S32 closeAvoutBypass(VYR_MW_SRC_E source) override;
    S32 closeInputChannel(VYR_MW_SRC_E source) override;
    S32 closeOutputChannel(VYR_MW_SRC_E source) override;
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
    S32 getVideoDelay(VYR_MW_SRC_E source, U32* millisec) override;
    S32 setGameMode(VYR_BOOL onOff, VYR_BOOL mute) override;
    S32 setPCMode(VYR_MW_PCMODE_E pcMode, VYR_BOOL mute) override;
    S32 setBGColor(const VYR_MW_COLOR_S* color) override;
    S32 setWndColor(const VYR_MW_COLOR_S* color) override;
    S32 muteWindow(VYR_BOOL mute, const VYR_MW_COLOR_S* color, VYR_BOOL freeze) override;
    S32 getVirtualResolution(U32* width, U32* height) override;
    S32 setMemcLevel(VYR_MW_LEVEL_E level) override;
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
    S32 getHdcpKeyKSV(HDCP_KEY_TYPE hdcpKeyType, U8* pu8HdcpKeyKSVBuf, U16* pu16Length) override;
    S32 getEdidData(VYR_MW_SRC_E source, U8* pEdidDataBuf) override;
    S32 setAgingMode(VYR_BOOL onOff) override;
    S32 setTimingInfo(VYR_MW_SRC_E source, VYR_MW_TIMING_INFO_S* info) override;
    S32 setKeyData(VYR_MW_NETDATATRAN_TPYE_E type, U8* pData, S32 length, U8 xorchecksum) override;
    S32 getStartCount(U32* count) override;
    S32 avplayInit() override;
    S32 setHDMIColorRange(VYR_MW_IMAGE_RGB_TYPE_E type) override;
    S32 setHotPlugDetectHigh() override;
    S32 setAllHDMIEdidType(VYR_MW_NEW_EDID_TYPE_E HDMI1Type, VYR_MW_NEW_EDID_TYPE_E HDMI2Type,
                           VYR_MW_NEW_EDID_TYPE_E HDMI3Type) override;

    // Operations of this class after the interface's.
    virtual S32 get3dDepthRangeMedia(VYR_MW_RANGE_S* range);
    virtual S32 set3dDepthLevelMedia(U32 depth);
    virtual S32 get3dViewRangeMedia(VYR_MW_RANGE_S* range);
    virtual S32 set3dViewLevelMedia(U32 view);
    virtual S32 get3dFormatMedia(VYR_MW_FRAME_PACKING_TYPE_E* format3d);
    virtual S32 set3dFormat(VYR_MW_FRAME_PACKING_TYPE_E format3d);
    virtual S32 setAvplay3dMode(VYR_MW_3DMODE_E mode3d, VYR_BOOL setFormat);
    virtual S32 voInit();

    // Kept for the middleware; they do nothing and answer 0.
    S32 getMacrovision(VYR_MW_SRC_E source, VYR_BOOL* enable);
    S32 setDualMode(VYR_BOOL onOff);
    S32 setDisplayOnLeft(VYR_MW_SRC_E source, VYR_BOOL onLeft);
    S32 get3DFormat(VYR_MW_FRAME_PACKING_TYPE_E* format3d, VYR_MW_SRC_E source);
    S32 get3dDepthRange(VYR_MW_RANGE_S* range);
    S32 set3dDepthLevel(U32 depth);
    S32 get3dViewRange(VYR_MW_RANGE_S* range);
    S32 set3dViewLevel(U32 view);
    S32 set3dMode(VYR_MW_3DMODE_E mode3d);
    S32 switch3dLR(VYR_BOOL onOff);
    S32 set3dTo2dMode(VYR_MW_3DT2D_E mode);
    S32 set2dTo3dEnable(VYR_BOOL enable);
    S32 getMemcRange(VYR_MW_RANGE_S* range);
    S32 updateHdmiEdid(const VYR_MW_HDMI_EDID_S* edid);
    S32 initialHdcp(U32* status);
    S32 getHdcpStatus(VYR_BOOL* status);
    S32 setHdmiClrRange(VYR_BOOL full);
    S32 sendRcpKey(VYR_MW_HDMIRX_RCP_KEY_E key);
    S32 getLocalDimmingAreaNumber(U32* number);
    S32 setLocalDimmingAreaNumber(U32 number);
    S32 getLocalDimmingLightPosition(VYR_MW_LDLIGHTPOS_E* position);
    S32 setLocalDimmingLightPosition(VYR_MW_LDLIGHTPOS_E position);

    S32 getPanel3DType(VYR_MW_PANEL_3DMODE_E* type);
    S32 freezeWindow(VYR_BOOL freeze);
    S32 getCreateVOStatus(VYR_BOOL* status);
    static S32 SaveCurrentSource(VYR_MW_SRC_E source);
    static VYR_MW_SRC_E GetCurrentSource();
    // The main window's source, for the picture-quality controller.
    static VYR_MW_SRC_E getVideoInputSource();
    // Signal-format class of the digital-TV height (only boards of maker 12 use it).
    int getDtvResolutionToFmt();
    S32 getColorSysFilter(VYR_MW_CLRSYS_FILTER_S* filter);
    AvplayHandler getAvplayHandler(VYR_MW_WINDOW_E destWindow);
    // The EDID fill and the hot-plug thread, run by init.
    S32 hdcpedidset();
    S32 getPanelAspect(VYR_MW_PANEL_ASPECT_E* aspect);
    // Crop offsets (even pixel counts) of an aspect's zoom applied to the
    // visible source rectangle `rect` (ten-thousandths of the picture).
    S32 getCropRect(VYR_MW_ASPECT_E aspect, VYR_MW_RECT_S rect, U32 timingWidth, U32 timingHeight,
                    VYR_MW_CROP_RECT_S* crop);

    ~VyrHalVideoCtrl() override;

private:
    VyrHalVideoCtrl();
    S32 cropRectByScope(VYR_MW_RECT_S* rect, const VYR_MW_OVERSCAN_OPS* ops);
    // Picture rectangles on the panel, in ten-thousandths of its size.
    S32 resetVideoRect(VYR_MW_RECT_S* rect);
    S32 videoRectOn16to9(VYR_MW_PANEL_ASPECT_E panelAspect, VYR_MW_RECT_S* rect);
    S32 videoRectOn4to3(VYR_MW_PANEL_ASPECT_E panelAspect, VYR_MW_RECT_S* rect);
    S32 videoRectOnAuto(U32 panelWidth, U32 panelHeight, U32 sourceWidth, U32 sourceHeight,
                        VYR_MW_RECT_S* rect);
    S32 videoRectOnP2P(VYR_MW_RECT_S* rect);

    // Reached through the interface only.
    S32 isNeedRelease(VYR_MW_SRC_E fromSource, VYR_MW_SRC_E toSource, S32* value) override;
    S32 isNeedSwitchMedia(VYR_MW_SRC_E fromSource, VYR_MW_SRC_E toSource, VYR_MW_SELECTSRC_E command,
                          S32* value) override;
    S32 isNeedSelectSoucre(VYR_MW_SRC_E enumSourceIndex, VYR_MW_SELECTSRC_E command, S32* value) override;
    S32 getDtvAVSyncState(VYR_BOOL* complete) override;

    // The route of `source` (main first, then sub), or null.
    VYR_MW_VEDIO_ROUTE_S* routeOf(VYR_MW_SRC_E source);

    static VyrHalVideoCtrl* mVideoCtrl;
    static VyrMutex mLockObject;
    static VYR_MW_SRC_E gCurrentSource;

    VYR_MW_VEDIO_ROUTE_S mMainRoute;
    VYR_MW_VEDIO_ROUTE_S mSubRoute;
    VYR_MW_CROP_RECT_S mLastCropRect;
    VYR_BOOL mSwitch3dMode;
    U32 mMemcPolicy;
    VYR_MW_MEMCPROCESS_E mMemcProcessType;
    VYR_MW_MEMC_IICDATA_S mMemcIICCommandData;
    VYR_MW_TVD_WORK_MODE_E scan_mode;
    VYR_MW_CLRSYS_FILTER_S clr_filter;
};

// 1 when the HDMI receiver reports a 4K timing.
int is_hdmi_4k_timing();
// The HDMI receiver's scan mode (0 when it cannot be read).
int getHdmiScanMode();

// The EDID fill: the 1.4 image into bins 0, 2 and 4 and the 2.0 image into
// bins 1, 3 and 5 of the receiver's storage; 0 (a null image or a length
// above 256 leaves the storage alone).
S32 Aml_updateEdid(U8* pu8Edid14Buf, U8* pu8Edid20Buf, U16 length);
// HDCP 1.4 and 2.2 install (0 or -1); any other type does nothing and answers 0.
S32 Aml_updateHdcpKey(HDCP_KEY_TYPE hdcpKeyType, U8* pu8HdcpKeyBuf, U16 length, VYR_BOOL updateNow);
// Write the Widevine, YouTube and PlayReady key files: 0 or -1.
S32 Aml_updatewvKeyFromBuffer(unsigned char* hdcp_key_buf, int length);
S32 Aml_updateytKeyFromBuffer(unsigned char* hdcp_key_buf, int length);
S32 Aml_updateBgroupcertKeyKeyFromBuffer(unsigned char* hdcp_key_buf, int length);
S32 Aml_updateZgpriv_protectedKeyFromBuffer(unsigned char* hdcp_key_buf, int length);
// Removes the old key file; answers -1.
S32 Aml_delFromBuffer();

#endif  // VYRHALVIDEOCTRL_H
