#pragma once
// Voice-remote audio input: finds the hidraw node of a supported Bluetooth
// voice remote, reads its HID reports on a thread of its own, decodes the
// IMA ADPCM audio to 16-bit PCM and hands each block to the callback the
// speech recognizer installs. The platform's Bluetooth events start and
// stop it.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <json/json.h>

#include "vyrhost/unique_fd.h"

namespace quorin {
namespace service {

struct ble_audio_device {
    std::thread thread;            // runs hidraw_func
    std::mutex mutex;              // held while the thread looks for the node
    std::condition_variable cond;  // signalled by audioStop
    std::atomic<int> state{0};     // 1 run, 0 stop
    vyrhost::UniqueFd hid_fd;      // the open hidraw node (under mutex)
    int frameSize = 0;
    int decode_type = 0;  // 3 IMA ADPCM; 1, 2, 4, 5 not provided
    int audioKey = 0;     // the next audio report restarts the decoder
    uint8_t payload[40] = {};
    int payloadLen = 0;
    int valprev = 0;
    int index = 0;
    int16_t prevSample = 0;
    int vendorType = 0;  // 1 or 2 from the supported-remote table
};

class bleAudioService {
public:
    enum BleBtEvt { BLE_BT_CONNECT = 0, BLE_BT_DISCONNECT = 1 };

    static bleAudioService& Instance();
    ~bleAudioService();

    // False when the platform cannot report the Bluetooth state.
    bool init();
    static void onBtEventCallback(int evt, Json::Value& data);
    bool audioStart();
    bool audioStop();
    int get_hidraw_fd(ble_audio_device* dev);
    static void* hidraw_func(void* arg);

    // The receiver of decoded PCM; set, cleared and called under one lock.
    void setPcmCallback(std::function<void(char* data, int length)> callback);

    std::atomic<bool> remoteConnected{false};
    std::atomic<bool> audioStarted{false};
    std::function<void(char* data, int length)> pcmCallback;
    std::unique_ptr<ble_audio_device> device;

private:
    bleAudioService() = default;
    // False when the capture thread is to end.
    bool handleReport(ble_audio_device* dev, const uint8_t* report, int n);
    void deliverPcm(char* data, int length);

    std::mutex m_callbackMutex;
    std::mutex m_startMutex;  // audioStart and audioStop one at a time
};

// IMA ADPCM of one payload into `out` (room for 4 samples per byte with
// vendor type 1, 2 otherwise); returns the samples written.
int bleAdpcmDecode(ble_audio_device* dev, const uint8_t* payload, int len, int16_t* out);

}  // namespace service
}  // namespace quorin
