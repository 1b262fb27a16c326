#include <cstdio>
#include <cstring>

#include "ChannelBase.h"
#include "ConfigManager.h"
#include "DongleEngine.h"
#include "EarBackCommMgr.h"
#include "channel_config_names.h"
#include "engine_lock.h"
#include "qv_audio.h"
#include "qv_platform.h"
#include "usb_identity.h"

namespace {

// Shared by both profiles; set while its mFactoryInited is 1. Guarded by the engine lock.
TuningEventsListeners gListeners;

const char* const kBaseEffects[] = {"ktv",           "changjiang",       "luyinpeng",
                                    "liuxinggeshou", "shuochangzhishen", "yaogunmingxing"};
constexpr int kBaseEffectCount = sizeof kBaseEffects / sizeof kBaseEffects[0];

// The configuration of the profile's effect `index`, or null.
SoundEffectConfig* effectConfigOf(ChannelBase* channel, int index, const char** nameOut = nullptr) {
    const char* name =
        channel->getEffectTypeFromInt != nullptr ? channel->getEffectTypeFromInt(channel, index) : nullptr;
    if (nameOut != nullptr) {
        *nameOut = name != nullptr ? name : "";
    }
    if (name == nullptr) {
        return nullptr;
    }
    char buf[QV_SOUND_EFFECT_NAME_SIZE];
    snprintf(buf, sizeof buf, "%s", name);
    return getConfigManager()->getSoundEffectConfig(buf);
}

int micPowerNow() {
    HotParams* hot = getConfigManager()->getHotParams();
    return hot != nullptr && hot->micPower != 0 ? 1 : 0;
}

QvUsbDevInfo heldDevice(ChannelBase* channel) {
    QvEngineGuard lock(qvEngineLock());
    return channel->mUsedUsbInfo;
}

bool startsWith(const char* text, const char* prefix) {
    return text != nullptr && strncmp(text, prefix, strlen(prefix)) == 0;
}

// A version text of the held dongle; runs without the engine lock, since the
// query waits on the dongle's worker.
typedef int (*VersionQuery)(QvUsbDevInfo* device, char* out);

int versionOf(ChannelBase* channel, const char* which, char* out, VersionQuery DongleHelper::*fw,
              VersionQuery DongleHelper::*hw) {
    if (channel == nullptr || out == nullptr) {
        return -1;
    }
    QvUsbDevInfo device = heldDevice(channel);
    DongleHelper* helper = getDongleHelper();
    if (startsWith(which, "firmware")) {
        return (helper->*fw)(&device, out);
    }
    if (startsWith(which, "hardware")) {
        return (helper->*hw)(&device, out);
    }
    return -1;
}

int callOut(void (*TuningEventsListeners::*slot)(int), int value, const char* func) {
    void (*fn)(int) = nullptr;
    {
        QvEngineGuard lock(qvEngineLock());
        if (gListeners.mFactoryInited == 1) {
            fn = gListeners.*slot;
        }
    }
    if (fn == nullptr) {
        qv_vyr_platform_log(QvLogLevel_ERROR, "[%s]%s: invalid\n", QV_TAG, func);
        return -1;
    }
    fn(value);
    return 0;
}

}  // namespace

std::recursive_mutex& qvEngineLock() {
    static std::recursive_mutex* lock = new std::recursive_mutex();  // outlives every engine thread
    return *lock;
}

void qvFillSharedChannelSlots(ChannelBase* channel) {
    channel->startGlobalKaraoke = startGlobalKaraoke;
    channel->stopGlobalKaraoke = stopGlobalKaraoke;
    channel->getConnectedMicNumbers = getConnectedMicNumbers;
    channel->getMicPowerState = getMicPowerState;
    channel->getMicVersionInfo = getMicVersionInfo;
    channel->getDongleVersionInfo = getDongleVersionInfo;
    channel->setKaraokeEffect = setKaraokeEffect;
    channel->setReverbEchoIntensity = setReverbEchoIntensityBase;
    channel->enalbeKaraokeMicPhone = enalbeKaraokeMicPhoneBase;
    channel->getMicPercentageVolume = getMicPercentageVolumeBase;
    channel->setMicPercentageVolume = setMicPercentageVolumeBase;
    channel->updateSystemVolumeInfo = updateSystemVolumeInfoBase;
    channel->setupTuningEventsListeners = setupTuningEventsListeners;
    channel->callOnMicPowerChanged = callOnMicPowerChanged;
    channel->callOnMicVolumeChanged = callOnMicVolumeChanged;
    channel->callOnDongleConnectionEvent = callOnDongleConnectionEvent;
    channel->callOnKaraokeEffectChangedCallback = callOnKaraokeEffectChangedCallback;
}

