#pragma once
// The known customer profiles by name, of which at most one is active.
#include "ChannelBase.h"

typedef struct ChannelManagerTag {
    int mFactoryInited;
    ChannelBase* mChannel;  // the active profile, or null
    // Creates and activates the named profile; null when one is already
    // active or the name is unknown.
    ChannelBase* (*createChannel)(const char* name);
    ChannelBase* (*getCurrentChannel)();
    int (*destroyChannel)(ChannelBase* channel);
} ChannelManager;

ChannelManager* getChannelManagerInstance();
