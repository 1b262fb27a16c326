#ifndef VYRINTERNALHAL_H
#define VYRINTERNALHAL_H
// A second factory without the debug switch: it always hands out the same
// objects as VyrCommonHal outside debug mode.
#include <atomic>

#include "vyr_type.h"

class VyrCommonPQCtrlInterface;
class VyrCommonDevCtrlInterface;
class VyrCommonI2CInterface;
class VyrCommonGPIOInterface;
class VyrCommonLsadcInterface;
class VyrCommonPmocInterface;
class VyrCommonFlashInterface;
class VyrCommonVideoCtrlInterface;
class VyrCommonEMICtrlInterface;
class VyrCommonAmplifierInterface;
class VyrCommonAudioCtrlInterface;
class VyrCommonSRSAefInterface;
class VyrCommonPlatformAefInterface;
class VyrCommonPEQAefInterface;
class VyrCommonGEQAefInterface;
class VyrCommonDolbyDapAefInterface;
class VyrCommonDRCAefInterface;
class VyrCommonCecCtrlInterface;
class VyrCommonPanelCtrlInterface;
class VyrCommonRFCtrlInterface;
class VyrCommonUartInterface;
class VyrCommonUsbSerialInterface;
class VyrCommonVinputInterface;
class VyrCommonUniversalSerialInterface;
class VyrCommonSocionextForteartAefInterface;

class VyrInternalHal {
public:
    static VyrCommonPQCtrlInterface* getCommonPQCtrlInterface();
    static VyrCommonDevCtrlInterface* getCommonDevCtrlInterface();
    static VyrCommonI2CInterface* getCommonI2cInterface();
    static VyrCommonGPIOInterface* getCommonGPIOInterface();
    static VyrCommonLsadcInterface* getCommonLsadcInterface();
    static VyrCommonPmocInterface* getCommonPmocInterface();
    static VyrCommonFlashInterface* getCommonFlashInterface();
    static VyrCommonVideoCtrlInterface* getCommonVideoCtrlInterface();
    static VyrCommonEMICtrlInterface* getCommonEMICtrlInterface();
    static VyrCommonAmplifierInterface* getCommonAmplifierInterface();
    static VyrCommonAudioCtrlInterface* getCommonAudioCtrlInterface();
    static VyrCommonSRSAefInterface* getCommonSRSAefInterface();
    static VyrCommonPlatformAefInterface* getCommonPlatformAefInterface();
    static VyrCommonPEQAefInterface* getCommonPEQAefInterface();
    static VyrCommonGEQAefInterface* getCommonGEQAefInterface();
    static VyrCommonDolbyDapAefInterface* getCommonDolbyDapAefInterface();
    static VyrCommonDRCAefInterface* getCommonDRCAefInterface();
    static VyrCommonCecCtrlInterface* getCommonCecCtrlInterface();
    static VyrCommonPanelCtrlInterface* getCommonPanelCtrlInterface();
    static VyrCommonRFCtrlInterface* getCommonRFCtrlInterface();
    static VyrCommonUartInterface* getCommonUartInterface();
    static VyrCommonUsbSerialInterface* getCommonUsbSerialInterface();
    static VyrCommonVinputInterface* getCommonVinputInterface();
    static VyrCommonUniversalSerialInterface* getCommonUniversalSerialInterface();
    static VyrCommonSocionextForteartAefInterface* getCommonSocionextForteartAefInterface();

    static std::atomic<VyrCommonPQCtrlInterface*> mCommonPQCtrlInterface;
    static std::atomic<VyrCommonDevCtrlInterface*> mCommonDevCtrlInterface;
    static std::atomic<VyrCommonI2CInterface*> mCommonI2CInterface;
    static std::atomic<VyrCommonGPIOInterface*> mCommonGPIOInterface;
    static std::atomic<VyrCommonLsadcInterface*> mCommonLsadcInterface;
    static std::atomic<VyrCommonPmocInterface*> mCommonPmocInterface;
    static std::atomic<VyrCommonFlashInterface*> mCommonFlashInterface;
    static std::atomic<VyrCommonVideoCtrlInterface*> mCommonVideoCtrlInterface;
    static std::atomic<VyrCommonEMICtrlInterface*> mCommonEMICtrlInterface;
    static std::atomic<VyrCommonAmplifierInterface*> mCommonAmplifierInterface;
    static std::atomic<VyrCommonAudioCtrlInterface*> mCommonAudioCtrlInterface;
    static std::atomic<VyrCommonSRSAefInterface*> mCommonSRSAefInterface;
    static std::atomic<VyrCommonPlatformAefInterface*> mCommonPlatformAefInterface;
    static std::atomic<VyrCommonPEQAefInterface*> mCommonPEQAefInterface;
    static std::atomic<VyrCommonGEQAefInterface*> mCommonGEQAefInterface;
    static std::atomic<VyrCommonDolbyDapAefInterface*> mCommonDolbyDapAefInterface;
    static std::atomic<VyrCommonDRCAefInterface*> mCommonDRCAefInterface;
    static std::atomic<VyrCommonCecCtrlInterface*> mCommonCecCtrlInterface;
    static std::atomic<VyrCommonPanelCtrlInterface*> mCommonPanelCtrlInterface;
    static std::atomic<VyrCommonRFCtrlInterface*> mCommonRFCtrlInterface;
    static std::atomic<VyrCommonUartInterface*> mCommonUartInterface;
    static std::atomic<VyrCommonUsbSerialInterface*> mCommonUsbSerialInterface;
    static std::atomic<VyrCommonVinputInterface*> mCommonVinputInterface;
    static std::atomic<VyrCommonUniversalSerialInterface*> mCommonUniversalSerialInterface;
    static std::atomic<VyrCommonSocionextForteartAefInterface*> mCommonSocionextForteartAefInterface;

protected:
    VyrInternalHal();
    virtual ~VyrInternalHal();
};

#endif  // VYRINTERNALHAL_H
