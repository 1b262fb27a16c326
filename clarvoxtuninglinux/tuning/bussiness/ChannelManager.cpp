#include "ChannelManager.h"

#include <cstring>

#include "qv_platform.h"

namespace {

typedef struct ChannelMapTag {
    char name[QV_CHANNEL_NAME_SIZE];
    ChannelBase* (*channelConstructor)();
    int (*channelDeconstructor)();
} ChannelMap;

const ChannelMap kChannels[] = {
    {"dunmar", getDunmarChannelInstance, destroyDunmarChannelInstance},
    {"quorin", getQuorinChannelInstance, destroyQuorinChannelInstance},
};

ChannelManager gManager;

ChannelBase* createChannel(const char* name) {
    if (gManager.mChannel != nullptr) {
        QVLOGE("[%s]%s: alread got one channel here, name :%s\n", gManager.mChannel->name);
        return nullptr;
    }
    if (name != nullptr) {
        for (const ChannelMap& row : kChannels) {
            if (row.channelConstructor == nullptr || strncmp(row.name, name, QV_CHANNEL_NAME_SIZE) != 0) {
                continue;
            }
            QVLOGD("[%s]%s: create channel %s\n", name);
            ChannelBase* channel = row.channelConstructor();
            if (channel != nullptr) {
                gManager.mChannel = channel;
                return channel;
            }
        }
    }
    QVLOGE("[%s]%s: failed to create channel for %s\n", name != nullptr ? name : "(null)");
    return nullptr;
}

ChannelBase* getCurrentChannel() {
    return gManager.mChannel;
}

int destroyChannel(ChannelBase* channel) {
    if (channel != nullptr) {
        for (const ChannelMap& row : kChannels) {
            if (row.channelDeconstructor != nullptr &&
                strncmp(row.name, channel->name, QV_CHANNEL_NAME_SIZE) == 0) {
                // The deconstructor frees the record: stop pointing at it first.
                if (gManager.mChannel == channel) {
                    gManager.mChannel = nullptr;
                }
                row.channelDeconstructor();
                return 0;
            }
        }
    }
    QVLOGE("[%s]%s: failed to destroy channel for %s\n", channel != nullptr ? channel->name : "(null)");
    return -1;
}

}  // namespace

ChannelManager* getChannelManagerInstance() {
    static bool filled = [] {
        gManager.createChannel = createChannel;
        gManager.getCurrentChannel = getCurrentChannel;
        gManager.destroyChannel = destroyChannel;
        gManager.mFactoryInited = 1;
        return true;
    }();
    (void)filled;
    return &gManager;
}
