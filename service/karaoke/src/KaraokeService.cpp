#include "KaraokeService.h"

#include <list>

#include "ClarvoxTuningEngine.h"
#include "CommonIPCServer.h"
#include "KaraokeLog.h"
#include "vyrhost/sleep_seam.h"

namespace quorin {
namespace service {

namespace {

using ferrant::service::ClarvoxTuningEngine;

constexpr int kPlugEventType = 0;
constexpr uint32_t kEngineStartDelayMs = 500;
const char kEngineVendor[] = "0c76";

}  // namespace

void onMicPowerChangedCallback(int state) {
    karaokeLog(kKaraokeLogLevel, karaokeEntry(__func__).d("state", state));
}

void onMicVolumeChangedCallback(int volume) {
    karaokeLog(kKaraokeLogLevel, karaokeEntry(__func__).d("volume", volume));
}

void onKaraokeEffectChangedCallback(int effectType) {
    karaokeLog(kKaraokeLogLevel, karaokeEntry(__func__).d("effectType", effectType));
}

void onDongleConnectionEventCallback(int state) {
    karaokeLog(kKaraokeLogLevel,
               karaokeEntry(__func__).d("state", state == 1 ? "connected" : "disconnected"));
}

KaraokeService& KaraokeService::Instance() {
    static KaraokeService instance;
    return instance;
}

KaraokeService::KaraokeService() {
    using Method = pemora::ipc::RpcMethod<KaraokeService>;
    auto& server = pemora::ipc::CommonIPCServer::getInstance();
    const std::pair<const char*, Method::Handler> methods[] = {
        {"enable", &KaraokeService::enable},
        {"disable", &KaraokeService::disable},
        {"isEnable", &KaraokeService::isEnable},
        {"suspend", &KaraokeService::suspend},
        {"resume", &KaraokeService::resume},
        {"setMicSoundEnable", &KaraokeService::setMicSoundEnable},
        {"getMicSoundEnable", &KaraokeService::getMicSoundEnable},
        {"getMicVolume", &KaraokeService::getMicVolume},
        {"setMicVolume", &KaraokeService::setMicVolume},
        {"getReverb", &KaraokeService::getReverb},
        {"setReverb", &KaraokeService::setReverb},
        {"getSoundEffect", &KaraokeService::getSoundEffect},
        {"setSoundEffect", &KaraokeService::setSoundEffect},
        {"getMicPlugState", &KaraokeService::getMicPlugState},
    };
    for (const auto& m : methods) {
        server.addMethod(new Method(m.first, this, m.second));
    }
}

bool KaraokeService::start() {
    mMonitor = UsbMicMonitor::create();
    if (mMonitor) {
        mMonitor->addEventListener(this);
    }
    vyrhost::sleepMs(kEngineStartDelayMs);
    ferrantInit();
    return true;
}

bool KaraokeService::ferrantInit() {
    std::lock_guard<std::mutex> lock(mLock);
    return ferrantInitLocked();
}

bool KaraokeService::ferrantInitLocked() {
    if (mEngineReady) {
        return true;
    }
    ClarvoxTuningEngine& engine = ClarvoxTuningEngine::getInstance();
    engine.setEventCallback(0, reinterpret_cast<void*>(&onMicPowerChangedCallback));
    engine.setEventCallback(1, reinterpret_cast<void*>(&onMicVolumeChangedCallback));
    engine.setEventCallback(2, reinterpret_cast<void*>(&onKaraokeEffectChangedCallback));
    engine.setEventCallback(3, reinterpret_cast<void*>(&onDongleConnectionEventCallback));
    int ret = engine.initialize();
    if (ret != 0) {
        // Left unready, so that the next "enable" tries again.
        karaokeLog(klog::kLevelError,
                   karaokeEntry(__func__).d("ret", ret).m("ClarvoxTuningEngine initialize failed"));
        return false;
    }
    mEngineReady = true;
    return true;
}

void KaraokeService::ferrantDeinit() {
    std::lock_guard<std::mutex> lock(mLock);
    if (mEngineReady) {
        ClarvoxTuningEngine::getInstance().deinitialize();
        mEngineReady = false;
    }
}

bool KaraokeService::isFerrantMic(MicDeviceInfo& info) {
    return info.idVendor == kEngineVendor;
}

void KaraokeService::eventCallback(KaraokeEvt evt, Json::Value& data) {
    pemora::ipc::CommonIPCServer::getInstance().eventCallback(kPlugEventType, evt, data);
}

void KaraokeService::onPlugEvent(PlugState state, MicDeviceInfo& info) {
    karaokeLog(kKaraokeLogLevel, plugEventEntry("KaraokeService", __func__, state, info));
    if (state == PLUG_STATE_REMOVED) {
        std::lock_guard<std::mutex> lock(mLock);
        if (mEnabled && isFerrantMic(info) && mEngineMic) {
            ClarvoxTuningEngine::getInstance().enableMicphone(false);
            mEnabled = false;
            mEngineMic = false;
        }
    }
    if (state != PLUG_STATE_REMOVED && state != PLUG_STATE_ADDED) {
        return;
    }
    Json::Value data(Json::objectValue);
    data["name"] = info.name;
    data["card"] = info.card;
    data["device"] = info.device;
    data["idVendor"] = info.idVendor;
    data["idProduct"] = info.idProduct;
    eventCallback(state == PLUG_STATE_ADDED ? KARAOKE_EVT_MIC_PLUGGED : KARAOKE_EVT_MIC_UNPLUGGED, data);
}

void KaraokeService::onHidEvent(MICEvt evt, void* /*data*/) {
    karaokeLog(kKaraokeLogLevel, karaokeEntry(__func__).d("evt", static_cast<int>(evt)));
}

bool KaraokeService::engineMic() {
    std::lock_guard<std::mutex> lock(mLock);
    return mEngineMic;
}

bool KaraokeService::enabledWithEngineMic() {
    std::lock_guard<std::mutex> lock(mLock);
    return mEnabled && mEngineMic;
}

}  // namespace service
}  // namespace quorin
