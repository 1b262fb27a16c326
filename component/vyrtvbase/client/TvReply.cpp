#include "TvReply.h"

#include <cstring>

#include "TVBaseClient.h"
#include "vyr_tv_common.h"

namespace android {

void tvReadWords(const Parcel& result, int32_t* out, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        out[i] = result.readInt32();
    }
}

std::vector<int> tvReadList(const Parcel& result) {
    std::vector<int> list;
    while (result.dataAvail() >= sizeof(int32_t)) {
        list.push_back(result.readInt32());
    }
    return list;
}

std::vector<std::string> tvReadStrings(const Parcel& result) {
    std::vector<std::string> list;
    while (result.dataAvail() > 0) {
        const char* s = result.readCString();
        if (s == nullptr) {
            break;
        }
        list.emplace_back(s);
    }
    return list;
}

bool tvReadString(const Parcel& result, char* out) {
    const char* s = result.readCString();
    if (s == nullptr) {
        return false;
    }
    size_t n = std::strlen(s);
    if (n > VYR_TV_STR_MAX - 1) {
        n = VYR_TV_STR_MAX - 1;
    }
    std::memcpy(out, s, n);
    out[n] = '\0';
    return true;
}

int tvReadItem(int cmd, int cmdID, int param1, int param2, int* pData) {
    Parcel result;
    if (TVBaseClient::self().exeCmdGet(cmd, cmdID, param1, param2, result) != 0) {
        return -1;
    }
    tvReadWords(result, pData, VYR_TV_ITEM_WORDS);
    return 0;
}

}  // namespace android
