#ifndef VYRCOMMONDEVCTRLBASE_H
#define VYRCOMMONDEVCTRLBASE_H
// Board device controller defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h); null pointers
// are refused where a caller would expect an answer.
#include "VyrCommonDevCtrlInterface.h"

class VyrCommonDevCtrlBase : public VyrCommonDevCtrlInterface {
public:
    static constexpr const char* kDefaultTag = "Common_devctrl";

    VyrCommonDevCtrlBase();
    S32 init() override;
    S32 deInit() override;
    S32 getBootVersion(CHAR* version) override;
    S32 setUart(VYR_BOOL onOff) override;
    S32 setwdt(VYR_BOOL onoff) override;
    S32 getOutDimmingLevel(U32* level) override;
    S32 setNStandImageShake(S32 value) override;
    S32 setFactoryItemValue(S32 itemId, S32 value) override;
    S32 initTesmoItemValue(VYR_MW_NONSTANDARD_TESMO_S tesmo, VYR_MW_SOUNDPEQ_INFO_S peq) override;
    S32 setFactoryRTKNStdItemValue(S32 itemId, S32 value) override;
    S32 getUartMode(VYR_MW_UART_MODE_E* mode) override;
    S32 setUartMode(VYR_MW_UART_MODE_E mode) override;
    S32 setIrCustomCode(U32 num) override;
    S32 setIrProtocol(VYR_MW_IR_PROTOCOL_TYPE_E irProtocol) override;
    S32 getEmmcID(CHAR* pEmmcID) override;
    S32 getSocChipID(CHAR* pSocChipID) override;
    S32 getStbSerialNum(CHAR* serialNum) override;
    S32 setStbSerialNum(CHAR* serialNum) override;
    S32 setStbFrontPanelShowString(CHAR* pShowString, U8 length, U8 startPostion) override;
    S32 setStbFrontPanelLedState(FRONT_PANEL_DISPLAY_LED_ENUM led,
                                 FRONT_PANEL_DISPLAY_LED_STATE_ENUM state) override;
    S32 getStbMac(U8* mac) override;
    S32 setStbMac(U8* mac) override;
    S32 getInnerTconVersion(CHAR* version) override;
    S32 getExternalMemcVersion(CHAR* version) override;
    S32 restoreFactorySetting() override;
    S32 getUDiskNum(U8* usb2Num, U8* usb3Num) override;
    S32 getHeadPhoneConnectStatus(VYR_BOOL* connect) override;
    S32 setBootPicPath(const CHAR* path) override;
    S32 setStbOtpBurn(VYR_MW_OPT_CA_TYPE_E CaCardKind, const CHAR* str, CHAR* SerialNumber) override;
    S32 getIsBurnOtpRsa(S32* iSBurn) override;
    S32 setExternPQChipType(VYR_MW_EXTERN_PQ_CHIP_TYPE_E type) override;
    S32 getLaserSensorDetectResult(VYR_BOOL* isNear) override;
    S32 setMotorMove(S32 move) override;
    S32 setKeyStoneParam(VYR_MW_LASER_KEYSTONE_S param) override;
    S32 setCameraUpDown(S32 mode) override;
    S32 setSmartCameraAngleAdjustMode(S32 mode) override;
    S32 setCameraMotoPosition(S32 position) override;
    S32 getCameraMotoPosition(S32* pCurrentPosition) override;
    S32 getCameraUpDownState(S32* pState) override;
    S32 setCameraTakePhotoState(S32 state) override;
    S32 setCameraAngleMode(S32 mode) override;
    S32 setCameraType(VYR_MW_CAMERA_TYPE_E type, S32 downTimeSecond) override;
    S32 setCameraReset(U32 cmd) override;
    S32 setCameraDigitalZoom(S32 zoom) override;
    S32 getEP9169PlatFormVer(CHAR* Data, int length) override;
    S32 upgradeEP9169IC(const CHAR* path) override;
    S32 isSupportExternChip(VYR_MW_EXTERN_CHIP_TYPE_E chipType, VYR_BOOL* support) override;
    S32 setIChip381_EMI_DDR_Mode(VYR_MW_LASER_ICHIP_381_EMI_DDR_MODE_E mode) override;
    S32 setIChip381VB1Swing(U32 swing) override;
    S32 upgradeLaserMCU(const CHAR* path) override;
    S32 upgradeLaserDDP(const CHAR* path) override;
    S32 upgradeNWIC(VYR_MW_EXTERN_PQ_CHIP_TYPE_E type, const CHAR* path) override;
    S32 setIChipTestPattern(U32 pattern) override;
    S32 getExternICItemValue(S32 channel, VYR_MW_NT_PQ_E itemId, S32* value) override;
    S32 setExternICItemValue(S32 channel, VYR_MW_NT_PQ_E itemId, S32 value) override;
    S32 getOtherICExtraInfo(VYR_MW_NT_PQ_E chipId, CHAR* data) override;
    S32 upgradeOtherIC(VYR_MW_NT_PQ_E chipId, const CHAR* path) override;
    S32 getSocPlatformInfo(SOC_PLATFORM_TYPE_E* pPlatform) override;
    S32 setMS6M70Command(CHAR* buf, S32 len) override;
    S32 procCmdFromOther(U32 cmd, void* pInputData, S32 inSize, void* pOutputData, S32* outSize) override;
    S32 setChipCommand(VYR_MW_EXTERN_CHIP_TYPE_E chipType, CHAR* pBuf, S32 len) override;
    S32 getChipCommand(VYR_MW_EXTERN_CHIP_TYPE_E chipType, CHAR* pBuf, S32 u32Len, S32* pRetValue) override;
    S32 registerDeviceInfoCB(void (*callback)(VYR_DEV_EVENT_TYPE_E, void*)) override;
    S32 setOTAUpdataFilePath(const CHAR* pfilename, VYR_BOOL bUpdata) override;
    S32 getFanState(S32* pState, U8 fanNum) override;
    S32 getTemperature(U32* pTemperature, U8 temperaturePointNum) override;
    S32 getSocTemperature(double* pTemperature) override;
    S32 setNetConnectState(VYR_MW_NET_STATE_E state) override;
    S32 setHotplugEnable(VYR_BOOL enable) override;
    S32 setSubPannelUpDown(S32 mode) override;
    S32 setCameraUpdateBinFilePath(const CHAR* path) override;
    S32 setScreenOrientation(S32 mode) override;
    S32 setOsdEnable(VYR_BOOL enable) override;
    S32 getLightSensorBrightnessAndColorTemperature(U32* pBrightness, U32* pColorTemperature) override;
    S32 setLNBCtrl(VYR_BOOL onOff) override;
    S32 setHotKeyMode(S32 mode) override;
    ~VyrCommonDevCtrlBase() override;
    virtual S32 get8KDecoderDDRState(S32* pState);
};

#endif  // VYRCOMMONDEVCTRLBASE_H
