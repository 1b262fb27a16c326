// Until an area's SoC controller is linked in, the area hands out one default
// object of its own (not the debug-mode object) outside debug mode.
#include "VyrCommonPQCtrlBase.h"
#include "VyrCommonDevCtrlBase.h"
#include "VyrCommonI2CBase.h"
#include "VyrCommonGPIOBase.h"
#include "VyrCommonLsadcBase.h"
#include "VyrCommonPmocBase.h"
#include "VyrCommonFlashBase.h"
#include "VyrCommonVideoCtrlBase.h"
#include "VyrCommonEMICtrlBase.h"
#include "VyrCommonAmplifierBase.h"
#include "VyrCommonAudioCtrlBase.h"
#include "VyrCommonSRSAefBase.h"
#include "VyrCommonPlatformAefBase.h"
#include "VyrCommonPEQAefBase.h"
#include "VyrCommonGEQAefBase.h"
#include "VyrCommonDolbyDapAefBase.h"
#include "VyrCommonDRCAefBase.h"
#include "VyrCommonCecCtrlBase.h"
#include "VyrCommonPanelCtrlBase.h"
#include "VyrCommonRFCtrlBase.h"
#include "VyrCommonUartBase.h"
#include "VyrCommonUsbSerialBase.h"
#include "VyrCommonVinputBase.h"
#include "VyrCommonUniversalSerialBase.h"
#include "VyrCommonSocionextForteartAefBase.h"
#include "VyrCommonCameraBase.h"
#include "factory_support.h"
#include "vyrhal_soc_objects.h"

__attribute__((weak)) VyrCommonPQCtrlInterface* vyrhalSocPQCtrl() {
    return vyrhal::defaultObject<VyrCommonPQCtrlBase>();
}

__attribute__((weak)) VyrCommonDevCtrlInterface* vyrhalSocDevCtrl() {
    return vyrhal::defaultObject<VyrCommonDevCtrlBase>();
}

__attribute__((weak)) VyrCommonI2CInterface* vyrhalSocI2C() {
    return vyrhal::defaultObject<VyrCommonI2CBase>();
}

__attribute__((weak)) VyrCommonGPIOInterface* vyrhalSocGPIO() {
    return vyrhal::defaultObject<VyrCommonGPIOBase>();
}

__attribute__((weak)) VyrCommonLsadcInterface* vyrhalSocLsadc() {
    return vyrhal::defaultObject<VyrCommonLsadcBase>();
}

__attribute__((weak)) VyrCommonPmocInterface* vyrhalSocPmoc() {
    return vyrhal::defaultObject<VyrCommonPmocBase>();
}

__attribute__((weak)) VyrCommonFlashInterface* vyrhalSocFlash() {
    return vyrhal::defaultObject<VyrCommonFlashBase>();
}

__attribute__((weak)) VyrCommonVideoCtrlInterface* vyrhalSocVideoCtrl() {
    return vyrhal::defaultObject<VyrCommonVideoCtrlBase>();
}

__attribute__((weak)) VyrCommonEMICtrlInterface* vyrhalSocEMICtrl() {
    return vyrhal::defaultObject<VyrCommonEMICtrlBase>();
}

__attribute__((weak)) VyrCommonAmplifierInterface* vyrhalSocAmplifier() {
    return vyrhal::defaultObject<VyrCommonAmplifierBase>();
}

__attribute__((weak)) VyrCommonAudioCtrlInterface* vyrhalSocAudioCtrl() {
    return vyrhal::defaultObject<VyrCommonAudioCtrlBase>();
}

__attribute__((weak)) VyrCommonSRSAefInterface* vyrhalSocSRSAef() {
    return vyrhal::defaultObject<VyrCommonSRSAefBase>();
}

__attribute__((weak)) VyrCommonPlatformAefInterface* vyrhalSocPlatformAef() {
    return vyrhal::defaultObject<VyrCommonPlatformAefBase>();
}

__attribute__((weak)) VyrCommonPEQAefInterface* vyrhalSocPEQAef() {
    return vyrhal::defaultObject<VyrCommonPEQAefBase>();
}

__attribute__((weak)) VyrCommonGEQAefInterface* vyrhalSocGEQAef() {
    return vyrhal::defaultObject<VyrCommonGEQAefBase>();
}

__attribute__((weak)) VyrCommonDolbyDapAefInterface* vyrhalSocDolbyDapAef() {
    return vyrhal::defaultObject<VyrCommonDolbyDapAefBase>();
}

__attribute__((weak)) VyrCommonDRCAefInterface* vyrhalSocDRCAef() {
    return vyrhal::defaultObject<VyrCommonDRCAefBase>();
}

__attribute__((weak)) VyrCommonCecCtrlInterface* vyrhalSocCecCtrl() {
    return vyrhal::defaultObject<VyrCommonCecCtrlBase>();
}

__attribute__((weak)) VyrCommonPanelCtrlInterface* vyrhalSocPanelCtrl() {
    return vyrhal::defaultObject<VyrCommonPanelCtrlBase>();
}

__attribute__((weak)) VyrCommonRFCtrlInterface* vyrhalSocRFCtrl() {
    return vyrhal::defaultObject<VyrCommonRFCtrlBase>();
}

__attribute__((weak)) VyrCommonUartInterface* vyrhalSocUart() {
    return vyrhal::defaultObject<VyrCommonUartBase>();
}

__attribute__((weak)) VyrCommonUsbSerialInterface* vyrhalSocUsbSerial() {
    return vyrhal::defaultObject<VyrCommonUsbSerialBase>();
}

__attribute__((weak)) VyrCommonVinputInterface* vyrhalSocVinput() {
    return vyrhal::defaultObject<VyrCommonVinputBase>();
}

__attribute__((weak)) VyrCommonUniversalSerialInterface* vyrhalSocUniversalSerial() {
    return vyrhal::defaultObject<VyrCommonUniversalSerialBase>();
}

__attribute__((weak)) VyrCommonSocionextForteartAefInterface* vyrhalSocSocionextForteartAef() {
    return vyrhal::defaultObject<VyrCommonSocionextForteartAefBase>();
}

__attribute__((weak)) VyrCommonCameraInterface* vyrhalSocCamera() {
    return vyrhal::defaultObject<VyrCommonCameraBase>();
}
