#include "HidController.h"

#include <chrono>
#include <cstdio>

#include "QuorinLogger.h"
#include "usb_api.h"

namespace quorin {
namespace service {

namespace {

constexpr uint16_t kVendorId = 0x31b2;
constexpr uint16_t kProductId = 0x0203;
constexpr int kInterface = 4;
constexpr unsigned char kEndpointOut = 0x03;
constexpr unsigned char kEndpointIn = 0x83;
constexpr unsigned int kWriteTimeoutMs = 1000;
// Reads end this often so that the reader sees its stop flag.
constexpr unsigned int kReadTimeoutMs = 500;
constexpr auto kReadPause = std::chrono::milliseconds(500);
constexpr unsigned char kHeader = 0xA5;

enum Group : unsigned char {
    GROUP_MIC_VOLUME = 2,
    GROUP_REVERB = 3,
    GROUP_EFFECT = 4,
    GROUP_MUSIC_VOLUME = 5,
    GROUP_MENU = 6,
    GROUP_HOTKEY = 7,
    GROUP_VOICE_INPUT = 8,
};

constexpr unsigned char kUp = 1;
constexpr unsigned char kDown = 2;
constexpr unsigned char kMaxVolume = 8;

// Sub-code of a microphone's step (set = step + 1).
unsigned char micStepCode(MICType type) {
    switch (type) {
        case MIC_A:
            return 0;
        case MIC_B:
            return 2;
        default:
            return 4;
    }
}

libusb_device_handle* openByIds(const UsbApi* api, uint16_t vid, uint16_t pid) {
    libusb_device** list = nullptr;
    ssize_t count = api->get_device_list(nullptr, &list);
    if (count < 0) {
        return nullptr;
    }
    libusb_device_handle* handle = nullptr;
    for (ssize_t i = 0; i < count && handle == nullptr; ++i) {
        libusb_device_descriptor desc{};
        if (api->get_device_descriptor(list[i], &desc) == 0 && desc.idVendor == vid &&
            desc.idProduct == pid) {
            if (api->open(list[i], &handle) != 0) {
                handle = nullptr;
            }
        }
    }
    api->free_device_list(list, 1);
    return handle;
}

// Name of the event of an up/down value, or null.
const char* stepName(unsigned char value, const char* up, const char* down) {
    if (value == kUp) {
        return up;
    }
    if (value == kDown) {
        return down;
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<HidController> HidController::create() {
    std::unique_ptr<HidController> controller(new HidController());
    if (!controller->initialize()) {
        namespace lg = quorin::utils::logger;
        lg::getConsoleLogger().log(
            lg::kLevelCritical,
            lg::LogEntry("HidController", "HidController::create").m("failed to initialize HidController"));
        return nullptr;
    }
    return controller;
}

bool HidController::initialize() {
    const UsbApi* api = getUsbApi();
    if (api->init(nullptr) != 0) {
        printf("failed to init libusb\n");
        fflush(stdout);
        return false;
    }
    mLibusbReady = true;
    mHandle = openByIds(api, kVendorId, kProductId);
    if (mHandle == nullptr) {
        printf("failed to open device\n");
        fflush(stdout);
        return false;
    }
    mThread = std::thread(&HidController::hidHandleThread, this);
    return true;
}

HidController::~HidController() {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStop = true;
    }
    mStopCond.notify_all();
    if (mThread.joinable()) {
        mThread.join();
    }
    const UsbApi* api = getUsbApi();
    if (mHandle != nullptr) {
        if (mClaimed) {
            api->release_interface(mHandle, kInterface);
        }
        api->close(mHandle);
    }
    if (mLibusbReady) {
        api->exit(nullptr);
    }
}

int HidController::addEventListener(HidEventListener* listener) {
    std::lock_guard<std::mutex> lock(mMutex);
    mListener = listener;
    return 0;
}

int HidController::hid_report_out(unsigned char* data, int length) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mHandle == nullptr) {
        printf("write error, ret: %d\n", LIBUSB_ERROR_NO_DEVICE);
        fflush(stdout);
        return LIBUSB_ERROR_NO_DEVICE;
    }
    int transferred = 0;
    int ret =
        getUsbApi()->interrupt_transfer(mHandle, kEndpointOut, data, length, &transferred, kWriteTimeoutMs);
    if (ret != 0) {
        printf("write error, ret: %d\n", ret);
        fflush(stdout);
    }
    return ret;
}

int HidController::hid_report_in(unsigned char* data, int length) {
    int transferred = 0;
    int ret =
        getUsbApi()->interrupt_transfer(mHandle, kEndpointIn, data, length, &transferred, kReadTimeoutMs);
    if (ret == LIBUSB_ERROR_TIMEOUT && transferred == 0) {
        return ret;  // nothing came; the reader only looks at its stop flag
    }
    if (ret != 0) {
        printf("read error, ret: %d\n", ret);
    }
    for (int i = 0; i < transferred && i < length; ++i) {
        printf("%02x ", data[i]);
    }
    printf("\n");
    fflush(stdout);
    return ret;
}

int HidController::sendCommand(unsigned char group, unsigned char sub, unsigned char value) {
    unsigned char report[kReportSize] = {kHeader, 0, 0, group, 1, sub, value, 0};
    return hid_report_out(report, kReportSize);
}

int HidController::volume_up(MICType type) {
    return sendCommand(GROUP_MIC_VOLUME, micStepCode(type), kUp);
}

int HidController::volume_down(MICType type) {
    return sendCommand(GROUP_MIC_VOLUME, micStepCode(type), kDown);
}

int HidController::set_volume(MICType type, unsigned char volume) {
    if (volume > kMaxVolume) {
        return -1;
    }
    return sendCommand(GROUP_MIC_VOLUME, static_cast<unsigned char>(micStepCode(type) + 1), volume);
}

int HidController::reverb_up() {
    return sendCommand(GROUP_REVERB, 0, kUp);
}

int HidController::reverb_down() {
    return sendCommand(GROUP_REVERB, 0, kDown);
}

int HidController::set_reverb(unsigned char value) {
    return sendCommand(GROUP_REVERB, 1, value);
}

int HidController::effect_up() {
    return sendCommand(GROUP_EFFECT, 0, kUp);
}

int HidController::effect_down() {
    return sendCommand(GROUP_EFFECT, 0, kDown);
}

int HidController::set_effect(unsigned char value) {
    return sendCommand(GROUP_EFFECT, 1, value);
}

int HidController::handle_hid_event(const unsigned char* report) {
    if (report == nullptr || report[0] != kHeader) {
        return -1;
    }
    const unsigned char group = report[3];
    const unsigned char sub = report[5];
    const unsigned char value = report[6];
    const char* name = nullptr;
    switch (group) {
        case GROUP_MIC_VOLUME:
            switch (sub) {
                case 0:
                    name = stepName(value, "MIC_A_VOL_UP", "MIC_A_VOL_DOWN");
                    break;
                case 1:
                    name = "MIC_A_VOL_SET";
                    break;
                case 2:
                    name = stepName(value, "MIC_B_VOL_UP", "MIC_B_VOL_DOWN");
                    break;
                case 3:
                    return 0;  // microphone B's volume set: taken without a line
                case 4:
                    name = stepName(value, "MIC_ALL_VOL_UP", "MIC_ALL_VOL_DOWN");
                    break;
                case 5:
                    name = "MIC_ALL_VOL_SET";
                    break;
                default:
                    break;
            }
            break;
        case GROUP_REVERB:
            if (sub == 0) {
                name = stepName(value, "REVERB_UP", "REVERB_DOWN");
            } else if (sub == 1) {
                name = "REVERB_SET";
            }
            break;
        case GROUP_EFFECT:
            if (sub == 0) {
                name = stepName(value, "EFFECT_UP", "EFFECT_DOWN");
            } else if (sub == 1) {
                name = "EFFECT_SET";
            }
            break;
        case GROUP_MUSIC_VOLUME:
            name = stepName(value, "MUSIC_VOL_UP", "MUSIC_VOL_DOWN");
            break;
        case GROUP_MENU:
            name = "MENU_SET";
            break;
        case GROUP_HOTKEY:
            name = value == 1 ? "KARAOKE_HOTKEY" : nullptr;
            break;
        case GROUP_VOICE_INPUT:
            name = value == 1 ? "VOICE_INPUT_START" : value == 0 ? "VOICE_INPUT_STOP" : nullptr;
            break;
        default:
            printf("invalid evt: %d\n", group);
            fflush(stdout);
            return -1;
    }
    if (name == nullptr) {
        return -1;
    }
    printf("%s\n", name);
    fflush(stdout);
    return 0;
}

void HidController::hidHandleThread() {
    const UsbApi* api = getUsbApi();
    if (api->kernel_driver_active(mHandle, kInterface) == 1) {
        printf("detaching kernel driver from interface %d\n", kInterface);
        fflush(stdout);
        api->detach_kernel_driver(mHandle, kInterface);
    }
    if (api->claim_interface(mHandle, kInterface) != 0) {
        printf("failed to claim interface\n");
        fflush(stdout);
        std::lock_guard<std::mutex> lock(mMutex);
        api->close(mHandle);
        mHandle = nullptr;
        return;
    }
    mClaimed = true;
    while (!mStop) {
        unsigned char report[kReportSize] = {};
        int ret = hid_report_in(report, kReportSize);
        if (ret == LIBUSB_ERROR_TIMEOUT) {
            continue;
        }
        if (ret != 0) {
            printf("ret: %d\n", ret);
            fflush(stdout);
        } else {
            handle_hid_event(report);
        }
        std::unique_lock<std::mutex> lock(mMutex);
        mStopCond.wait_for(lock, kReadPause, [this] { return mStop.load(); });
    }
}

}  // namespace service
}  // namespace quorin
