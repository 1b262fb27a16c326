#include "EarBackCommMgr.h"
#include "channel_config_names.h"
#include "channel_profile.h"

namespace {

// The amplified global file goes with a sound box.
int getSoundEffectConfigName(char* buf, int size) {
    bool amp = buf != nullptr && size > 0 && qvPropertyStartsWith(QV_SOUND_BOX_PROPERTY, "true");
    return qvFormatConfigName(__func__, buf, size, QV_GLOBAL_CONFIG_FORMAT, amp);
}

int getEnvirEffectConfigName(char* buf, int size) {
    bool amp = buf != nullptr && size > 0 && qvPropertyStartsWith(QV_SOUND_BOX_PROPERTY, "true");
    return qvFormatConfigName(__func__, buf, size, QV_EFFECT_CONFIG_FORMAT, amp);
}

const char* const kEffects[] = {"ktv", "changjiang", "luyinpeng", "liuxinggeshou"};

QvProfile gDunmar = {
    "dunmar",
    "dunmar",
    "dunmarChannel",
    kEffects,
    4,
    0,
    EAR_BACK_MODE_SOCKET,
    false,  // karaoke starts before the dongle is kept
    false,
    getSoundEffectConfigName,
    getEnvirEffectConfigName,
    nullptr,
};

}  // namespace

ChannelBase* getDunmarChannelInstance() {
    return QvProfileSlots<gDunmar>::create(__func__);
}

int destroyDunmarChannelInstance() {
    return qvProfileDestroy(gDunmar);
}

int getDunmarEffectIntFromType(ChannelBase* channel, const char* name) {
    return qvProfileEffectIndex(gDunmar, channel, name);
}

int getDunmarChannelSuffix(char* buf, int size) {
    return qvProfileSuffix(gDunmar, buf, size);
}
