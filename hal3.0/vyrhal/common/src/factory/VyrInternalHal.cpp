#include "VyrInternalHal.h"

#include "factory_support.h"
#include "vyrhal_soc_objects.h"

std::atomic<VyrCommonPQCtrlInterface*> VyrInternalHal::mCommonPQCtrlInterface{nullptr};
std::atomic<VyrCommonDevCtrlInterface*> VyrInternalHal::mCommonDevCtrlInterface{nullptr};
std::atomic<VyrCommonI2CInterface*> VyrInternalHal::mCommonI2CInterface{nullptr};
std::atomic<VyrCommonGPIOInterface*> VyrInternalHal::mCommonGPIOInterface{nullptr};
std::atomic<VyrCommonLsadcInterface*> VyrInternalHal::mCommonLsadcInterface{nullptr};
std::atomic<VyrCommonPmocInterface*> VyrInternalHal::mCommonPmocInterface{nullptr};
std::atomic<VyrCommonFlashInterface*> VyrInternalHal::mCommonFlashInterface{nullptr};
std::atomic<VyrCommonVideoCtrlInterface*> VyrInternalHal::mCommonVideoCtrlInterface{nullptr};
std::atomic<VyrCommonEMICtrlInterface*> VyrInternalHal::mCommonEMICtrlInterface{nullptr};
std::atomic<VyrCommonAmplifierInterface*> VyrInternalHal::mCommonAmplifierInterface{nullptr};
std::atomic<VyrCommonAudioCtrlInterface*> VyrInternalHal::mCommonAudioCtrlInterface{nullptr};
std::atomic<VyrCommonSRSAefInterface*> VyrInternalHal::mCommonSRSAefInterface{nullptr};
std::atomic<VyrCommonPlatformAefInterface*> VyrInternalHal::mCommonPlatformAefInterface{nullptr};
std::atomic<VyrCommonPEQAefInterface*> VyrInternalHal::mCommonPEQAefInterface{nullptr};
std::atomic<VyrCommonGEQAefInterface*> VyrInternalHal::mCommonGEQAefInterface{nullptr};
std::atomic<VyrCommonDolbyDapAefInterface*> VyrInternalHal::mCommonDolbyDapAefInterface{nullptr};
std::atomic<VyrCommonDRCAefInterface*> VyrInternalHal::mCommonDRCAefInterface{nullptr};
std::atomic<VyrCommonCecCtrlInterface*> VyrInternalHal::mCommonCecCtrlInterface{nullptr};
std::atomic<VyrCommonPanelCtrlInterface*> VyrInternalHal::mCommonPanelCtrlInterface{nullptr};
std::atomic<VyrCommonRFCtrlInterface*> VyrInternalHal::mCommonRFCtrlInterface{nullptr};
std::atomic<VyrCommonUartInterface*> VyrInternalHal::mCommonUartInterface{nullptr};
std::atomic<VyrCommonUsbSerialInterface*> VyrInternalHal::mCommonUsbSerialInterface{nullptr};
std::atomic<VyrCommonVinputInterface*> VyrInternalHal::mCommonVinputInterface{nullptr};
std::atomic<VyrCommonUniversalSerialInterface*> VyrInternalHal::mCommonUniversalSerialInterface{nullptr};
std::atomic<VyrCommonSocionextForteartAefInterface*> VyrInternalHal::mCommonSocionextForteartAefInterface{
    nullptr};

VyrInternalHal::VyrInternalHal() = default;
VyrInternalHal::~VyrInternalHal() = default;

VyrCommonPQCtrlInterface* VyrInternalHal::getCommonPQCtrlInterface() {
    return vyrhal::socObject(mCommonPQCtrlInterface, vyrhalSocPQCtrl);
}

VyrCommonDevCtrlInterface* VyrInternalHal::getCommonDevCtrlInterface() {
    return vyrhal::socObject(mCommonDevCtrlInterface, vyrhalSocDevCtrl);
}

VyrCommonI2CInterface* VyrInternalHal::getCommonI2cInterface() {
    return vyrhal::socObject(mCommonI2CInterface, vyrhalSocI2C);
}

VyrCommonGPIOInterface* VyrInternalHal::getCommonGPIOInterface() {
    return vyrhal::socObject(mCommonGPIOInterface, vyrhalSocGPIO);
}

