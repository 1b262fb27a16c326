#ifndef VYRCOMMONDEVCTRLINTERFACE_H
#define VYRCOMMONDEVCTRLINTERFACE_H
// Board device controller: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

// Events of the device-information callback.
typedef enum : int {
    VYR_DEV_EVENT_TYPE_KEY_DOWN = 0,
    VYR_DEV_EVENT_TYPE_NOTIFY_USBUPDATE_PROGRESS,
    VYR_DEV_EVENT_EXTERN_CHIP_UPDATE_START,
    VYR_DEV_EVENT_EXTERN_CHIP_UPDATE_PROGRESS,
    VYR_DEV_EVENT_EXTERN_CHIP_UPDATE_END,
    VYR_DEV_EVENT_TYPE_BUTT,
} VYR_DEV_EVENT_TYPE_E;

typedef enum : int {
    VYR_MW_NET_STATE_DISCONNECTED = 0,
    VYR_MW_NET_STATE_CONNECTED,
    VYR_MW_NET_STATE_BUTT,
} VYR_MW_NET_STATE_E;

class VyrCommonDevCtrlInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual S32 init() = 0;
    virtual S32 deInit() = 0;
    virtual S32 getBootVersion(CHAR* version) = 0;
    virtual S32 setUart(VYR_BOOL onOff) = 0;
    virtual S32 setwdt(VYR_BOOL onoff) = 0;
    virtual S32 getOutDimmingLevel(U32* level) = 0;
    virtual S32 setNStandImageShake(S32 value) = 0;
    virtual S32 setFactoryItemValue(S32 itemId, S32 value) = 0;
    virtual S32 initTesmoItemValue(VYR_MW_NONSTANDARD_TESMO_S tesmo, VYR_MW_SOUNDPEQ_INFO_S peq) = 0;
    virtual S32 setFactoryRTKNStdItemValue(S32 itemId, S32 value) = 0;
    virtual S32 getUartMode(VYR_MW_UART_MODE_E* mode) = 0;
    virtual S32 setUartMode(VYR_MW_UART_MODE_E mode) = 0;
    virtual S32 setIrCustomCode(U32 num) = 0;
    virtual S32 setIrProtocol(VYR_MW_IR_PROTOCOL_TYPE_E irProtocol) = 0;
    virtual S32 getEmmcID(CHAR* pEmmcID) = 0;
    virtual S32 getSocChipID(CHAR* pSocChipID) = 0;
    virtual S32 getStbSerialNum(CHAR* serialNum) = 0;
    virtual S32 setStbSerialNum(CHAR* serialNum) = 0;
    virtual S32 setStbFrontPanelShowString(CHAR* pShowString, U8 length, U8 startPostion) = 0;
    virtual S32 setStbFrontPanelLedState(FRONT_PANEL_DISPLAY_LED_ENUM led,
                                         FRONT_PANEL_DISPLAY_LED_STATE_ENUM state) = 0;
    virtual S32 getStbMac(U8* mac) = 0;
    virtual S32 setStbMac(U8* mac) = 0;
    virtual S32 getInnerTconVersion(CHAR* version) = 0;
    virtual S32 getExternalMemcVersion(CHAR* version) = 0;
    virtual S32 restoreFactorySetting() = 0;
    virtual S32 getUDiskNum(U8* usb2Num, U8* usb3Num) = 0;
    virtual S32 getHeadPhoneConnectStatus(VYR_BOOL* connect) = 0;
    virtual S32 setBootPicPath(const CHAR* path) = 0;
    virtual S32 setStbOtpBurn(VYR_MW_OPT_CA_TYPE_E CaCardKind, const CHAR* str, CHAR* SerialNumber) = 0;
    virtual S32 getIsBurnOtpRsa(S32* iSBurn) = 0;
    virtual S32 setExternPQChipType(VYR_MW_EXTERN_PQ_CHIP_TYPE_E type) = 0;
    virtual S32 getLaserSensorDetectResult(VYR_BOOL* isNear) = 0;
    virtual S32 setMotorMove(S32 move) = 0;
    virtual S32 setKeyStoneParam(VYR_MW_LASER_KEYSTONE_S param) = 0;
    virtual S32 setCameraUpDown(S32 mode) = 0;
    virtual S32 setSmartCameraAngleAdjustMode(S32 mode) = 0;
    virtual S32 setCameraMotoPosition(S32 position) = 0;
    virtual S32 getCameraMotoPosition(S32* pCurrentPosition) = 0;
    virtual S32 getCameraUpDownState(S32* pState) = 0;
    virtual S32 setCameraTakePhotoState(S32 state) = 0;
    virtual S32 setCameraAngleMode(S32 mode) = 0;
    virtual S32 setCameraType(VYR_MW_CAMERA_TYPE_E type, S32 downTimeSecond) = 0;
    virtual S32 setCameraReset(U32 cmd) = 0;
    virtual S32 setCameraDigitalZoom(S32 zoom) = 0;
    virtual S32 getEP9169PlatFormVer(CHAR* Data, int length) = 0;
    virtual S32 upgradeEP9169IC(const CHAR* path) = 0;
    virtual S32 isSupportExternChip(VYR_MW_EXTERN_CHIP_TYPE_E chipType, VYR_BOOL* support) = 0;
    virtual S32 setIChip381_EMI_DDR_Mode(VYR_MW_LASER_ICHIP_381_EMI_DDR_MODE_E mode) = 0;
    virtual S32 setIChip381VB1Swing(U32 swing) = 0;
    virtual S32 upgradeLaserMCU(const CHAR* path) = 0;
    virtual S32 upgradeLaserDDP(const CHAR* path) = 0;
    virtual S32 upgradeNWIC(VYR_MW_EXTERN_PQ_CHIP_TYPE_E type, const CHAR* path) = 0;
    virtual S32 setIChipTestPattern(U32 pattern) = 0;
    virtual S32 getExternICItemValue(S32 channel, VYR_MW_NT_PQ_E itemId, S32* value) = 0;
    virtual S32 setExternICItemValue(S32 channel, VYR_MW_NT_PQ_E itemId, S32 value) = 0;
    virtual S32 getOtherICExtraInfo(VYR_MW_NT_PQ_E chipId, CHAR* data) = 0;
    virtual S32 upgradeOtherIC(VYR_MW_NT_PQ_E chipId, const CHAR* path) = 0;
    virtual S32 getSocPlatformInfo(SOC_PLATFORM_TYPE_E* pPlatform) = 0;
    virtual S32 setMS6M70Command(CHAR* buf, S32 len) = 0;
    virtual S32 procCmdFromOther(U32 cmd, void* pInputData, S32 inSize, void* pOutputData, S32* outSize) = 0;
    virtual S32 setChipCommand(VYR_MW_EXTERN_CHIP_TYPE_E chipType, CHAR* pBuf, S32 len) = 0;
    virtual S32 getChipCommand(VYR_MW_EXTERN_CHIP_TYPE_E chipType, CHAR* pBuf, S32 u32Len,
                               S32* pRetValue) = 0;
    virtual S32 registerDeviceInfoCB(void (*callback)(VYR_DEV_EVENT_TYPE_E, void*)) = 0;
    virtual S32 setOTAUpdataFilePath(const CHAR* pfilename, VYR_BOOL bUpdata) = 0;
    virtual S32 getFanState(S32* pState, U8 fanNum) = 0;
    virtual S32 getTemperature(U32* pTemperature, U8 temperaturePointNum) = 0;
    virtual S32 getSocTemperature(double* pTemperature) = 0;
    virtual S32 setNetConnectState(VYR_MW_NET_STATE_E state) = 0;
    virtual S32 setHotplugEnable(VYR_BOOL enable) = 0;
    virtual S32 setSubPannelUpDown(S32 mode) = 0;
    virtual S32 setCameraUpdateBinFilePath(const CHAR* path) = 0;
    virtual S32 setScreenOrientation(S32 mode) = 0;
    virtual S32 setOsdEnable(VYR_BOOL enable) = 0;
    virtual S32 getLightSensorBrightnessAndColorTemperature(U32* pBrightness, U32* pColorTemperature) = 0;
    virtual S32 setLNBCtrl(VYR_BOOL onOff) = 0;
    virtual S32 setHotKeyMode(S32 mode) = 0;
    virtual ~VyrCommonDevCtrlInterface();
};

#endif  // VYRCOMMONDEVCTRLINTERFACE_H
