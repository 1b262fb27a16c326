#pragma once
// Typed client of the karaoke service "zemios.karaoke": one synchronous call
// per service method. One client per process; every operation holds its lock
// for the whole call. False means the call did not go through (for enable():
// also that no USB microphone was found, for the setters: that the engine
// refused the value); out arguments then stay as they were.
#include <memory>
#include <mutex>

#include <json/json.h>

#include "CommonIPCEvtListener.h"

namespace quorin {
namespace service {

typedef int SoundEffect;

class KaraokeClient {
public:
    using Callback = void (*)(int, const Json::Value&);

    static KaraokeClient& getInstance();

    // Links to the service; `callback` (when given) gets the plug events
    // (id 1 plugged, 0 unplugged; data the device). True when linked already,
    // without registering `callback` again.
    bool init(Callback callback, std::shared_ptr<pemora::ipc::CommonIPCEvtListener> listener);

    bool isLinked();
    bool enable();
    bool disable();
    bool isEnable();
    bool suspend();
    bool resume();
    bool getMicSoundEnable();
    bool setMicSoundEnable(bool enable);
    bool getReverb(int& value);
    bool setReverb(int value);
    bool getMicVolume(int& volume);
    bool setMicVolume(int volume);
    bool getSoundEffect(SoundEffect& effect);
    bool setSoundEffect(SoundEffect effect);
    bool getMicPlugState();

private:
    KaraokeClient() = default;
    // One call, with the lock held by the caller; false without a link.
    bool call(const char* method, const Json::Value* param, Json::Value* reply);
    bool callPlain(const char* method, const Json::Value* param);
    bool callBool(const char* method);
    bool callInt(const char* method, int& out);

    std::mutex mMutex;
};

}  // namespace service
}  // namespace quorin