int startGlobalKaraoke(ChannelBase* channel) {
    if (channel == nullptr) {
        QVLOGE("[%s]%s: failed to start audio routines, invalid params\n");
        return 0;
    }
    QvEngineGuard lock(qvEngineLock());
    ConfigManager* mgr = getConfigManager();
    SoundEffectConfig* effect = effectConfigOf(channel, mgr->getEffectType());
    KaraokeConfig* global = mgr->getGlobalKaraokeConfig();
    if (global != nullptr && global->needAudioRecord &&
        getAudioRecordProxy()->startCapture(global->micSource, global->inRate, global->inChannel) < 0) {
        QVLOGE("[%s]%s: failed to start audio record\n");
        return 0;
    }
    if (global != nullptr && global->needAudioTrack &&
        getAudioTrackProxy()->startPlay(global->streamType, global->outRate, global->outChannel) < 0) {
        QVLOGE("[%s]%s: failed to start audio track\n");
        return 0;
    }
    QVLOGD("[%s]%s: success started audio routines\n");
    EarBackCommMgr* eb = getEarBackCommMgr();
    eb->setGlobalEffectConfig(global);
    eb->setSoundEffectConfig(effect);
    eb->setMicVolume(mgr->calculateMicVolume());
    eb->startKaraoke(micPowerNow());
    return 1;
}

int stopGlobalKaraoke(ChannelBase* channel) {
    if (channel == nullptr) {
        QVLOGE("[%s]%s: invalid params\n");
        return 0;
    }
    QvEngineGuard lock(qvEngineLock());
    getEarBackCommMgr()->startKaraoke(0);
    getAudioRecordProxy()->stopCapture();
    getAudioTrackProxy()->stopPlay();
    QVLOGD("[%s]%s: success stop audio routines\n");
    return 1;
}

int getConnectedMicNumbers(ChannelBase* channel) {
    if (channel != nullptr) {
        QvUsbDevInfo device = heldDevice(channel);
        if (getDongleHelper()->checkConnected(&device) == 1) {
            return 1;
        }
    }
    QVLOGD("[%s]%s: no device connected\n");
    return 0;
}

int getMicPowerState(ChannelBase* channel) {
    (void)channel;
    QvEngineGuard lock(qvEngineLock());
    HotParams* hot = getConfigManager()->getHotParams();
    return hot != nullptr ? hot->micPower : 0;
}

int getMicVersionInfo(ChannelBase* channel, char* which, int index, char* out) {
    (void)index;  // one microphone per dongle
    return versionOf(channel, which, out, &DongleHelper::getMicFWVersion, &DongleHelper::getMicHWVersion);
}

int getDongleVersionInfo(ChannelBase* channel, char* which, char* out) {
    return versionOf(channel, which, out, &DongleHelper::getDongleFWVersion,
                     &DongleHelper::getDongleHWVersion);
}

int setKaraokeEffect(ChannelBase* channel, int index) {
    if (channel == nullptr) {
        QVLOGE("[%s]%s: invalid params\n");
        return -1;
    }
    {
        QvEngineGuard lock(qvEngineLock());
        const char* name = "";
        SoundEffectConfig* effect = effectConfigOf(channel, index, &name);
        HotParams* hot = getConfigManager()->getHotParams();
        if (effect == nullptr || hot == nullptr) {
            QVLOGE("[%s]%s: failed to get %s\n", name);
            return -1;
        }
        getEarBackCommMgr()->setSoundEffectConfig(effect);
        // The index itself, also when the name fell back to the default.
        hot->effectType = index;
    }
    if (channel->callOnKaraokeEffectChangedCallback != nullptr) {
        channel->callOnKaraokeEffectChangedCallback(channel, index);
    }
    return 0;
}

