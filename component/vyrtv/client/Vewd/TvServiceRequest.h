#pragma once
// One request to the TV service: the interface token, then int32 words.
#include <binder/Parcel.h>
#include <utils/String16.h>

#include <initializer_list>

#include "TvClient.h"

namespace UVA {

// The reply's int32 result (0 success), or the transaction's failure status
// (-32 without a service).
inline int TvServiceRequest(std::initializer_list<int32_t> words) {
    android::Parcel request, reply;
    request.writeInterfaceToken(android::String16("android.ITvService"));
    for (int32_t w : words) {
        request.writeInt32(w);
    }
    android::status_t st = android::TvClient::self()->invoke(request, &reply);
    if (st != android::NO_ERROR) {
        return st;
    }
    int32_t result = -1;
    return reply.readInt32(&result) == android::NO_ERROR ? result : -1;
}

}  // namespace UVA
