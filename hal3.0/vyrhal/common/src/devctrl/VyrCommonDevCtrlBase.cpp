#include "VyrCommonDevCtrlBase.h"

#include "vyrhal_report.h"

VyrCommonDevCtrlInterface::~VyrCommonDevCtrlInterface() = default;

VyrCommonDevCtrlBase::VyrCommonDevCtrlBase() = default;
VyrCommonDevCtrlBase::~VyrCommonDevCtrlBase() = default;

S32 VyrCommonDevCtrlBase::init() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::deInit() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::getBootVersion(CHAR* version) {
    VYRHAL_CHECK_PTR(version);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::setUart(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::setwdt(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::getOutDimmingLevel(U32* level) {
    VYRHAL_CHECK_PTR(level);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::setNStandImageShake(S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::setFactoryItemValue(S32, S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::initTesmoItemValue(VYR_MW_NONSTANDARD_TESMO_S, VYR_MW_SOUNDPEQ_INFO_S) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::setFactoryRTKNStdItemValue(S32, S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::getUartMode(VYR_MW_UART_MODE_E* mode) {
    VYRHAL_CHECK_PTR(mode);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::setUartMode(VYR_MW_UART_MODE_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::setIrCustomCode(U32 num) {
    vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d,num=%u\n\n", kDefaultTag, __func__, __LINE__, num);
    return -2;
}

S32 VyrCommonDevCtrlBase::setIrProtocol(VYR_MW_IR_PROTOCOL_TYPE_E irProtocol) {
    vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d,irProtocol=%d\n\n", kDefaultTag, __func__, __LINE__,
                      irProtocol);
    return -2;
}

S32 VyrCommonDevCtrlBase::getEmmcID(CHAR* pEmmcID) {
    VYRHAL_CHECK_PTR(pEmmcID);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::getSocChipID(CHAR* pSocChipID) {
    VYRHAL_CHECK_PTR(pSocChipID);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::getStbSerialNum(CHAR* serialNum) {
    VYRHAL_CHECK_PTR(serialNum);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::setStbSerialNum(CHAR* serialNum) {
    VYRHAL_CHECK_PTR(serialNum);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::setStbFrontPanelShowString(CHAR* pShowString, U8, U8) {
    VYRHAL_CHECK_PTR(pShowString);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::setStbFrontPanelLedState(FRONT_PANEL_DISPLAY_LED_ENUM,
                                                   FRONT_PANEL_DISPLAY_LED_STATE_ENUM) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::getStbMac(U8* mac) {
    VYRHAL_CHECK_PTR(mac);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::setStbMac(U8* mac) {
    VYRHAL_CHECK_PTR(mac);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::getInnerTconVersion(CHAR* version) {
    VYRHAL_CHECK_PTR(version);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::getExternalMemcVersion(CHAR* version) {
    VYRHAL_CHECK_PTR(version);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::restoreFactorySetting() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::getUDiskNum(U8* usb2Num, U8* usb3Num) {
    VYRHAL_CHECK_PTR(usb2Num);
    VYRHAL_CHECK_PTR(usb3Num);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::getHeadPhoneConnectStatus(VYR_BOOL* connect) {
    VYRHAL_CHECK_PTR(connect);
    return -2;
}

S32 VyrCommonDevCtrlBase::setBootPicPath(const CHAR* path) {
    VYRHAL_CHECK_PTR(path);
    return -2;
}

S32 VyrCommonDevCtrlBase::setStbOtpBurn(VYR_MW_OPT_CA_TYPE_E, const CHAR* str, CHAR* SerialNumber) {
    VYRHAL_CHECK_PTR(str);
    VYRHAL_CHECK_PTR(SerialNumber);
    return -2;
}

S32 VyrCommonDevCtrlBase::getIsBurnOtpRsa(S32* iSBurn) {
    VYRHAL_CHECK_PTR(iSBurn);
    return -2;
}

S32 VyrCommonDevCtrlBase::setExternPQChipType(VYR_MW_EXTERN_PQ_CHIP_TYPE_E type) {
    vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d,type=%d\n\n", kDefaultTag, __func__, __LINE__, type);
    return -2;
}

S32 VyrCommonDevCtrlBase::getLaserSensorDetectResult(VYR_BOOL* isNear) {
    if (isNear != nullptr) {
        *isNear = VYR_FALSE;
    }
    return -2;
}

S32 VyrCommonDevCtrlBase::setMotorMove(S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::setKeyStoneParam(VYR_MW_LASER_KEYSTONE_S) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::setCameraUpDown(S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::setSmartCameraAngleAdjustMode(S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::setCameraMotoPosition(S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::getCameraMotoPosition(S32* pCurrentPosition) {
    if (pCurrentPosition != nullptr) {
        *pCurrentPosition = 0;
    }
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::getCameraUpDownState(S32* pState) {
    VYRHAL_CHECK_PTR(pState);
    *pState = 0;
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::setCameraTakePhotoState(S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::setCameraAngleMode(S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::setCameraType(VYR_MW_CAMERA_TYPE_E, S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::setCameraReset(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::setCameraDigitalZoom(S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::getEP9169PlatFormVer(CHAR* Data, int) {
    VYRHAL_CHECK_PTR(Data);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::upgradeEP9169IC(const CHAR* path) {
    VYRHAL_CHECK_PTR(path);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::isSupportExternChip(VYR_MW_EXTERN_CHIP_TYPE_E chipType, VYR_BOOL* support) {
    if (support != nullptr) {
        *support = VYR_FALSE;
    }
    vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d,chipType=%d\n\n", kDefaultTag, __func__, __LINE__,
                      chipType);
    return -2;
}

S32 VyrCommonDevCtrlBase::setIChip381_EMI_DDR_Mode(VYR_MW_LASER_ICHIP_381_EMI_DDR_MODE_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::setIChip381VB1Swing(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::upgradeLaserMCU(const CHAR* path) {
    VYRHAL_CHECK_PTR(path);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::upgradeLaserDDP(const CHAR* path) {
    VYRHAL_CHECK_PTR(path);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::upgradeNWIC(VYR_MW_EXTERN_PQ_CHIP_TYPE_E, const CHAR* path) {
    VYRHAL_CHECK_PTR(path);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::setIChipTestPattern(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::getExternICItemValue(S32, VYR_MW_NT_PQ_E, S32*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::setExternICItemValue(S32, VYR_MW_NT_PQ_E, S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::getOtherICExtraInfo(VYR_MW_NT_PQ_E, CHAR*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::upgradeOtherIC(VYR_MW_NT_PQ_E, const CHAR*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::getSocPlatformInfo(SOC_PLATFORM_TYPE_E* pPlatform) {
    VYRHAL_CHECK_PTR(pPlatform);
    *pPlatform = SOC_PLATFORM_DEFAULT;
    vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d,use default platform\n\n", kDefaultTag, __func__,
                      __LINE__);
    return -2;
}

S32 VyrCommonDevCtrlBase::setMS6M70Command(CHAR*, S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::procCmdFromOther(U32, void*, S32, void*, S32*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::setChipCommand(VYR_MW_EXTERN_CHIP_TYPE_E chipType, CHAR*, S32) {
    vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d,chipType=%d\n\n", kDefaultTag, __func__, __LINE__,
                      chipType);
    return -2;
}

S32 VyrCommonDevCtrlBase::getChipCommand(VYR_MW_EXTERN_CHIP_TYPE_E chipType, CHAR*, S32, S32*) {
    vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d,chipType=%d\n\n", kDefaultTag, __func__, __LINE__,
                      chipType);
    return -2;
}

S32 VyrCommonDevCtrlBase::registerDeviceInfoCB(void (*callback)(VYR_DEV_EVENT_TYPE_E, void*)) {
    VYRHAL_CHECK_PTR(callback);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::setOTAUpdataFilePath(const CHAR* pfilename, VYR_BOOL) {
    VYRHAL_CHECK_PTR(pfilename);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::getFanState(S32* pState, U8) {
    VYRHAL_CHECK_PTR(pState);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::getTemperature(U32* pTemperature, U8) {
    VYRHAL_CHECK_PTR(pTemperature);
    return -2;
}

S32 VyrCommonDevCtrlBase::getSocTemperature(double* pTemperature) {
    VYRHAL_CHECK_PTR(pTemperature);
    return -2;
}

S32 VyrCommonDevCtrlBase::setNetConnectState(VYR_MW_NET_STATE_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::setHotplugEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::setSubPannelUpDown(S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::setCameraUpdateBinFilePath(const CHAR* path) {
    VYRHAL_CHECK_PTR(path);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::setScreenOrientation(S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::setOsdEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::getLightSensorBrightnessAndColorTemperature(U32* pBrightness,
                                                                      U32* pColorTemperature) {
    VYRHAL_CHECK_PTR(pBrightness);
    VYRHAL_CHECK_PTR(pColorTemperature);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::setLNBCtrl(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::setHotKeyMode(S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDevCtrlBase::get8KDecoderDDRState(S32*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}