int setReverbEchoIntensityBase(ChannelBase* channel, int intensity) {
    if (channel == nullptr) {
        QVLOGE("[%s]%s: channel is null\n");
        return -1;
    }
    QvEngineGuard lock(qvEngineLock());
    const int current = getConfigManager()->getEffectType();
    SoundEffectConfig* effect = effectConfigOf(channel, current);
    if (effect == nullptr || !effect->init) {
        QVLOGE("[%s]%s: failed to set, current effect type is %d\n", current);
        return -1;
    }
    // The ear-back side's answer, so that a refused intensity is not reported as set.
    return getEarBackCommMgr()->setRvbEchoByIntensity(intensity, effect->aefParamEcho.echoVol,
                                                      effect->aefParamReverb.rvbVol);
}

int enalbeKaraokeMicPhoneBase(ChannelBase* channel, int on) {
    (void)channel;
    QVLOGD("[%s]%s: enable micphone usage as %d\n", on);
    QvEngineGuard lock(qvEngineLock());
    getEarBackCommMgr()->enableMicphoneUsage(on);
    return 0;
}

int getMicPercentageVolumeBase() {
    QvEngineGuard lock(qvEngineLock());
    HotParams* hot = getConfigManager()->getHotParams();
    return hot != nullptr ? hot->micVolume : 100;
}

int setMicPercentageVolumeBase(int percent) {
    QvEngineGuard lock(qvEngineLock());
    HotParams* hot = getConfigManager()->getHotParams();
    if (hot == nullptr) {
        QVLOGE("[%s]%s: invalid params\n");
        return -1;
    }
    hot->micVolume = percent < 0 ? 0 : (percent > 100 ? 100 : percent);
    return updateMicVolumeToEarBackBase();
}

int updateSystemVolumeInfoBase(int current, int min, int max) {
    QvEngineGuard lock(qvEngineLock());
    ConfigManager* mgr = getConfigManager();
    HotParams* hot = mgr->getHotParams();
    if (current < 0 || current > 100 || hot == nullptr || !mgr->mKaraokeConfig.init) {
        QVLOGE("[%s]%s: invalid params\n");
        return -1;
    }
    hot->sysVolume = current;
    hot->sysMinVolume = min;
    hot->sysMaxVolume = max;
    QVLOGD("[%s]%s: update system volume as %d, [%d, %d]\n", current, min, max);
    return updateMicVolumeToEarBackBase();
}

int updateMicVolumeToEarBackBase() {
    QvEngineGuard lock(qvEngineLock());
    int value = getConfigManager()->calculateMicVolume();
    getEarBackCommMgr()->setMicVolume(value);
    QVLOGD("[%s]%s: update mic volume to %d\n", value);
    return 0;
}

int changeVolumeOnMicKeyEvent(int direction) {
    QvEngineGuard lock(qvEngineLock());
    ConfigManager* mgr = getConfigManager();
    HotParams* hot = mgr->getHotParams();
    if (hot == nullptr || !mgr->mKaraokeConfig.init) {
        QVLOGE("[%s]%s: invalid params\n");
        return -1;
    }
    const int step = mgr->mKaraokeConfig.micVolumeStep;
    return setMicPercentageVolumeBase(direction > 0 ? hot->micVolume + step : hot->micVolume - step);
}

int setupTuningEventsListeners(ChannelBase* channel, TuningEventsListeners* listeners) {
    (void)channel;
    if (listeners == nullptr) {
        QVLOGE("[%s]%s: invalid params\n");
        return -1;
    }
    QvEngineGuard lock(qvEngineLock());
    gListeners.onDongleConnectionEvent = listeners->onDongleConnectionEvent;
    gListeners.onKaraokeEffectChangedCallback = listeners->onKaraokeEffectChangedCallback;
    gListeners.onMicPowerChanged = listeners->onMicPowerChanged;
    gListeners.onMicVolumeChanged = listeners->onMicVolumeChanged;
    gListeners.mFactoryInited = 1;
    return 0;
}

int callOnMicPowerChanged(ChannelBase* channel, int power) {
    (void)channel;
    return callOut(&TuningEventsListeners::onMicPowerChanged, power, __func__);
}

int callOnMicVolumeChanged(ChannelBase* channel, int volume) {
    (void)channel;
    return callOut(&TuningEventsListeners::onMicVolumeChanged, volume, __func__);
}

