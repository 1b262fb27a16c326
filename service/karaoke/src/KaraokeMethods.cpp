// The method table of "zemios.karaoke". A param of the wrong type makes the
// jsoncpp accessor throw; the transport answers that call with an error, so
// every lock here is a scope guard.
#include <list>

#include "ClarvoxTuningEngine.h"
#include "KaraokeLog.h"
#include "KaraokeService.h"

namespace quorin {
namespace service {

namespace {

using ferrant::service::ClarvoxTuningEngine;

ClarvoxTuningEngine& engine() {
    return ClarvoxTuningEngine::getInstance();
}

bool scanMicrophones(std::list<MicDeviceInfo>* found) {
    return UsbMicMonitor::getDeviceList(found);
}

}  // namespace

bool KaraokeService::enable(const Json::Value&, Json::Value&) {
    std::lock_guard<std::mutex> lock(mLock);
    if (mEnabled) {
        return true;
    }
    std::list<MicDeviceInfo> found;
    if (!scanMicrophones(&found) || found.empty()) {
        karaokeLog(kKaraokeLogLevel, karaokeEntry(__func__).m("no usb microphone"));
        return false;
    }
    mEngineMic = isFerrantMic(found.front());
    if (mEngineMic) {
        ferrantInitLocked();
        mEnabled = true;
    }
    return true;
}

bool KaraokeService::disable(const Json::Value&, Json::Value&) {
    std::lock_guard<std::mutex> lock(mLock);
    if (mEnabled) {
        if (mEngineMic) {
            engine().enableMicphone(false);
        }
        mEnabled = false;
    }
    mEngineMic = false;
    return true;
}

bool KaraokeService::isEnable(const Json::Value&, Json::Value& result) {
    std::lock_guard<std::mutex> lock(mLock);
    result = mEnabled;
    return true;
}

bool KaraokeService::suspend(const Json::Value&, Json::Value&) {
    if (enabledWithEngineMic()) {
        karaokeLog(kKaraokeLogLevel, karaokeEntry(__func__).m("ClarvoxTuningEngine enterStr"));
        engine().enterStr();
    }
    return true;
}

bool KaraokeService::resume(const Json::Value&, Json::Value&) {
    if (enabledWithEngineMic()) {
        karaokeLog(kKaraokeLogLevel, karaokeEntry(__func__).m("ClarvoxTuningEngine exitStr"));
        engine().exitStr();
    }
    return true;
}

// Setters answer false when the engine refused the value; a call skipped for
// lack of the engine's microphone still answers true.
bool KaraokeService::setMicSoundEnable(const Json::Value& param, Json::Value&) {
    const bool on = param.asBool();
    std::lock_guard<std::mutex> lock(mLock);
    int ret = 0;
    if (mEngineMic) {
        ret = engine().enableMicphone(on);
    }
    mMicSoundEnabled = on;
    return ret == 0;
}

bool KaraokeService::getMicSoundEnable(const Json::Value&, Json::Value& result) {
    std::lock_guard<std::mutex> lock(mLock);
    result = mMicSoundEnabled;
    return true;
}

bool KaraokeService::getMicVolume(const Json::Value&, Json::Value& result) {
    result = engineMic() ? engine().getMicVolumePercentage() : -1;
    return true;
}

bool KaraokeService::setMicVolume(const Json::Value& param, Json::Value&) {
    const int volume = param.asInt();
    return !engineMic() || engine().setMicVolumePercentage(volume) == 0;
}

bool KaraokeService::getReverb(const Json::Value&, Json::Value& result) {
    result = engineMic() ? engine().getReverbIntensity() : -1;
    return true;
}

bool KaraokeService::setReverb(const Json::Value& param, Json::Value&) {
    const int intensity = param.asInt();
    return !engineMic() || engine().setReverbIntensity(intensity) == 0;
}

bool KaraokeService::getSoundEffect(const Json::Value&, Json::Value& result) {
    result = engineMic() ? engine().queryKaraokeSoundEffect() : -1;
    return true;
}

bool KaraokeService::setSoundEffect(const Json::Value& param, Json::Value&) {
    const int effect = param.asInt();
    return !engineMic() || engine().selectKaraokeSoundEffect(effect) == 0;
}

bool KaraokeService::getMicPlugState(const Json::Value&, Json::Value& result) {
    std::list<MicDeviceInfo> found;
    result = scanMicrophones(&found);
    return true;
}

}  // namespace service
}  // namespace quorin
