#pragma once
// The karaoke service "zemios.karaoke": 14 methods over the karaoke engine
// for the one microphone family the engine serves (USB vendor id "0c76"),
// and a plug event for every USB microphone plugged in or out.
#include <memory>
#include <mutex>

#include <json/json.h>

#include "HidController.h"
#include "UsbMicMonitor.h"

namespace quorin {
namespace service {

// Plug events raised to clients (type 0): the id is the PlugState.
enum KaraokeEvt {
    KARAOKE_EVT_MIC_UNPLUGGED = PLUG_STATE_REMOVED,
    KARAOKE_EVT_MIC_PLUGGED = PLUG_STATE_ADDED,
};

class KaraokeService : public MicEventListener, public HidEventListener {
public:
    // Registers the methods with the IPC server, which must be instantiated first.
    static KaraokeService& Instance();

    // Starts following the USB microphones, then brings up the engine; true.
    bool start();
    bool ferrantInit();
    void ferrantDeinit();
    bool isFerrantMic(MicDeviceInfo& info);
    void eventCallback(KaraokeEvt evt, Json::Value& data);

    void onPlugEvent(PlugState state, MicDeviceInfo& info) override;
    void onHidEvent(MICEvt evt, void* data) override;

    // Method handlers.
    bool enable(const Json::Value& param, Json::Value& result);
    bool disable(const Json::Value& param, Json::Value& result);
    bool isEnable(const Json::Value& param, Json::Value& result);
    bool suspend(const Json::Value& param, Json::Value& result);
    bool resume(const Json::Value& param, Json::Value& result);
    bool setMicSoundEnable(const Json::Value& param, Json::Value& result);
    bool getMicSoundEnable(const Json::Value& param, Json::Value& result);
    bool getMicVolume(const Json::Value& param, Json::Value& result);
    bool setMicVolume(const Json::Value& param, Json::Value& result);
    bool getReverb(const Json::Value& param, Json::Value& result);
    bool setReverb(const Json::Value& param, Json::Value& result);
    bool getSoundEffect(const Json::Value& param, Json::Value& result);
    bool setSoundEffect(const Json::Value& param, Json::Value& result);
    bool getMicPlugState(const Json::Value& param, Json::Value& result);

private:
    KaraokeService();
    KaraokeService(const KaraokeService&) = delete;
    KaraokeService& operator=(const KaraokeService&) = delete;

    bool ferrantInitLocked();  // mLock held
    bool engineMic();          // mEngineMic, read under mLock
    bool enabledWithEngineMic();

    std::mutex mLock;  // guards the four flags; taken after the monitor's lock
    bool mEnabled = false;
    bool mMicSoundEnabled = false;
    bool mEngineReady = false;
    bool mEngineMic = false;
    std::unique_ptr<UsbMicMonitor> mMonitor;
    std::unique_ptr<HidController> mHidController;  // never made by this program
};

// The engine's notifications; they only log.
void onMicPowerChangedCallback(int state);
void onMicVolumeChangedCallback(int volume);
void onKaraokeEffectChangedCallback(int effectType);
void onDongleConnectionEventCallback(int state);

// The program: sys.ini, the application manager, the platform client, the
// service. `serve`: block in the IPC loop; otherwise return once serving
// (tests). 0 also when the karaoke option is off or sys.ini is unreadable.
int KaraokeMain(bool serve);

}  // namespace service
}  // namespace quorin
