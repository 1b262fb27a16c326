#include "VyrCommonVideoCtrlBase.h"

#include "vyrhal_report.h"

namespace {
constexpr S32 kNotSupported = -2;
constexpr HANDLE kNoHandle = static_cast<HANDLE>(-1);  // all ones
}  // namespace

VyrCommonVideoCtrlInterface::~VyrCommonVideoCtrlInterface() = default;

VyrCommonVideoCtrlBase::VyrCommonVideoCtrlBase() = default;
VyrCommonVideoCtrlBase::~VyrCommonVideoCtrlBase() = default;

S32 VyrCommonVideoCtrlBase::updateEdid(EDID_PORT_TYPE, U8* pu8EdidBuf, U16) {
    VYRHAL_CHECK_PTR(pu8EdidBuf);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::updateEdidBySource(VYR_MW_SRC_E source, VYR_MW_NEW_EDID_TYPE_E edidType,
                                               U8* pu8EdidBuf, U16) {
    VYRHAL_CHECK_PTR(pu8EdidBuf);
    vyrhal::printLine("[I:ATVMW@Common_Videoctrl]function: %s ,line %d,source=%d edidType=%d\n\n", __func__,
                      __LINE__, source, edidType);
    return kNotSupported;
}

S32 VyrCommonVideoCtrlBase::setEdidType(VYR_MW_EDID_TYPE_E edidType, VYR_MW_SRC_E source) {
    vyrhal::printLine("[I:ATVMW@Common_Videoctrl]function: %s ,line %d,edidType=%d source=%d\n\n", __func__,
                      __LINE__, edidType, source);
    return kNotSupported;
}

S32 VyrCommonVideoCtrlBase::updateHdcpKey(HDCP_KEY_TYPE, U8* pu8HdcpKeyBuf, U16, VYR_BOOL) {
    VYRHAL_CHECK_PTR(pu8HdcpKeyBuf);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::init(VYR_MW_DEVICEPINMAP_S) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::deInit() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::start(VYR_MW_SRC_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::stop(VYR_MW_SRC_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::create(VYR_MW_SRC_E, const VYR_MW_WINDOW_ATTR_S* attr) {
    VYRHAL_CHECK_PTR(attr);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::destroy(VYR_MW_SRC_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::openInputChannel(VYR_MW_SRC_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::openOutputChannel(VYR_MW_SRC_E, const VYR_MW_TIMING_INFO_S* timmingInfo,
                                              const VYR_MW_VI_ATTR_S* viAttr) {
    VYRHAL_CHECK_PTR(timmingInfo);
    VYRHAL_CHECK_PTR(viAttr);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::openAvoutChannel(VYR_MW_SRC_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::openAvoutBypass(VYR_MW_SRC_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::closeInputChannel(VYR_MW_SRC_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::closeOutputChannel(VYR_MW_SRC_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::closeAvoutChannel(VYR_MW_SRC_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::closeAvoutBypass(VYR_MW_SRC_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::getSignalStatusSync(VYR_MW_SRC_E, VYR_MW_SIGNAL_E* status) {
    VYRHAL_CHECK_PTR(status);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::getSignalStatusAsyn(VYR_MW_SRC_E, VYR_MW_SIGNAL_E* status) {
    VYRHAL_CHECK_PTR(status);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::getTimmingInfo(VYR_MW_SRC_E, VYR_MW_TIMING_INFO_S* info) {
    VYRHAL_CHECK_PTR(info);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::getHdmiAudioStatus(VYR_MW_SIG_STATUS_E* status) {
    VYRHAL_CHECK_PTR(status);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::getHdmiAudioInfo(VYR_MW_SAMPLE_RATE_E* sampleRate,
                                             VYR_MW_AI_HDMI_ATTR_S* hdmiAudioInfo) {
    VYRHAL_CHECK_PTR(sampleRate);
    VYRHAL_CHECK_PTR(hdmiAudioInfo);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::getNonStandInfo(VYR_MW_SRC_E, VYR_MW_NONSTD_INFO_S* info) {
    VYRHAL_CHECK_PTR(info);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::setNonStandInfo(VYR_MW_SRC_E, const VYR_MW_NONSTD_INFO_S*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::getOfflineSigStatus(VYR_MW_SRC_E, VYR_BOOL* signal) {
    VYRHAL_CHECK_PTR(signal);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::getHDMI5VSignalStatus(VYR_MW_SRC_E, VYR_BOOL* signal) {
    VYRHAL_CHECK_PTR(signal);
    *signal = VYR_TRUE;
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::setWindowAttr(VYR_MW_SRC_E, const VYR_MW_WINDOW_ATTR_S*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::getWindowAttr(VYR_MW_SRC_E, VYR_MW_WINDOW_ATTR_S* attr) {
    VYRHAL_CHECK_PTR(attr);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::setDisplayAttr(const VYR_MW_DISPLAY_ATTR_S&) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::getVideoDelay(VYR_MW_SRC_E, U32* millisec) {
    VYRHAL_CHECK_PTR(millisec);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::setGameMode(VYR_BOOL, VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::setPCMode(VYR_MW_PCMODE_E, VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::setBGColor(const VYR_MW_COLOR_S*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::setWndColor(const VYR_MW_COLOR_S*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::muteWindow(VYR_BOOL, const VYR_MW_COLOR_S* color, VYR_BOOL) {
    VYRHAL_CHECK_PTR(color);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::getVirtualResolution(U32* width, U32* height) {
    VYRHAL_CHECK_PTR(width);
    VYRHAL_CHECK_PTR(height);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::setMemcLevel(VYR_MW_LEVEL_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::setMEMCOSDProtect(U32 u32StartX, U32 u32StartY, U32 u32EndX, U32 u32EndY,
                                              VYR_MW_MEMC_OSD_PROTECT_E type) {
    vyrhal::printLine(
        "[I:ATVMW@Common_Videoctrl]function: %s ,line "
        "%d,u32StartX=%d,u32StartY=%d,u32EndX=%d,u32EndY=%d,type=%d \n\n",
        __func__, __LINE__, u32StartX, u32StartY, u32EndX, u32EndY, type);
    return kNotSupported;
}

S32 VyrCommonVideoCtrlBase::setPanelMEMCLevelOSDPro(VYR_MW_LEVEL_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::setMemcDemoMode(U8) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::setMemcDeBlurLevel(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::setMemcDeJudderLevel(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::setFlipMirror(VYR_MW_FLIPMODE_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::getFlipMirror(VYR_MW_FLIPMODE_E*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::setColorSys(VYR_MW_CLRSYS_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::getColorSys(VYR_MW_CLRSYS_E* clrsys) {
    VYRHAL_CHECK_PTR(clrsys);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::isSignalLock(VYR_BOOL* lock) {
    VYRHAL_CHECK_PTR(lock);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::setColorSysFilter(const VYR_MW_CLRSYS_FILTER_S* filter) {
    VYRHAL_CHECK_PTR(filter);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::get625Mode(VYR_BOOL* pbIs625) {
    VYRHAL_CHECK_PTR(pbIs625);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::setWorkMode(VYR_MW_TVD_WORK_MODE_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::startCalibration() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::getCalibStatus(VYR_MW_ADJSTAT_E* status) {
    VYRHAL_CHECK_PTR(status);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::getCalibInfo(VYR_MW_CALIBRATION_INFO_S* info) {
    VYRHAL_CHECK_PTR(info);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::setCalibPara(const VYR_MW_CALIBRATION_INFO_S* info) {
    VYRHAL_CHECK_PTR(info);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::autoPCAdjust() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::getAdjStatus(VYR_MW_ADJSTAT_E* status) {
    VYRHAL_CHECK_PTR(status);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::getAdjInfo(VYR_MW_VGA_ADJUST_E, U32* value) {
    VYRHAL_CHECK_PTR(value);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::getAdjRange(VYR_MW_VGA_ADJUST_E, VYR_MW_RANGE_S* range) {
    VYRHAL_CHECK_PTR(range);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::setAdjPara(VYR_MW_VGA_ADJUST_E, U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::getVideoRect(VYR_MW_ASPECT_E, U32, U32, VYR_MW_RECT_S* rect) {
    VYRHAL_CHECK_PTR(rect);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::setAspect(VYR_MW_SRC_E, VYR_MW_ASPECT_E, const VYR_MW_OVERSCAN_OPS* ops,
                                      VYR_BOOL) {
    VYRHAL_CHECK_PTR(ops);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::getTimmingResolution(VYR_MW_SRC_E, VYR_MW_HD_RESOLUTION_E* index) {
    VYRHAL_CHECK_PTR(index);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::getTimmingResolution(VYR_MW_SRC_E, VYR_MW_TVD_RESOLUTION_E* index) {
    VYRHAL_CHECK_PTR(index);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

HANDLE VyrCommonVideoCtrlBase::getWndHandle(VYR_MW_SRC_E) {
    VYRHAL_DEFAULT_ANSWER(kDefaultTag);
    return kNoHandle;
}

S32 VyrCommonVideoCtrlBase::display4k2kVideo(HANDLE, U32, U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::setDisplayFixOutRate(VYR_MW_FIX_FRMRAME_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::getVideoScreenShot(S32, S32, const CHAR* path, VYR_BOOL) {
    VYRHAL_CHECK_PTR(path);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::setMEMCProcessAttr(VYR_MW_MEMCPROCESS_E,
                                               VYR_MW_MEMC_IICDATA_S* pMemcIICCommandData) {
    VYRHAL_CHECK_PTR(pMemcIICCommandData);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::setWndColorMedia(const VYR_MW_COLOR_S* color) {
    VYRHAL_CHECK_PTR(color);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::muteWindowMedia(VYR_BOOL, const VYR_MW_COLOR_S* color, VYR_BOOL) {
    VYRHAL_CHECK_PTR(color);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::freezeWindowMedia(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::getVideoDelayMedia(U32* millisec) {
    VYRHAL_CHECK_PTR(millisec);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::getStreamInfo(VYR_MW_AVPLAY_STREAM_INFO_S* streamInfo) {
    VYRHAL_CHECK_PTR(streamInfo);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::setAvplayAspect(VYR_MW_SRC_E, VYR_MW_ASPECT_E, const VYR_MW_OVERSCAN_OPS* ops) {
    VYRHAL_CHECK_PTR(ops);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

HANDLE VyrCommonVideoCtrlBase::getWndHandleMedia() {
    return kNoHandle;
}

HANDLE VyrCommonVideoCtrlBase::getAvplayHandle() {
    VYRHAL_DEFAULT_ANSWER(kDefaultTag);
    return kNoHandle;
}

S32 VyrCommonVideoCtrlBase::isNeedRelease(VYR_MW_SRC_E, VYR_MW_SRC_E, S32* value) {
    VYRHAL_CHECK_PTR(value);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::isNeedSwitchMedia(VYR_MW_SRC_E, VYR_MW_SRC_E, VYR_MW_SELECTSRC_E, S32* value) {
    VYRHAL_CHECK_PTR(value);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::isNeedSelectSoucre(VYR_MW_SRC_E, VYR_MW_SELECTSRC_E, S32* value) {
    VYRHAL_CHECK_PTR(value);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::startRecorderTsStream(const char* usbPath) {
    VYRHAL_CHECK_PTR(usbPath);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::stopRecorderTsStream() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::isDtvUnMuteWinNeedAVSyncState(VYR_BOOL* isNeed) {
    VYRHAL_CHECK_PTR(isNeed);
    VYRHAL_DEFAULT_ANSWER(kDefaultTag);
    *isNeed = VYR_FALSE;
    return 0;
}

S32 VyrCommonVideoCtrlBase::getDtvAVSyncState(VYR_BOOL* complete) {
    VYRHAL_CHECK_PTR(complete);
    VYRHAL_DEFAULT_ANSWER(kDefaultTag);
    *complete = VYR_FALSE;
    return 0;
}

S32 VyrCommonVideoCtrlBase::getHdcpKeyKSV(HDCP_KEY_TYPE, U8* pu8HdcpKeyKSVBuf, U16* pu16Length) {
    VYRHAL_CHECK_PTR(pu8HdcpKeyKSVBuf);
    VYRHAL_CHECK_PTR(pu16Length);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::getEdidData(VYR_MW_SRC_E, U8* pEdidDataBuf) {
    VYRHAL_CHECK_PTR(pEdidDataBuf);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::setWBScale(VYR_MW_WB_SCALE scale) {
    vyrhal::printLine("[I:ATVMW@Common_Videoctrl]Call:%s line %d scale = %d\n", __func__, __LINE__, scale);
    return kNotSupported;
}

S32 VyrCommonVideoCtrlBase::registerCallbackFunc(VYR_MW_CALLBACK_FUNC_S* pstCallbackFunc) {
    VYRHAL_CHECK_PTR(pstCallbackFunc);
    vyrhal::printLine("[I:ATVMW@Common_Videoctrl]Call:%s line %d\n", __func__, __LINE__);
    return 0;
}

S32 VyrCommonVideoCtrlBase::unRegisterCallbackFunc(VYR_MW_CALLBACK_FUNC_S* pstCallbackFunc) {
    VYRHAL_CHECK_PTR(pstCallbackFunc);
    vyrhal::printLine("[I:ATVMW@Common_Videoctrl]Call:%s line %d\n", __func__, __LINE__);
    return 0;
}

S32 VyrCommonVideoCtrlBase::setSmallWindowState(VYR_BOOL isSmallWindow) {
    vyrhal::printLine("[I:ATVMW@Common_Videoctrl]Call:%s line %d isSmallWindow = %d\n", __func__, __LINE__,
                      isSmallWindow);
    return kNotSupported;
}

VYR_BOOL VyrCommonVideoCtrlBase::isNeedHdmiWaitVideoDelayStable() {
    vyrhal::printLine("[I:ATVMW@Common_Videoctrl]Call:%s line %d isNeedWait = %d\n", __func__, __LINE__, 0);
    return VYR_FALSE;
}

S32 VyrCommonVideoCtrlBase::setFreeSync(VYR_BOOL onOff) {
    vyrhal::printLine("[I:ATVMW@Common_Videoctrl]Call:%s line %d onOff = %d\n", __func__, __LINE__, onOff);
    return kNotSupported;
}

S32 VyrCommonVideoCtrlBase::updateKey(VYR_MW_FACTORY_BURN_KEY_TYPE_E, U8* pu8KeyBuf, U16, VYR_BOOL) {
    VYRHAL_CHECK_PTR(pu8KeyBuf);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::setSeaAllKeyBurn(const CHAR* str) {
    VYRHAL_CHECK_PTR(str);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::getKeyBurnStatus(VYR_MW_FACTORY_BURN_KEY_TYPE_E keyType, VYR_BOOL* pIsKeyBurned) {
    VYRHAL_CHECK_PTR(pIsKeyBurned);
    vyrhal::printLine("[I:ATVMW@Common_Videoctrl]function: %s ,line %d,keyType=%d\n\n", __func__, __LINE__,
                      keyType);
    return kNotSupported;
}

S32 VyrCommonVideoCtrlBase::setAgingMode(VYR_BOOL onOff) {
    vyrhal::printLine("[I:ATVMW@Common_Videoctrl]function: %s ,line %d,onOff=%d\n\n", __func__, __LINE__,
                      onOff);
    return kNotSupported;
}

S32 VyrCommonVideoCtrlBase::setTunerLock(VYR_MW_SRC_E, VYR_MW_TUNER_STATUS_E* tunerStatus) {
    VYRHAL_CHECK_PTR(tunerStatus);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::setTimingInfo(VYR_MW_SRC_E, VYR_MW_TIMING_INFO_S* info) {
    VYRHAL_CHECK_PTR(info);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::setKeyData(VYR_MW_NETDATATRAN_TPYE_E, U8* pData, S32, U8) {
    VYRHAL_CHECK_PTR(pData);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::getStartCount(U32* count) {
    VYRHAL_CHECK_PTR(count);
    *count = 1;
    return 0;
}

S32 VyrCommonVideoCtrlBase::avplayInit() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::setVOSyncInfo(VYR_MW_VO_SYNC_E syncInfo) {
    vyrhal::printLine("[I:ATVMW@Common_Videoctrl]Call:%s line %d syncInfo = %d\n", __func__, __LINE__,
                      syncInfo);
    return kNotSupported;
}

S32 VyrCommonVideoCtrlBase::getPlayInfo(U32* pu32Millisec) {
    VYRHAL_CHECK_PTR(pu32Millisec);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::getPlayPTS(U32* pts) {
    VYRHAL_CHECK_PTR(pts);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::getLatestFrameInfo(U32* latestPts) {
    VYRHAL_CHECK_PTR(latestPts);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::setHDMIColorRange(VYR_MW_IMAGE_RGB_TYPE_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::setHotPlugDetectHigh() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVideoCtrlBase::setAllHDMIEdidType(VYR_MW_NEW_EDID_TYPE_E, VYR_MW_NEW_EDID_TYPE_E,
                                               VYR_MW_NEW_EDID_TYPE_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}
