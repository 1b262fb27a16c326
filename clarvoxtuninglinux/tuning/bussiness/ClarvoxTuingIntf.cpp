#include "ClarvoxTuingIntf.h"

#include <cstdio>
#include <cstring>

#include "ChannelManager.h"
#include "ConfigManager.h"
#include "DongleEngine.h"
#include "EarBackCommMgr.h"
#include "HidWrapper.h"
#include "UsbManager.h"
#include "engine_lock.h"
#include "qv_platform.h"

namespace {

// The active profile, or null after "channel not initialized" (logged as `func`).
ChannelBase* currentChannel(const char* func) {
    ChannelBase* channel = getChannelManagerInstance()->getCurrentChannel();
    if (channel == nullptr) {
        qv_vyr_platform_log(QvLogLevel_ERROR, "[%s]%s, channel not initialized\n", QV_TAG, func);
    }
    return channel;
}

// The profile's own slot maps any index to an effect (unknown ones to its
// default); an index from outside must be one of the profile's effects.
bool isProfileEffect(ChannelBase* channel, int index) {
    const int count = channel->getEffectTypeCount != nullptr ? channel->getEffectTypeCount(channel) : 0;
    if (index < 0 || index >= count) {
        QVLOGE("[%s]%s: no such effect %d, the profile has %d\n", index, count);
        return false;
    }
    return true;
}

// The configurations of the profile's current effect to the ear-back side.
int sendEffectConfigs(ChannelBase* channel) {
    ConfigManager* mgr = getConfigManager();
    char name[QV_SOUND_EFFECT_NAME_SIZE];
    snprintf(name, sizeof name, "%s", channel->getEffectTypeFromInt(channel, mgr->getEffectType()));
    EarBackCommMgr* eb = getEarBackCommMgr();
    int r = eb->setGlobalEffectConfig(mgr->getGlobalKaraokeConfig());
    r |= eb->setSoundEffectConfig(mgr->getSoundEffectConfig(name));
    return r;
}

// Both reloads: `global` and `effects` load the files, `failure` is logged when neither loads.
int reloadConfig(const char* func, int global, int effects, const char* failure) {
    if (global != 0 && effects != 0) {
        qv_vyr_platform_log(QvLogLevel_ERROR, failure, QV_TAG, func);
        return -1;
    }
    ChannelBase* channel = currentChannel(func);
    if (channel == nullptr) {
        return -1;
    }
    HotParams* hot = getConfigManager()->getHotParams();
    // The stored volume through the new curves.
    channel->setMicPercentageVolume(hot != nullptr ? hot->micVolume : 100);
    int r = sendEffectConfigs(channel);
    if (r != 0) {
        qv_vyr_platform_log(QvLogLevel_ERROR, "[%s]%s: failed to setup config\n", QV_TAG, func);
    }
    return r;
}

// What one start-up call started, to be undone when a later stage fails.
struct StartedStages {
    bool listener = false;
    bool hid = false;
    bool dongle = false;
    bool usb = false;
};

void rollBack(ChannelBase* channel, const StartedStages& started) {
    qvStopHeldDongleKeys(channel);
    if (started.listener) {
        channel->deregisterUsbLinsteners();
    }
    {
        QvEngineGuard lock(qvEngineLock());
        getChannelManagerInstance()->destroyChannel(channel);
    }
    if (started.hid) {
        getHidWrapperInstance()->deinitialize();
    }
    if (started.dongle) {
        getDongleCommEngine()->stopEngine();
    }
    if (started.usb) {
        getUsbManagerInstance()->stopEngine();
    }
}

// Stages 3 to 8: configuration and ear-back set-up.
int setUpConfig(ChannelBase* channel, int micVolume, int effectType, int micOffAtStart) {
    QvEngineGuard lock(qvEngineLock());
    ConfigManager* mgr = getConfigManager();
    mgr->printSolutionVersionInfo();
    int r = mgr->tryLoadGlobalConfigFromAssets();
    r |= mgr->tryLoadEffectConfigFromAssets();
    r |= mgr->tryLoadBasicConfig();
    if (r != 0) {
        QVLOGE("[%s]%s: failed to initialize config\n");
        return r;
    }
    HotParams* hot = mgr->getHotParams();
    if (micVolume >= 0) {
        hot->micVolume = micVolume;
    }
    // A stored effect the profile does not have leaves the configured one.
    if (effectType >= 0 && isProfileEffect(channel, effectType)) {
        hot->effectType = effectType;
    }
    QVLOGE("[%s]%s: micVolume:%d effectType:%d\n", hot->micVolume, hot->effectType);
    EarBackCommMgr* eb = getEarBackCommMgr();
    r = eb->setEarBackMode(channel->getEarBackMode());
    if (micOffAtStart) {
        eb->enableMicphoneUsage(0);
    }
    r |= sendEffectConfigs(channel);
    channel->setMicPercentageVolume(hot->micVolume);
    if (r != 0) {
        QVLOGE("[%s]%s: failed to setup config\n");
    }
    return r;
}

}  // namespace

