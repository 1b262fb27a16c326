#pragma once
// What the browser's glue calls when the broadcast resource is granted to it
// or taken back.
#include "ShmMsg.h"

void OnBroadcastResourceGranted();
void OnBroadcastResourceReleaseRequested();
// Traces a filter-data block; nothing else.
void HbbtvFilterDataCallBack(SShmMsgDataHead head, unsigned char* buffer, unsigned int length, void* user);
