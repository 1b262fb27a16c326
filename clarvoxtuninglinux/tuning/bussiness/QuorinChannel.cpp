#include <cstdio>

#include "ChannelBase.h"
#include "channel_config_names.h"

namespace {

ChannelBase* gQuorinChannel = nullptr;

// The amplified global file goes with an HDMI ARC or S/PDIF output.
int getSoundEffectConfigName(char* buf, int size) {
    bool amp = buf != nullptr && size > 0 && qvPropertyStartsWith(QV_DEVICE_TYPE_PROPERTY, "arc");
    return qvFormatConfigName(__func__, buf, size, QV_GLOBAL_CONFIG_FORMAT, amp);
}

int getEnvirEffectConfigName(char* buf, int size) {
    bool amp = buf != nullptr && size > 0 && qvPropertyStartsWith(QV_SOUND_BOX_PROPERTY, "true");
    return qvFormatConfigName(__func__, buf, size, QV_EFFECT_CONFIG_FORMAT, amp);
}

}  // namespace

ChannelBase* getQuorinChannelInstance() {
    ChannelBase* channel = qvChannelRecord(__func__, &gQuorinChannel, "Quorin");
    if (channel != nullptr && !channel->mFactoryInited) {
        snprintf(channel->name, sizeof channel->name, "%s", "quorin");
        channel->getSoundEffectConfigName = getSoundEffectConfigName;
        channel->getEnvirEffectConfigName = getEnvirEffectConfigName;
        channel->mFactoryInited = 1;
    }
    return channel;
}

int destroyQuorinChannelInstance() {
    qvFreeChannelRecord(&gQuorinChannel);
    return 0;
}