VyrCommonLsadcInterface* VyrInternalHal::getCommonLsadcInterface() {
    return vyrhal::socObject(mCommonLsadcInterface, vyrhalSocLsadc);
}

VyrCommonPmocInterface* VyrInternalHal::getCommonPmocInterface() {
    return vyrhal::socObject(mCommonPmocInterface, vyrhalSocPmoc);
}

VyrCommonFlashInterface* VyrInternalHal::getCommonFlashInterface() {
    return vyrhal::socObject(mCommonFlashInterface, vyrhalSocFlash);
}

VyrCommonVideoCtrlInterface* VyrInternalHal::getCommonVideoCtrlInterface() {
    return vyrhal::socObject(mCommonVideoCtrlInterface, vyrhalSocVideoCtrl);
}

VyrCommonEMICtrlInterface* VyrInternalHal::getCommonEMICtrlInterface() {
    return vyrhal::socObject(mCommonEMICtrlInterface, vyrhalSocEMICtrl);
}

VyrCommonAmplifierInterface* VyrInternalHal::getCommonAmplifierInterface() {
    return vyrhal::socObject(mCommonAmplifierInterface, vyrhalSocAmplifier);
}

VyrCommonAudioCtrlInterface* VyrInternalHal::getCommonAudioCtrlInterface() {
    return vyrhal::socObject(mCommonAudioCtrlInterface, vyrhalSocAudioCtrl);
}

VyrCommonSRSAefInterface* VyrInternalHal::getCommonSRSAefInterface() {
    return vyrhal::socObject(mCommonSRSAefInterface, vyrhalSocSRSAef);
}

VyrCommonPlatformAefInterface* VyrInternalHal::getCommonPlatformAefInterface() {
    return vyrhal::socObject(mCommonPlatformAefInterface, vyrhalSocPlatformAef);
}

VyrCommonPEQAefInterface* VyrInternalHal::getCommonPEQAefInterface() {
    return vyrhal::socObject(mCommonPEQAefInterface, vyrhalSocPEQAef);
}

VyrCommonGEQAefInterface* VyrInternalHal::getCommonGEQAefInterface() {
    return vyrhal::socObject(mCommonGEQAefInterface, vyrhalSocGEQAef);
}

VyrCommonDolbyDapAefInterface* VyrInternalHal::getCommonDolbyDapAefInterface() {
    return vyrhal::socObject(mCommonDolbyDapAefInterface, vyrhalSocDolbyDapAef);
}

VyrCommonDRCAefInterface* VyrInternalHal::getCommonDRCAefInterface() {
    return vyrhal::socObject(mCommonDRCAefInterface, vyrhalSocDRCAef);
}

VyrCommonCecCtrlInterface* VyrInternalHal::getCommonCecCtrlInterface() {
    return vyrhal::socObject(mCommonCecCtrlInterface, vyrhalSocCecCtrl);
}

VyrCommonPanelCtrlInterface* VyrInternalHal::getCommonPanelCtrlInterface() {
    return vyrhal::socObject(mCommonPanelCtrlInterface, vyrhalSocPanelCtrl);
}

VyrCommonRFCtrlInterface* VyrInternalHal::getCommonRFCtrlInterface() {
    return vyrhal::socObject(mCommonRFCtrlInterface, vyrhalSocRFCtrl);
}

VyrCommonUartInterface* VyrInternalHal::getCommonUartInterface() {
    return vyrhal::socObject(mCommonUartInterface, vyrhalSocUart);
}

VyrCommonUsbSerialInterface* VyrInternalHal::getCommonUsbSerialInterface() {
    return vyrhal::socObject(mCommonUsbSerialInterface, vyrhalSocUsbSerial);
}

VyrCommonVinputInterface* VyrInternalHal::getCommonVinputInterface() {
    return vyrhal::socObject(mCommonVinputInterface, vyrhalSocVinput);
}

VyrCommonUniversalSerialInterface* VyrInternalHal::getCommonUniversalSerialInterface() {
    return vyrhal::socObject(mCommonUniversalSerialInterface, vyrhalSocUniversalSerial);
}

VyrCommonSocionextForteartAefInterface* VyrInternalHal::getCommonSocionextForteartAefInterface() {
    return vyrhal::socObject(mCommonSocionextForteartAefInterface, vyrhalSocSocionextForteartAef);
}
