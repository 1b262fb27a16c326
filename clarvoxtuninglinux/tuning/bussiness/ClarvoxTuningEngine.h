#pragma once
// The karaoke microphone engine as a host program drives it: one object per
// process that forwards each request to the active customer profile, keeps
// the microphone volume and the chosen effect in the engine's store, follows
// the platform's USB-disk, TV-volume and sound-output events, and runs the
// engine's event thread, the only thread that calls the host's callbacks (one
// at a time, in the order the events were raised).
#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

namespace ferrant {
namespace service {

typedef void (*MicPowerChangedCallback)(int power);
typedef void (*MicVolumeChangedCallback)(int volume);
typedef void (*KaraokeEffectChangedCallback)(int effect);
typedef void (*DongleConnectionEventCallback)(int state);

// Link of the engine's circular event list (the head is a sentinel).
struct TuningListHead {
    TuningListHead* next;
    TuningListHead* prev;
};

// One queued event: malloc'd by its producer, owned by the queue once added,
// freed by the event thread after it was handled.
struct TuningEventTag {
    TuningListHead list;
    int type;  // 0 power, 1 mic volume, 2 effect, 3 dongle, 4 USB disk, 6 mute, 7 volume, 8 sound output
    void* callback;  // never read
    union {
        int intValue;
    } param;
};

class ClarvoxTuningEngine {
public:
    static ClarvoxTuningEngine& getInstance();

    // Starts the "quorin" profile with the stored volume and effect, follows
    // the platform and starts the event thread; 0, or the tuning service's
    // failure (then nothing is started and the call may be repeated).
    int initialize();
    int deinitialize();  // 0
    // type 0 power, 1 volume, 2 effect, 3 dongle connection; `cb` a void(int)
    // function or null. Other types change nothing. 0.
    int setEventCallback(int type, void* cb);
    // `type` "mic" or "dongle", `which` "firmware" or "hardware"; "" on failure.
    std::string getVersionInfo(std::string type, std::string which);
    int selectKaraokeSoundEffect(int index);  // one of the profile's effects, else -1
    int queryKaraokeSoundEffect();
    int setReverbIntensity(int intensity);  // 50: as configured
    int getReverbIntensity();               // in force: 50 after an effect change; -1 without a profile
    int enableMicphone(bool enable);
    // Accepted when 0 <= min < max and min <= current <= max; else -1.
    int setSystemVolumeInfo(int min, int max, int current);
    int setMicVolumePercentage(int percent);  // 0..100, else -1
    int getMicVolumePercentage();             // 0 without a profile
    int getNumberofConnectedFerrantMics();
    int getMicPower();  // 1 on, 0 off or without a profile
    // Suspend and resume hooks: only the USB and HID side stops; 0.
    int enterStr();
    int exitStr();

    int addAsyncEvent(TuningEventTag* event);
    TuningEventTag* getAsyncEvent();  // the oldest, or null
    int isEngineKeepRuning();
    int setupEventListeners();
    int cancelEventListeners();
    int startEventEngine();
    int stopEventEngine();
    int cleanEventEngine();

private:
    ClarvoxTuningEngine();
    ClarvoxTuningEngine(const ClarvoxTuningEngine&) = delete;
    ClarvoxTuningEngine& operator=(const ClarvoxTuningEngine&) = delete;

    static void* eventThread(void* self);
    TuningEventTag* waitAsyncEvent();
    void handleEvent(TuningEventTag* event);

    std::atomic<MicPowerChangedCallback> mMicPowerChangedCb;
    std::atomic<MicVolumeChangedCallback> mMicVolumeChangedCb;
    std::atomic<KaraokeEffectChangedCallback> mEffectChangedCb;
    std::atomic<DongleConnectionEventCallback> mDongleConnectionCb;
    std::atomic<int> mThreadkeepRunning;
    TuningListHead mEventsQueue;
    std::mutex mMutex;  // guards mEventsQueue
    std::condition_variable mEventsCond;
    pthread_t mThreadId;  // (pthread_t)-1 when no thread runs
};

// The engine's notifications, queued as events of type 0 to 3.
void onMicPowerChangedCallback(int power);
void onMicVolumeChangedCallback(int volume);
void onKaraokeEffectChangedCallback(int effect);
void onDongleConnectionChangedCallback(int state);

}  // namespace service
}  // namespace ferrant
