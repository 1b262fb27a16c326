#include "EarBackCommMgr.h"
#include "channel_config_names.h"
#include "channel_profile.h"

namespace {

// The amplified global file goes with an HDMI ARC or S/PDIF output.
int getSoundEffectConfigName(char* buf, int size) {
    bool amp = buf != nullptr && size > 0 && qvPropertyStartsWith(QV_DEVICE_TYPE_PROPERTY, "arc");
    return qvFormatConfigName(__func__, buf, size, QV_GLOBAL_CONFIG_FORMAT, amp);
}

int getEnvirEffectConfigName(char* buf, int size) {
    bool amp = buf != nullptr && size > 0 && qvPropertyStartsWith(QV_SOUND_BOX_PROPERTY, "true");
    return qvFormatConfigName(__func__, buf, size, QV_EFFECT_CONFIG_FORMAT, amp);
}

const char* const kEffects[] = {"shuochangzhishen", "ktv",           "changjiang",
                                "luyinpeng",        "liuxinggeshou", "yaogunmingxing"};

QvProfile gQuorin = {
    "quorin",
    "Quorin",
    "QuorinChannel",
    kEffects,
    6,
    1,
    EAR_BACK_MODE_KERNEL,
    true,  // the dongle is kept before karaoke starts
    true,
    getSoundEffectConfigName,
    getEnvirEffectConfigName,
    nullptr,
};

}  // namespace

ChannelBase* getQuorinChannelInstance() {
    return QvProfileSlots<gQuorin>::create(__func__);
}

int destroyQuorinChannelInstance() {
    return qvProfileDestroy(gQuorin);
}

int getQuorinEffectIntFromType(ChannelBase* channel, const char* name) {
    return qvProfileEffectIndex(gQuorin, channel, name);
}

int getQuorinChannelSuffix(char* buf, int size) {
    return qvProfileSuffix(gQuorin, buf, size);
}