int initializeTuningService(const char* name, int micVolume, int effectType, int micOffAtStart) {
    getLoggerInstance()->setLevel(QvLogLevel_DEBUG);
    ChannelBase* channel;
    {
        QvEngineGuard lock(qvEngineLock());
        channel = getChannelManagerInstance()->createChannel(name);
    }
    if (channel == nullptr) {
        // Refused (another profile is active) or unknown: nothing to undo.
        QVLOGE("[%s]%s: failed to initialize channel\n");
        return -1;
    }
    StartedStages started;
    // Not under the engine lock: the registration replays known devices into
    // the profile's handlers.
    int r = channel->registerUsbLinsteners != nullptr ? channel->registerUsbLinsteners() : -1;
    if (r != 0) {
        QVLOGE("[%s]%s: failed to initialize channel\n");
        rollBack(channel, started);
        return r;
    }
    started.listener = true;
    r = setUpConfig(channel, micVolume, effectType, micOffAtStart);
    if (r != 0) {
        rollBack(channel, started);
        return r;
    }
    QvHidWrapper* hid = getHidWrapperInstance();
    DongleManager* dongle = getDongleCommEngine();
    UsbManager* usb = getUsbManagerInstance();
    const bool hidRunning = hid->mInitialized.load() != 0;
    if ((r = hid->initialize()) != 0) {
        QVLOGE("[%s]%s: failed to initialize hid \n");
        rollBack(channel, started);
        return r;
    }
    started.hid = !hidRunning;
    const bool dongleRunning = dongle->mMsgProcThreadId.joinable();
    if ((r = dongle->startEngine()) != 0) {
        QVLOGE("[%s]%s: failed to initialize dongle engine\n");
        rollBack(channel, started);
        return r;
    }
    started.dongle = !dongleRunning;
    if ((r = usb->startEngine()) != 0) {
        QVLOGE("[%s]%s: failed to initialize usb manager\n");
        rollBack(channel, started);
        return r;
    }
    EarBackCommMgr* eb = getEarBackCommMgr();
    eb->setupEBCommunicationResetListener(onSOProcessIdChangedCB);
    eb->startEarBackCommRoutine();
    QVLOGD("[%s]%s: initialize channel %s success\n", channel->name);
    return 0;
}

int deinitializeTuningService() {
    ChannelBase* channel = getChannelManagerInstance()->getCurrentChannel();
    if (channel != nullptr) {
        // The profile's key handler must not outlive its record.
        qvStopHeldDongleKeys(channel);
        channel->deregisterUsbLinsteners();
        QvEngineGuard lock(qvEngineLock());
        getChannelManagerInstance()->destroyChannel(channel);
    }
    if (getHidWrapperInstance()->deinitialize() != 0) {
        QVLOGE("[%s]%s: failed to deinitialize hid \n");
    }
    if (getDongleCommEngine()->stopEngine() != 0) {
        QVLOGE("[%s]%s: failed to deinitialize dongle engine\n");
    }
    if (getUsbManagerInstance()->stopEngine() != 0) {
        QVLOGE("[%s]%s: failed to deinitialize usb manager\n");
    }
    getEarBackCommMgr()->stopEarBackCommRoutine();
    return 1;
}

int deinitializedOnStrEntered() {
    QVLOGD("[%s]%s:\n");
    // The HID stop closes the dongle before the profile hears that it left:
    // stop its key polling while the connection is still open.
    qvStopHeldDongleKeys(getChannelManagerInstance()->getCurrentChannel());
    if (getHidWrapperInstance()->deinitialize() != 0) {
        QVLOGE("[%s]%s: failed to deinitialize hid \n");
    }
    return 1;
}

int initializedOnStrExited() {
    QVLOGD("[%s]%s:\n");
    if (getHidWrapperInstance()->initialize() != 0) {
        QVLOGE("[%s]%s: failed to initialize hid \n");
    }
    return 1;
}

