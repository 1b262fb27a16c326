#include "VyrCommonHal.h"

#include "VyrCommonSystemBase.h"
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

std::atomic<VyrCommonPQCtrlInterface*> VyrCommonHal::mCommonPQCtrlInterface{nullptr};
std::atomic<VyrCommonDevCtrlInterface*> VyrCommonHal::mCommonDevCtrlInterface{nullptr};
std::atomic<VyrCommonI2CInterface*> VyrCommonHal::mCommonI2CInterface{nullptr};
std::atomic<VyrCommonGPIOInterface*> VyrCommonHal::mCommonGPIOInterface{nullptr};
std::atomic<VyrCommonLsadcInterface*> VyrCommonHal::mCommonLsadcInterface{nullptr};
std::atomic<VyrCommonPmocInterface*> VyrCommonHal::mCommonPmocInterface{nullptr};
std::atomic<VyrCommonFlashInterface*> VyrCommonHal::mCommonFlashInterface{nullptr};
std::atomic<VyrCommonVideoCtrlInterface*> VyrCommonHal::mCommonVideoCtrlInterface{nullptr};
std::atomic<VyrCommonEMICtrlInterface*> VyrCommonHal::mCommonEMICtrlInterface{nullptr};
std::atomic<VyrCommonAmplifierInterface*> VyrCommonHal::mCommonAmplifierInterface{nullptr};
std::atomic<VyrCommonAudioCtrlInterface*> VyrCommonHal::mCommonAudioCtrlInterface{nullptr};
std::atomic<VyrCommonSRSAefInterface*> VyrCommonHal::mCommonSRSAefInterface{nullptr};
std::atomic<VyrCommonPlatformAefInterface*> VyrCommonHal::mCommonPlatformAefInterface{nullptr};
std::atomic<VyrCommonPEQAefInterface*> VyrCommonHal::mCommonPEQAefInterface{nullptr};
std::atomic<VyrCommonGEQAefInterface*> VyrCommonHal::mCommonGEQAefInterface{nullptr};
std::atomic<VyrCommonDolbyDapAefInterface*> VyrCommonHal::mCommonDolbyDapAefInterface{nullptr};
std::atomic<VyrCommonDRCAefInterface*> VyrCommonHal::mCommonDRCAefInterface{nullptr};
std::atomic<VyrCommonCecCtrlInterface*> VyrCommonHal::mCommonCecCtrlInterface{nullptr};
std::atomic<VyrCommonPanelCtrlInterface*> VyrCommonHal::mCommonPanelCtrlInterface{nullptr};
std::atomic<VyrCommonRFCtrlInterface*> VyrCommonHal::mCommonRFCtrlInterface{nullptr};
std::atomic<VyrCommonUartInterface*> VyrCommonHal::mCommonUartInterface{nullptr};
std::atomic<VyrCommonUsbSerialInterface*> VyrCommonHal::mCommonUsbSerialInterface{nullptr};
std::atomic<VyrCommonVinputInterface*> VyrCommonHal::mCommonVinputInterface{nullptr};
std::atomic<VyrCommonUniversalSerialInterface*> VyrCommonHal::mCommonUniversalSerialInterface{nullptr};
std::atomic<VyrCommonSocionextForteartAefInterface*> VyrCommonHal::mCommonSocionextForteartAefInterface{
    nullptr};
std::atomic<VyrCommonCameraInterface*> VyrCommonHal::mCommonCameraInterface{nullptr};

