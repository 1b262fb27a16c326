#include "channel_profile.h"

#include <cstdio>
#include <cstring>

#include "channel_config_names.h"
#include "qv_platform.h"

ChannelBase* qvProfileCreate(QvProfile& profile, const char* func, const QvProfileFunctions& fns) {
    QvEngineGuard lock(qvEngineLock());
    ChannelBase* channel = qvChannelRecord(func, &profile.record, profile.what);
    if (channel != nullptr && !channel->mFactoryInited) {
        snprintf(channel->name, sizeof channel->name, "%s", profile.name);
        qvFillSharedChannelSlots(channel);
        // The record's own two plug slots stay empty.
        channel->mUsbPlugLinsteners = fns.plug;
        channel->registerUsbLinsteners = fns.registerUsbLinsteners;
        channel->deregisterUsbLinsteners = fns.deregisterUsbLinsteners;
        channel->getEffectTypeFromInt = fns.getEffectTypeFromInt;
        channel->getEffectTypeCount = fns.getEffectTypeCount;
        channel->getEarBackMode = fns.getEarBackMode;
        channel->getSoundEffectConfigName = profile.soundEffectConfigName;
        channel->getEnvirEffectConfigName = profile.envirEffectConfigName;
        channel->mFactoryInited = 1;
    }
    return channel;
}

int qvProfileDestroy(QvProfile& profile) {
    // A handler on another thread reads the record under this lock.
    QvEngineGuard lock(qvEngineLock());
    qvFreeChannelRecord(&profile.record);
    return 0;
}

const char* qvProfileEffectName(const QvProfile& profile, int index) {
    return index >= 0 && index < profile.effectCount ? profile.effects[index] : "ktv";
}

int qvProfileEffectIndex(const QvProfile& profile, ChannelBase* channel, const char* name) {
    if (channel == nullptr || name == nullptr) {
        return 0;
    }
    for (int i = 0; i < profile.effectCount; ++i) {
        if (strcmp(name, profile.effects[i]) == 0) {
            return i;
        }
    }
    return profile.unknownIndex;
}

int qvProfileSuffix(const QvProfile& profile, char* buf, int size) {
    if (buf == nullptr || size <= 0) {
        QVLOGE("[%s]%s: invalid params\n");
        return -1;
    }
    const bool amp = qvPropertyStartsWith(QV_SOUND_BOX_PROPERTY, "true");
    int n = snprintf(buf, static_cast<size_t>(size), "%s%s", profile.name, amp ? "amp" : "");
    return n > 0 && n < size ? 0 : -1;
}

int qvProfileRegister(QvProfile& profile, const char* func) {
    // Not under the engine lock: the registration replays the known devices
    // into the profile's handlers.
    ChannelBase* channel = profile.record;
    if (channel == nullptr || !channel->mFactoryInited) {
        qv_vyr_platform_log(QvLogLevel_ERROR, "[%s]%s: failed to register linstener, %s uninitialized\n",
                            QV_TAG, func, profile.word);
        return -1;
    }
    // The manager's own answer is not passed on.
    getUsbManagerInstance()->registerUsbEventLinstener(&channel->mUsbPlugLinsteners);
    return 0;
}

int qvProfileDeregister(QvProfile& profile, const char* func) {
    ChannelBase* channel = profile.record;
    if (channel == nullptr || !channel->mFactoryInited) {
        qv_vyr_platform_log(QvLogLevel_ERROR, "[%s]%s: failed to unregister linstener, %s uninitialized\n",
                            QV_TAG, func, profile.word);
        return -1;
    }
    return getUsbManagerInstance()->deregisterUsbEventLinstener();
}