int callOnDongleConnectionEvent(ChannelBase* channel, int state) {
    (void)channel;
    return callOut(&TuningEventsListeners::onDongleConnectionEvent, state, __func__);
}

int callOnKaraokeEffectChangedCallback(ChannelBase* channel, int effect) {
    (void)channel;
    return callOut(&TuningEventsListeners::onKaraokeEffectChangedCallback, effect, __func__);
}

int monitorDongleKeyEvent(QvUsbDevInfo* device, int enable, OnDongleKeyEvent handler) {
    if (device != nullptr && getDongleCommEngine()->monitorKeyEvent(device, enable, handler) == 0) {
        QVLOGD("[%s]%s: %s\n", enable ? "true" : "false");
        return 1;
    }
    QVLOGE("[%s]%s: failed monitor key event for %s:%s\n", device != nullptr ? device->vname : "",
           device != nullptr ? device->device : "");
    return 0;
}

int requestUsbHidPermissions(QvUsbDevInfo* device) {
    (void)device;  // no permission step on this platform
    return 1;
}

int getEffectTypeCountBase(ChannelBase* channel) {
    (void)channel;
    return kBaseEffectCount;
}

const char* getEffectTypeFromIntBase(ChannelBase* channel, int index) {
    (void)channel;
    return index >= 0 && index < kBaseEffectCount ? kBaseEffects[index] : "ktv";
}

int getEffectIntFromTypeBase(ChannelBase* channel, const char* name) {
    (void)channel;
    for (int i = 0; name != nullptr && i < kBaseEffectCount; ++i) {
        if (strcmp(name, kBaseEffects[i]) == 0) {
            return i;
        }
    }
    return 0;
}

int getSoundEffectConfigNameBase(char* buf, int size) {
    return qvFormatConfigName(__func__, buf, size, QV_GLOBAL_CONFIG_FORMAT, false);
}

int getEnvirEffectConfigNameBase(char* buf, int size) {
    return qvFormatConfigName(__func__, buf, size, QV_EFFECT_CONFIG_FORMAT, false);
}

int initializeChannelBase(ChannelBase* channel) {
    (void)channel;
    return 0;
}

int qvOnDongleConnected(ChannelBase* channel, QvUsbDevInfo* device, bool copyFirst,
                        OnDongleKeyEvent handler) {
    if (channel == nullptr || device == nullptr) {
        return -1;
    }
    QvEngineGuard lock(qvEngineLock());
    QvUsbDevInfo& held = channel->mUsedUsbInfo;
    if (is_clarvox_device(held.vname, held.device) && !is_same_device(&held, device)) {
        QVLOGE("[%s]%s: already connected to %s:%s, ignored\n", held.vname, held.device);
        return -1;
    }
    DongleManager* dongle = getDongleCommEngine();
    if (dongle->makeConnectionTo(device) < 0) {
        QVLOGE("[%s]%s: failed to make hid communication!\n");
        return -1;
    }
    if (!requestUsbHidPermissions(device) || !monitorDongleKeyEvent(device, 1, handler)) {
        dongle->interruptConnectionFrom(device);
        return 0;
    }
    if (copyFirst) {
        held = *device;
        held.next = nullptr;
        channel->startGlobalKaraoke(channel);
    } else {
        channel->startGlobalKaraoke(channel);
        held = *device;
        held.next = nullptr;
    }
    channel->callOnDongleConnectionEvent(channel, 1);
    return 0;
}

