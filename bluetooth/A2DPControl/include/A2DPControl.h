#pragma once
// A2DP control: which bluez-alsa role runs and switching it, A2DP connection
// notices from the A2DP control library, the remote player's keys in the sink
// role, and in the source role the software volume and mute of the TV sound
// that the capture thread sends to the Bluetooth device.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#define A2DP_API __attribute__((visibility("default")))

struct audio_hw_device;

namespace quorin {
namespace bluetooth {
namespace A2DP {

// The bluez-alsa role found running.
enum DeviceType {
    DEVICE_TYPE_NONE = 0,
    DEVICE_TYPE_SINK = 1,
    DEVICE_TYPE_SOURCE = 2,
    DEVICE_TYPE_SINK_SOURCE = 3,
};

enum A2DPEvent {
    A2DP_EVENT_DISCONNECTED = 0,
    A2DP_EVENT_CONNECTED = 1,
};

struct CaptureSettings {
    uint32_t bufferSize = 40960;  // bytes of the shared capture ring; 0 means 40960
    uint32_t periodSize = 10240;  // bytes expected per wake-up of the capture thread
    uint32_t reserved1 = 0;
    uint32_t reserved2 = 5;
    uint32_t reserved3 = 0;
};

class Control {
public:
    typedef void (*Listener)(A2DPEvent event, void* data);

    A2DP_API static Control& getInstance();

    A2DP_API bool getDeviceType(DeviceType& out);
    A2DP_API bool setDeviceType(DeviceType type);
    A2DP_API bool checkDeviceType();
    A2DP_API bool checkHci0Attribute();

    A2DP_API bool getConnectionType(std::string& out);
    A2DP_API bool connect(bool on, std::string address);
    A2DP_API bool setListener(Listener listener);

    A2DP_API bool streamInNext();
    A2DP_API bool streamInPre();
    A2DP_API bool streamInVolume(bool up);
    A2DP_API bool streamInPause();
    A2DP_API bool streamInPlay();
    A2DP_API bool streamInStop();

    A2DP_API bool streamOutMute(bool mute);
    A2DP_API bool streamOutGetMute(bool& out);
    A2DP_API bool streamOutVolume(int volume);
    A2DP_API bool streamOutGetVolume(int& out);

    A2DP_API bool startCapture();
    A2DP_API bool stopCapture();

    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

private:
    friend struct ControlSeam;

    Control();
    ~Control();

    static void onConnection(int event, const char* text);
    bool expectConnection(int32_t expected);
    bool loadAudioDevice();
    void captureTask();
    void applyRequest();
    void drain(std::unique_lock<std::mutex>& lock);
    void sendBlock(uint8_t* data, size_t bytes);

    std::thread m_captureThread;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_quit = false;
    // Single words read and written whole without the lock.
    std::atomic<int32_t> m_connectionType{0};
    std::atomic<bool> m_mute{false};
    std::atomic<int32_t> m_volume{30};
    std::atomic<Listener> m_listener{nullptr};

    // Capture path, under m_lock.
    int32_t m_curState = 0;  // 0 never started, 1 capturing, 2 stopped
    int32_t m_reqState = 0;  // last request: 1 start, 2 stop (0 none yet)
    CaptureSettings m_settings;
    bool m_started = false;
    CaptureSettings m_activeSettings;
    audio_hw_device* m_audioDev = nullptr;
    uint8_t* m_capBuf = nullptr;
    uint64_t m_readPos = 0;
    uint64_t m_lastWritePos = 0;
    uint32_t m_ringSize = 0;
};

}  // namespace A2DP
}  // namespace bluetooth
}  // namespace quorin