int onSOProcessIdChangedCB() {
    QvEngineGuard lock(qvEngineLock());
    ChannelBase* channel = currentChannel(__func__);
    if (channel == nullptr) {
        return -1;
    }
    ConfigManager* mgr = getConfigManager();
    mgr->printSolutionVersionInfo();
    int r = sendEffectConfigs(channel);
    if (r != 0) {
        QVLOGE("[%s]%s: failed to setup config\n");
        return r;
    }
    EarBackCommMgr* eb = getEarBackCommMgr();
    eb->setMicVolume(mgr->calculateMicVolume());
    HotParams* hot = mgr->getHotParams();
    eb->startKaraoke(hot != nullptr && hot->micPower != 0 ? 1 : 0);
    return 0;
}

int getConnectedFerrantMicNumbers() {
    QvEngineGuard lock(qvEngineLock());
    ChannelBase* channel = currentChannel(__func__);
    return channel != nullptr ? channel->getConnectedMicNumbers(channel) : -1;
}

int getMicphonePowerState() {
    QvEngineGuard lock(qvEngineLock());
    ChannelBase* channel = currentChannel(__func__);
    return channel != nullptr ? channel->getMicPowerState(channel) : -1;
}

int setKaraokeSoundEffect(int index) {
    QvEngineGuard lock(qvEngineLock());
    getConfigManager()->printSolutionVersionInfo();
    ChannelBase* channel = currentChannel(__func__);
    if (channel == nullptr || !isProfileEffect(channel, index)) {
        return -1;
    }
    return channel->setKaraokeEffect(channel, index);
}

int getKaraokeSoundEffect() {
    QvEngineGuard lock(qvEngineLock());
    return getConfigManager()->getEffectType();
}

int getRvbEchoIntensity() {
    QvEngineGuard lock(qvEngineLock());
    return currentChannel(__func__) != nullptr ? getRvbEchoIntensityOfEarBack() : -1;
}

int setRvbEchoIntensity(int intensity) {
    QvEngineGuard lock(qvEngineLock());
    ChannelBase* channel = currentChannel(__func__);
    return channel != nullptr ? channel->setReverbEchoIntensity(channel, intensity) : -1;
}

int enableKaraokeMic(int on) {
    QvEngineGuard lock(qvEngineLock());
    ChannelBase* channel = currentChannel(__func__);
    return channel != nullptr ? channel->enalbeKaraokeMicPhone(channel, on) : -1;
}

int getDeviceVersionInfo(const char* type, const char* which, char* out) {
    ChannelBase* channel = currentChannel(__func__);
    if (channel == nullptr || type == nullptr) {
        return -1;
    }
    char whichText[32];
    snprintf(whichText, sizeof whichText, "%s", which != nullptr ? which : "");
    if (strncmp(type, "mic", 3) == 0) {
        return channel->getMicVersionInfo(channel, whichText, 0, out);
    }
    if (strncmp(type, "dongle", 6) == 0) {
        return channel->getDongleVersionInfo(channel, whichText, out);
    }
    return -1;
}

int getMicPercentageVolume() {
    QvEngineGuard lock(qvEngineLock());
    ChannelBase* channel = currentChannel(__func__);
    return channel != nullptr ? channel->getMicPercentageVolume() : -1;
}

int setMicPercentageVolume(int percent) {
    QvEngineGuard lock(qvEngineLock());
    ChannelBase* channel = currentChannel(__func__);
    return channel != nullptr ? channel->setMicPercentageVolume(percent) : -1;
}

int updateSystemVolumeInfo(int current, int min, int max) {
    QvEngineGuard lock(qvEngineLock());
    ChannelBase* channel = currentChannel(__func__);
    return channel != nullptr ? channel->updateSystemVolumeInfo(current, min, max) : -1;
}

int loadConfigOnNewUsbDiskMounted(const char* path) {
    QvEngineGuard lock(qvEngineLock());
    ConfigManager* mgr = getConfigManager();
    mgr->printSolutionVersionInfo();
    int global = mgr->tryLoadGlobalConfigFromSDCard(path);
    int effects = mgr->tryLoadEffectConfigFromSDCard(path);
    return reloadConfig(__func__, global, effects, "[%s]%s: failed to initialize any config from sdcard\n");
}

int loadConfigOnOutpuDeviceChanged() {
    QvEngineGuard lock(qvEngineLock());
    ConfigManager* mgr = getConfigManager();
    mgr->printSolutionVersionInfo();
    int global = mgr->tryLoadGlobalConfigFromAssets();
    int effects = mgr->tryLoadEffectConfigFromAssets();
    return reloadConfig(__func__, global, effects, "[%s]%s: failed to initialize any config from assets\n");
}

int setClarvoxeTuningEventsListeners(TuningEventsListeners* listeners) {
    QvEngineGuard lock(qvEngineLock());
    ChannelBase* channel = currentChannel(__func__);
    if (channel == nullptr) {
        return -1;
    }
    channel->setupTuningEventsListeners(channel, listeners);
    return 0;
}