namespace {
// Default objects handed out in debug mode, one per area.
std::atomic<VyrCommonPQCtrlBase*> mCommonPQCtrlBaseInterface{nullptr};
std::atomic<VyrCommonDevCtrlBase*> mCommonDevCtrlBaseInterface{nullptr};
std::atomic<VyrCommonI2CBase*> mCommonI2CBaseInterface{nullptr};
std::atomic<VyrCommonGPIOBase*> mCommonGPIOBaseInterface{nullptr};
std::atomic<VyrCommonLsadcBase*> mCommonLsadcBaseInterface{nullptr};
std::atomic<VyrCommonPmocBase*> mCommonPmocBaseInterface{nullptr};
std::atomic<VyrCommonFlashBase*> mCommonFlashBaseInterface{nullptr};
std::atomic<VyrCommonVideoCtrlBase*> mCommonVideoCtrlBaseInterface{nullptr};
std::atomic<VyrCommonEMICtrlBase*> mCommonEMICtrlBaseInterface{nullptr};
std::atomic<VyrCommonAmplifierBase*> mCommonAmplifierBaseInterface{nullptr};
std::atomic<VyrCommonAudioCtrlBase*> mCommonAudioCtrlBaseInterface{nullptr};
std::atomic<VyrCommonSRSAefBase*> mCommonSRSAefBaseInterface{nullptr};
std::atomic<VyrCommonPlatformAefBase*> mCommonPlatformAefBaseInterface{nullptr};
std::atomic<VyrCommonPEQAefBase*> mCommonPEQAefBaseInterface{nullptr};
std::atomic<VyrCommonGEQAefBase*> mCommonGEQAefBaseInterface{nullptr};
std::atomic<VyrCommonDolbyDapAefBase*> mCommonDolbyDapAefBaseInterface{nullptr};
std::atomic<VyrCommonDRCAefBase*> mCommonDRCAefBaseInterface{nullptr};
std::atomic<VyrCommonCecCtrlBase*> mCommonCecCtrlBaseInterface{nullptr};
std::atomic<VyrCommonPanelCtrlBase*> mCommonPanelCtrlBaseInterface{nullptr};
std::atomic<VyrCommonRFCtrlBase*> mCommonRFCtrlBaseInterface{nullptr};
std::atomic<VyrCommonUartBase*> mCommonUartBaseInterface{nullptr};
std::atomic<VyrCommonUsbSerialBase*> mCommonUsbSerialBaseInterface{nullptr};
std::atomic<VyrCommonVinputBase*> mCommonVinputBaseInterface{nullptr};
std::atomic<VyrCommonUniversalSerialBase*> mCommonUniversalSerialBaseInterface{nullptr};
std::atomic<VyrCommonSocionextForteartAefBase*> mCommonSocionextForteartAefBaseInterface{nullptr};
std::atomic<VyrCommonCameraBase*> mCommonCameraBaseInterface{nullptr};
}  // namespace

VyrCommonHal::VyrCommonHal() = default;
VyrCommonHal::~VyrCommonHal() = default;

S32 VyrCommonHal::VyrhalCommonInit() {
    VyrCommonSystemBase::instance()->systemInit();
    return 0;
}

S32 VyrCommonHal::VyrhalCommonDeInit() {
    VyrCommonSystemBase::instance()->systemDeInit();
    return 0;
}

S32 VyrCommonHal::VyrhalCommonGetVersion(U32* major, U32* minor) {
    return VyrCommonSystemBase::instance()->systemGetVerion(major, minor);
}

VyrCommonPQCtrlInterface* VyrCommonHal::getCommonPQCtrlInterface() {
    return vyrhal::commonObject(mCommonPQCtrlInterface, mCommonPQCtrlBaseInterface, vyrhalSocPQCtrl);
}

VyrCommonDevCtrlInterface* VyrCommonHal::getCommonDevCtrlInterface() {
    return vyrhal::commonObject(mCommonDevCtrlInterface, mCommonDevCtrlBaseInterface, vyrhalSocDevCtrl);
}

VyrCommonI2CInterface* VyrCommonHal::getCommonI2cInterface() {
    return vyrhal::commonObject(mCommonI2CInterface, mCommonI2CBaseInterface, vyrhalSocI2C);
}

VyrCommonGPIOInterface* VyrCommonHal::getCommonGPIOInterface() {
    return vyrhal::commonObject(mCommonGPIOInterface, mCommonGPIOBaseInterface, vyrhalSocGPIO);
}

VyrCommonLsadcInterface* VyrCommonHal::getCommonLsadcInterface() {
    return vyrhal::commonObject(mCommonLsadcInterface, mCommonLsadcBaseInterface, vyrhalSocLsadc);
}

VyrCommonPmocInterface* VyrCommonHal::getCommonPmocInterface() {
    return vyrhal::commonObject(mCommonPmocInterface, mCommonPmocBaseInterface, vyrhalSocPmoc);
}

VyrCommonFlashInterface* VyrCommonHal::getCommonFlashInterface() {
    return vyrhal::commonObject(mCommonFlashInterface, mCommonFlashBaseInterface, vyrhalSocFlash);
}

VyrCommonVideoCtrlInterface* VyrCommonHal::getCommonVideoCtrlInterface() {
    return vyrhal::commonObject(mCommonVideoCtrlInterface, mCommonVideoCtrlBaseInterface, vyrhalSocVideoCtrl);
}

