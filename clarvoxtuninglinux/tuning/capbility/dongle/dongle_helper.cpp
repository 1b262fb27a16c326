// The dongle's status record: connection and the version texts.
#include <cstdio>

#include "DongleEngine.h"

namespace {

DongleHelper gHelper;

int checkConnected(QvUsbDevInfo* device) {
    return getDongleCommEngine()->isConnectedTo(device) ? 1 : 0;
}

int getMicPower(QvUsbDevInfo* device, int index) {
    (void)index;
    return checkConnected(device);
}

// The hardware version as a number: output byte 1 * 256 + output byte 0.
int hardwareVersion(QvUsbDevInfo* device, unsigned int* value) {
    unsigned char out[2] = {0, 0};
    if (!checkConnected(device) ||
        getDongleCommEngine()->executeMCUCommand(MCU_HID_VERSION, out, nullptr) != 0) {
        return -1;
    }
    *value = static_cast<unsigned int>(out[1]) * 256u + out[0];
    return 0;
}

int firmwareVersion(QvUsbDevInfo* device, char* out) {
    unsigned char extra[4] = {1, 0, 0, 0};
    unsigned char ver[2] = {0, 0};
    if (out == nullptr || !checkConnected(device) ||
        getDongleCommEngine()->executeMCUCommand(MCU_FW_VERSION, ver, extra) != 0) {
        return -1;
    }
    snprintf(out, QV_DONGLE_VERSION_SIZE, "%d.%d", ver[0], ver[1]);
    return 0;
}

int hardwareText(QvUsbDevInfo* device, char* out, const char* format) {
    unsigned int value = 0;
    if (out == nullptr || hardwareVersion(device, &value) != 0) {
        return -1;
    }
    snprintf(out, QV_DONGLE_VERSION_SIZE, format, value);
    return 0;
}

int getDongleHWVersion(QvUsbDevInfo* device, char* out) {
    return hardwareText(device, out, "%04x");
}

int getMicHWVersion(QvUsbDevInfo* device, char* out) {
    return hardwareText(device, out, "0000%x");
}

int getDongleFWVersion(QvUsbDevInfo* device, char* out) {
    return firmwareVersion(device, out);
}

int getMicFWVersion(QvUsbDevInfo* device, char* out) {
    return firmwareVersion(device, out);
}

}  // namespace

DongleHelper* getDongleHelper() {
    static bool filled = [] {
        gHelper.getMicPower = getMicPower;
        gHelper.checkConnected = checkConnected;
        gHelper.getMicHWVersion = getMicHWVersion;
        gHelper.getMicFWVersion = getMicFWVersion;
        gHelper.getDongleHWVersion = getDongleHWVersion;
        gHelper.getDongleFWVersion = getDongleFWVersion;
        gHelper.mFactoryInited = 1;
        return true;
    }();
    (void)filled;
    return &gHelper;
}
