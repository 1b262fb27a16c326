// Starts the hardware layer the way a TV service does: initialise, read the
// version, take every controller from the factory, shut down. Prints one line
// per step; exits non-zero when a controller is missing.
#include <cstdio>
#include <cstring>

#include "VyrCommonHal.h"

namespace {

struct Getter {
    const char* name;
    const void* (*get)();
};

const Getter kGetters[] = {
    {"getCommonPQCtrlInterface",
     [] { return static_cast<const void*>(VyrCommonHal::getCommonPQCtrlInterface()); }},
    {"getCommonDevCtrlInterface",
     [] { return static_cast<const void*>(VyrCommonHal::getCommonDevCtrlInterface()); }},
    {"getCommonI2cInterface", [] { return static_cast<const void*>(VyrCommonHal::getCommonI2cInterface()); }},
    {"getCommonGPIOInterface",
     [] { return static_cast<const void*>(VyrCommonHal::getCommonGPIOInterface()); }},
    {"getCommonLsadcInterface",
     [] { return static_cast<const void*>(VyrCommonHal::getCommonLsadcInterface()); }},
    {"getCommonPmocInterface",
     [] { return static_cast<const void*>(VyrCommonHal::getCommonPmocInterface()); }},
    {"getCommonFlashInterface",
     [] { return static_cast<const void*>(VyrCommonHal::getCommonFlashInterface()); }},
    {"getCommonVideoCtrlInterface",
     [] { return static_cast<const void*>(VyrCommonHal::getCommonVideoCtrlInterface()); }},
    {"getCommonEMICtrlInterface",
     [] { return static_cast<const void*>(VyrCommonHal::getCommonEMICtrlInterface()); }},
    {"getCommonAmplifierInterface",
     [] { return static_cast<const void*>(VyrCommonHal::getCommonAmplifierInterface()); }},
    {"getCommonAudioCtrlInterface",
     [] { return static_cast<const void*>(VyrCommonHal::getCommonAudioCtrlInterface()); }},
    {"getCommonSRSAefInterface",
     [] { return static_cast<const void*>(VyrCommonHal::getCommonSRSAefInterface()); }},
    {"getCommonPlatformAefInterface",
     [] { return static_cast<const void*>(VyrCommonHal::getCommonPlatformAefInterface()); }},
    {"getCommonPEQAefInterface",
     [] { return static_cast<const void*>(VyrCommonHal::getCommonPEQAefInterface()); }},
    {"getCommonGEQAefInterface",
     [] { return static_cast<const void*>(VyrCommonHal::getCommonGEQAefInterface()); }},
    {"getCommonDolbyDapAefInterface",
     [] { return static_cast<const void*>(VyrCommonHal::getCommonDolbyDapAefInterface()); }},
    {"getCommonDRCAefInterface",
     [] { return static_cast<const void*>(VyrCommonHal::getCommonDRCAefInterface()); }},
    {"getCommonCecCtrlInterface",
     [] { return static_cast<const void*>(VyrCommonHal::getCommonCecCtrlInterface()); }},
    {"getCommonPanelCtrlInterface",
     [] { return static_cast<const void*>(VyrCommonHal::getCommonPanelCtrlInterface()); }},
    {"getCommonRFCtrlInterface",
     [] { return static_cast<const void*>(VyrCommonHal::getCommonRFCtrlInterface()); }},
    {"getCommonUartInterface",
     [] { return static_cast<const void*>(VyrCommonHal::getCommonUartInterface()); }},
    {"getCommonUsbSerialInterface",
     [] { return static_cast<const void*>(VyrCommonHal::getCommonUsbSerialInterface()); }},
    {"getCommonVinputInterface",
     [] { return static_cast<const void*>(VyrCommonHal::getCommonVinputInterface()); }},
    {"getCommonUniversalSerialInterface",
     [] { return static_cast<const void*>(VyrCommonHal::getCommonUniversalSerialInterface()); }},
    {"getCommonSocionextForteartAefInterface",
     [] { return static_cast<const void*>(VyrCommonHal::getCommonSocionextForteartAefInterface()); }},
    {"getCommonCameraInterface",
     [] { return static_cast<const void*>(VyrCommonHal::getCommonCameraInterface()); }},
};

int usage(const char* program) {
    fprintf(stderr, "usage: %s\n  starts libvyrhal, lists its controllers and shuts it down\n", program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        if (strcmp(argv[1], "-h") == 0 || strcmp(argv[1], "--help") == 0) {
            usage(argv[0]);
            return 0;
        }
        fprintf(stderr, "%s: unexpected argument '%s'\n", argv[0], argv[1]);
        return usage(argv[0]);
    }

    printf("init: %d\n", VyrCommonHal::VyrhalCommonInit());
    U32 major = 0;
    U32 minor = 0;
    S32 result = VyrCommonHal::VyrhalCommonGetVersion(&major, &minor);
    printf("version: %u.%u (result %d)\n", major, minor, result);

    int missing = 0;
    for (const Getter& getter : kGetters) {
        const void* object = getter.get();
        printf("%s: %s\n", getter.name, object != nullptr ? "ok" : "missing");
        if (object == nullptr) {
            ++missing;
        }
    }
    printf("deinit: %d\n", VyrCommonHal::VyrhalCommonDeInit());
    fflush(stdout);
    if (missing != 0) {
        fprintf(stderr, "%d controllers missing\n", missing);
        return 1;
    }
    return 0;
}
