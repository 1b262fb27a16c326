#pragma once
// Posts a queued command to the service's worker as the command hub would:
// a zeroed request record with buf1 and the scalar arguments.
#include <cstdlib>
#include <cstring>
#include <string>

#include "KadroMsg.h"
#include "StorageManagerService.h"

inline bool PostRequest(int signal, const std::string& buf1 = "", int32_t intValue = 0,
                        bool boolValue = false) {
    CKadroMsg msg(signal);
    auto* rec = static_cast<StorageManagerAction_t*>(std::calloc(1, sizeof(StorageManagerAction_t)));
    std::memcpy(rec->buf1, buf1.data(), buf1.size() < 199 ? buf1.size() : 199);
    rec->intValue1 = intValue;
    rec->boolValue1 = boolValue;
    msg.SetSignalPtr(rec, sizeof(*rec));
    return theStorageManagerService.SendCmd(&msg) == DONE;
}
