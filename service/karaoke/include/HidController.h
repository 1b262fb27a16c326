#pragma once
// The receiver of the second karaoke microphone family (USB HID, 31b2:0203):
// volume, reverb and effect commands as 8-byte interrupt reports, and the key
// events it reports printed by a reader thread. The karaoke service declares
// one but never creates it.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

struct libusb_device_handle;

namespace quorin {
namespace service {

enum MICType {
    MIC_A = 0,
    MIC_B = 1,
    MIC_ALL = 2,  // any other value: both microphones
};

// Key events of the receiver.
enum MICEvt {
    MIC_A_VOL_UP,
    MIC_A_VOL_DOWN,
    MIC_A_VOL_SET,
    MIC_B_VOL_UP,
    MIC_B_VOL_DOWN,
    MIC_ALL_VOL_UP,
    MIC_ALL_VOL_DOWN,
    MIC_ALL_VOL_SET,
    REVERB_UP,
    REVERB_DOWN,
    REVERB_SET,
    EFFECT_UP,
    EFFECT_DOWN,
    EFFECT_SET,
    MUSIC_VOL_UP,
    MUSIC_VOL_DOWN,
    MENU_SET,
    KARAOKE_HOTKEY,
    VOICE_INPUT_START,
    VOICE_INPUT_STOP,
};

class HidEventListener {
public:
    virtual void onHidEvent(MICEvt evt, void* data) = 0;
};

class HidController {
public:
    static constexpr int kReportSize = 8;

    // A controller of the plugged receiver, or empty when there is none.
    static std::unique_ptr<HidController> create();
    // Stops the reader (its reads end within their time-out) and closes the device.
    ~HidController();
    HidController(const HidController&) = delete;
    HidController& operator=(const HidController&) = delete;

    // Stored only; the controller never calls it. 0.
    int addEventListener(HidEventListener* listener);

    // Report transfers: the libusb result (0 on success).
    int hid_report_out(unsigned char* data, int length);
    int hid_report_in(unsigned char* data, int length);

    int volume_up(MICType type);
    int volume_down(MICType type);
    int set_volume(MICType type, unsigned char volume);  // 0..8, else -1 and nothing sent
    int reverb_up();
    int reverb_down();
    int set_reverb(unsigned char value);
    int effect_up();
    int effect_down();
    int set_effect(unsigned char value);

    // Prints the event a received report names; 0, or -1 for a report it does not know.
    static int handle_hid_event(const unsigned char* report);

private:
    HidController() = default;
    bool initialize();
    void hidHandleThread();
    int sendCommand(unsigned char group, unsigned char sub, unsigned char value);

    std::mutex mMutex;
    std::condition_variable mStopCond;
    std::atomic<bool> mStop{false};
    std::thread mThread;
    libusb_device_handle* mHandle = nullptr;
    bool mLibusbReady = false;
    bool mClaimed = false;
    HidEventListener* mListener = nullptr;
};

}  // namespace service
}  // namespace quorin