VyrCommonEMICtrlInterface* VyrCommonHal::getCommonEMICtrlInterface() {
    return vyrhal::commonObject(mCommonEMICtrlInterface, mCommonEMICtrlBaseInterface, vyrhalSocEMICtrl);
}

VyrCommonAmplifierInterface* VyrCommonHal::getCommonAmplifierInterface() {
    return vyrhal::commonObject(mCommonAmplifierInterface, mCommonAmplifierBaseInterface, vyrhalSocAmplifier);
}

VyrCommonAudioCtrlInterface* VyrCommonHal::getCommonAudioCtrlInterface() {
    return vyrhal::commonObject(mCommonAudioCtrlInterface, mCommonAudioCtrlBaseInterface, vyrhalSocAudioCtrl);
}

VyrCommonSRSAefInterface* VyrCommonHal::getCommonSRSAefInterface() {
    return vyrhal::commonObject(mCommonSRSAefInterface, mCommonSRSAefBaseInterface, vyrhalSocSRSAef);
}

VyrCommonPlatformAefInterface* VyrCommonHal::getCommonPlatformAefInterface() {
    return vyrhal::commonObject(mCommonPlatformAefInterface, mCommonPlatformAefBaseInterface,
                                vyrhalSocPlatformAef);
}

VyrCommonPEQAefInterface* VyrCommonHal::getCommonPEQAefInterface() {
    return vyrhal::commonObject(mCommonPEQAefInterface, mCommonPEQAefBaseInterface, vyrhalSocPEQAef);
}

VyrCommonGEQAefInterface* VyrCommonHal::getCommonGEQAefInterface() {
    return vyrhal::commonObject(mCommonGEQAefInterface, mCommonGEQAefBaseInterface, vyrhalSocGEQAef);
}

VyrCommonDolbyDapAefInterface* VyrCommonHal::getCommonDolbyDapAefInterface() {
    return vyrhal::commonObject(mCommonDolbyDapAefInterface, mCommonDolbyDapAefBaseInterface,
                                vyrhalSocDolbyDapAef);
}

VyrCommonDRCAefInterface* VyrCommonHal::getCommonDRCAefInterface() {
    return vyrhal::commonObject(mCommonDRCAefInterface, mCommonDRCAefBaseInterface, vyrhalSocDRCAef);
}

VyrCommonCecCtrlInterface* VyrCommonHal::getCommonCecCtrlInterface() {
    return vyrhal::commonObject(mCommonCecCtrlInterface, mCommonCecCtrlBaseInterface, vyrhalSocCecCtrl);
}

VyrCommonPanelCtrlInterface* VyrCommonHal::getCommonPanelCtrlInterface() {
    return vyrhal::commonObject(mCommonPanelCtrlInterface, mCommonPanelCtrlBaseInterface, vyrhalSocPanelCtrl);
}

VyrCommonRFCtrlInterface* VyrCommonHal::getCommonRFCtrlInterface() {
    return vyrhal::commonObject(mCommonRFCtrlInterface, mCommonRFCtrlBaseInterface, vyrhalSocRFCtrl);
}

VyrCommonUartInterface* VyrCommonHal::getCommonUartInterface() {
    return vyrhal::commonObject(mCommonUartInterface, mCommonUartBaseInterface, vyrhalSocUart);
}

VyrCommonUsbSerialInterface* VyrCommonHal::getCommonUsbSerialInterface() {
    return vyrhal::commonObject(mCommonUsbSerialInterface, mCommonUsbSerialBaseInterface, vyrhalSocUsbSerial);
}

VyrCommonVinputInterface* VyrCommonHal::getCommonVinputInterface() {
    return vyrhal::commonObject(mCommonVinputInterface, mCommonVinputBaseInterface, vyrhalSocVinput);
}

VyrCommonUniversalSerialInterface* VyrCommonHal::getCommonUniversalSerialInterface() {
    return vyrhal::commonObject(mCommonUniversalSerialInterface, mCommonUniversalSerialBaseInterface,
                                vyrhalSocUniversalSerial);
}

VyrCommonSocionextForteartAefInterface* VyrCommonHal::getCommonSocionextForteartAefInterface() {
    return vyrhal::commonObject(mCommonSocionextForteartAefInterface,
                                mCommonSocionextForteartAefBaseInterface, vyrhalSocSocionextForteartAef);
}

VyrCommonCameraInterface* VyrCommonHal::getCommonCameraInterface() {
    return vyrhal::commonObject(mCommonCameraInterface, mCommonCameraBaseInterface, vyrhalSocCamera);
}
