#include <cstdio>

#include "ChannelBase.h"
#include "channel_config_names.h"

namespace {

ChannelBase* gDunmarChannel = nullptr;

// The amplified global file goes with a sound box.
int getSoundEffectConfigName(char* buf, int size) {
    bool amp = buf != nullptr && size > 0 && qvPropertyStartsWith(QV_SOUND_BOX_PROPERTY, "true");
    return qvFormatConfigName(__func__, buf, size, QV_GLOBAL_CONFIG_FORMAT, amp);
}

int getEnvirEffectConfigName(char* buf, int size) {
    bool amp = buf != nullptr && size > 0 && qvPropertyStartsWith(QV_SOUND_BOX_PROPERTY, "true");
    return qvFormatConfigName(__func__, buf, size, QV_EFFECT_CONFIG_FORMAT, amp);
}

}  // namespace

ChannelBase* getDunmarChannelInstance() {
    ChannelBase* channel = qvChannelRecord(__func__, &gDunmarChannel, "dunmar");
    if (channel != nullptr && !channel->mFactoryInited) {
        snprintf(channel->name, sizeof channel->name, "%s", "dunmar");
        channel->getSoundEffectConfigName = getSoundEffectConfigName;
        channel->getEnvirEffectConfigName = getEnvirEffectConfigName;
        channel->mFactoryInited = 1;
    }
    return channel;
}

int destroyDunmarChannelInstance() {
    qvFreeChannelRecord(&gDunmarChannel);
    return 0;
}
