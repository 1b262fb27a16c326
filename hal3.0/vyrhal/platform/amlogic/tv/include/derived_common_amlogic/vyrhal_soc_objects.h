#ifndef VYRHAL_SOC_OBJECTS_H
#define VYRHAL_SOC_OBJECTS_H
// Where the factory takes each area's SoC object. The layer carries a weak
// default for each that hands out the area's default object; an area's SoC
// controller, linked into the same library, includes this header and defines
// the function to return its own singleton, for example
//     VyrCommonFlashInterface* vyrhalSocFlash() { return VyrHalFlash::instance(); }
// The hooks stay private to the library.
#include "VyrCommonPQCtrlInterface.h"
#include "VyrCommonDevCtrlInterface.h"
#include "VyrCommonI2CInterface.h"
#include "VyrCommonGPIOInterface.h"
#include "VyrCommonLsadcInterface.h"
#include "VyrCommonPmocInterface.h"
#include "VyrCommonFlashInterface.h"
#include "VyrCommonVideoCtrlInterface.h"
#include "VyrCommonEMICtrlInterface.h"
#include "VyrCommonAmplifierInterface.h"
#include "VyrCommonAudioCtrlInterface.h"
#include "VyrCommonSRSAefInterface.h"
#include "VyrCommonPlatformAefInterface.h"
#include "VyrCommonPEQAefInterface.h"
#include "VyrCommonGEQAefInterface.h"
#include "VyrCommonDolbyDapAefInterface.h"
#include "VyrCommonDRCAefInterface.h"
#include "VyrCommonCecCtrlInterface.h"
#include "VyrCommonPanelCtrlInterface.h"
#include "VyrCommonRFCtrlInterface.h"
#include "VyrCommonUartInterface.h"
#include "VyrCommonUsbSerialInterface.h"
#include "VyrCommonVinputInterface.h"
#include "VyrCommonUniversalSerialInterface.h"
#include "VyrCommonSocionextForteartAefInterface.h"
#include "VyrCommonCameraInterface.h"

#define VYRHAL_SOC_HOOK __attribute__((visibility("hidden")))

VYRHAL_SOC_HOOK VyrCommonPQCtrlInterface* vyrhalSocPQCtrl();
VYRHAL_SOC_HOOK VyrCommonDevCtrlInterface* vyrhalSocDevCtrl();
VYRHAL_SOC_HOOK VyrCommonI2CInterface* vyrhalSocI2C();
VYRHAL_SOC_HOOK VyrCommonGPIOInterface* vyrhalSocGPIO();
VYRHAL_SOC_HOOK VyrCommonLsadcInterface* vyrhalSocLsadc();
VYRHAL_SOC_HOOK VyrCommonPmocInterface* vyrhalSocPmoc();
VYRHAL_SOC_HOOK VyrCommonFlashInterface* vyrhalSocFlash();
VYRHAL_SOC_HOOK VyrCommonVideoCtrlInterface* vyrhalSocVideoCtrl();
VYRHAL_SOC_HOOK VyrCommonEMICtrlInterface* vyrhalSocEMICtrl();
VYRHAL_SOC_HOOK VyrCommonAmplifierInterface* vyrhalSocAmplifier();
VYRHAL_SOC_HOOK VyrCommonAudioCtrlInterface* vyrhalSocAudioCtrl();
VYRHAL_SOC_HOOK VyrCommonSRSAefInterface* vyrhalSocSRSAef();
VYRHAL_SOC_HOOK VyrCommonPlatformAefInterface* vyrhalSocPlatformAef();
VYRHAL_SOC_HOOK VyrCommonPEQAefInterface* vyrhalSocPEQAef();
VYRHAL_SOC_HOOK VyrCommonGEQAefInterface* vyrhalSocGEQAef();
VYRHAL_SOC_HOOK VyrCommonDolbyDapAefInterface* vyrhalSocDolbyDapAef();
VYRHAL_SOC_HOOK VyrCommonDRCAefInterface* vyrhalSocDRCAef();
VYRHAL_SOC_HOOK VyrCommonCecCtrlInterface* vyrhalSocCecCtrl();
VYRHAL_SOC_HOOK VyrCommonPanelCtrlInterface* vyrhalSocPanelCtrl();
VYRHAL_SOC_HOOK VyrCommonRFCtrlInterface* vyrhalSocRFCtrl();
VYRHAL_SOC_HOOK VyrCommonUartInterface* vyrhalSocUart();
VYRHAL_SOC_HOOK VyrCommonUsbSerialInterface* vyrhalSocUsbSerial();
VYRHAL_SOC_HOOK VyrCommonVinputInterface* vyrhalSocVinput();
VYRHAL_SOC_HOOK VyrCommonUniversalSerialInterface* vyrhalSocUniversalSerial();
VYRHAL_SOC_HOOK VyrCommonSocionextForteartAefInterface* vyrhalSocSocionextForteartAef();
VYRHAL_SOC_HOOK VyrCommonCameraInterface* vyrhalSocCamera();

#endif  // VYRHAL_SOC_OBJECTS_H