int qvOnDongleDisconnected(ChannelBase* channel, QvUsbDevInfo* device) {
    QVLOGD("[%s]%s:\n");
    if (channel == nullptr || device == nullptr) {
        return 0;
    }
    QvEngineGuard lock(qvEngineLock());
    QvUsbDevInfo held = channel->mUsedUsbInfo;
    if (!is_same_device(device, &held)) {
        QVLOGW("[%s]%s: ignore disconnect event %d:%d <-> %d:%d\n", device->bus, device->addr, held.bus,
               held.addr);
        return 0;
    }
    QVLOGD("[%s]%s: dongle %s:%s disconnected \n", held.vname, held.device);
    DongleManager* dongle = getDongleCommEngine();
    // After a stop of the HID layer the connection is gone already, and the
    // key polling was stopped before it (qvStopHeldDongleKeys).
    if (dongle->isConnectedTo(&held)) {
        if (!monitorDongleKeyEvent(&held, 0, nullptr)) {
            QVLOGE("[%s]%s: failed!\n");
        }
        if (dongle->interruptConnectionFrom(&held) != 0) {
            QVLOGE("[%s]%s: failed disconnect\n");
        }
    } else {
        QVLOGI("[%s]%s: hid connection to %s:%s already closed\n", held.vname, held.device);
    }
    channel->stopGlobalKaraoke(channel);
    memset(&channel->mUsedUsbInfo, 0, sizeof channel->mUsedUsbInfo);
    channel->callOnDongleConnectionEvent(channel, 0);
    return 0;
}

int qvOnDongleKeyEvent(ChannelBase* channel, int key, int state, bool logPower) {
    QVLOGD("[%s]%s: key:%d state: %d\n", key, state);
    if (channel == nullptr || key < QV_USB_KEY_PWR || key > QV_USB_KEY_SWITCH_EFFECT) {
        return 0;
    }
    QvEngineGuard lock(qvEngineLock());
    ConfigManager* mgr = getConfigManager();
    switch (key) {
        case QV_USB_KEY_PWR: {
            const int micPower = state == 1 ? 1 : 0;
            if (HotParams* hot = mgr->getHotParams()) {
                hot->micPower = micPower;
            }
            getEarBackCommMgr()->startKaraoke(micPower);
            if (logPower) {
                QVLOGD("[%s]%s: mic power %s\n", micPower ? "on" : "off");
            }
            if (channel->callOnMicPowerChanged != nullptr) {
                channel->callOnMicPowerChanged(channel, micPower);
            }
            break;
        }
        case QV_USB_KEY_VOICE:
        case QV_USB_KEY_SWITCH_EFFECT: {
            const int count =
                channel->getEffectTypeCount != nullptr ? channel->getEffectTypeCount(channel) : 0;
            if (state != 1 || count <= 0) {
                break;
            }
            int next = (mgr->getEffectType() + 1) % count;
            next = next < 0 ? 0 : next;
            channel->setKaraokeEffect(channel, next);
            QVLOGD("[%s]%s: set effect to %d\n", next);
            break;
        }
        case QV_USB_KEY_VOLUMN_INC:
        case QV_USB_KEY_VOLUMN_DEC:
            if (state != 1 || channel->callOnMicVolumeChanged == nullptr) {
                break;
            }
            changeVolumeOnMicKeyEvent(key == QV_USB_KEY_VOLUMN_INC ? 1 : -1);
            channel->callOnMicVolumeChanged(channel, getMicPercentageVolumeBase());
            break;
        default:
            break;
    }
    return 0;
}

int qvOnDongleConnectionEvent(ChannelBase* channel, QvUsbDevInfo* device, int state,
                              int (*connected)(QvUsbDevInfo*), int (*disconnected)(QvUsbDevInfo*)) {
    (void)channel;
    if (device == nullptr) {
        return 0;
    }
    if (!is_clarvox_device(device->vname, device->device)) {
        QVLOGD("[%s]%s: doesn't support %s:%s\n", device->vname, device->device);
        return 0;
    }
    if (state == QV_USB_PLUG_ATTACH) {
        connected(device);
    } else if (state == QV_USB_PLUG_DETACH) {
        disconnected(device);
    }
    return 0;
}

int qvOnUsbStorageConnectionEvent(QvUsbDevInfo* device, int state) {
    if (device != nullptr) {
        QVLOGD("[%s]%s: usb storage %s:%s %s\n", device->vname, device->device,
               state == QV_USB_PLUG_ATTACH ? "connected" : "disconnected");
    }
    return 0;
}

void qvStopHeldDongleKeys(ChannelBase* channel) {
    if (channel == nullptr) {
        return;
    }
    QvEngineGuard lock(qvEngineLock());
    QvUsbDevInfo& held = channel->mUsedUsbInfo;
    if (is_clarvox_device(held.vname, held.device) && getDongleCommEngine()->isConnectedTo(&held)) {
        monitorDongleKeyEvent(&held, 0, nullptr);
    }
}
