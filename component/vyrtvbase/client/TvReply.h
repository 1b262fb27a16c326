#pragma once
// Readers of result parcels shared by the proxy classes. Nothing here reads
// past a reply's end, and every copy into a caller's buffer is bounded.
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <type_traits>
#include <vector>

#include <binder/Parcel.h>

#include "vyr_tv_common.h"

namespace android {

// The zeroed buffer of one item read.
struct TvItem {
    int32_t w[VYR_TV_ITEM_WORDS] = {};
};

// n int32 words in order; words the reply lacks read 0.
void tvReadWords(const Parcel& result, int32_t* out, size_t n);

// int32 words while whole words remain.
std::vector<int> tvReadList(const Parcel& result);

// C strings while data remains, stopping at the first read that yields none.
std::vector<std::string> tvReadStrings(const Parcel& result);

// The reply's next C string into out, cut to VYR_TV_STR_MAX bytes with the
// terminator; false when the reply holds no string.
bool tvReadString(const Parcel& result, char* out);

// Copies at most max entries of list into out, converted to T; returns the
// number copied.
template <typename T>
int tvCopyList(const std::vector<int>& list, T* out, size_t max) {
    size_t n = list.size() < max ? list.size() : max;
    for (size_t i = 0; i < n; ++i) {
        out[i] = static_cast<T>(list[i]);
    }
    return static_cast<int>(n);
}

// A count-prefixed item list (word 0 the count, then the entries): copies at
// most max entries into out and returns their number, 0 when the count is not
// positive.
template <typename T>
int tvCopyItemList(const int32_t* words, T* out, size_t max) {
    if (words[0] <= 0) {
        return 0;
    }
    size_t n = static_cast<size_t>(words[0]);
    if (n > max) {
        n = max;
    }
    for (size_t i = 0; i < n; ++i) {
        out[i] = static_cast<T>(words[i + 1]);
    }
    return static_cast<int>(n);
}

// Get(i,i,i;P) of an item-value command: VYR_TV_ITEM_WORDS words into pData.
int tvReadItem(int cmd, int cmdID, int param1, int param2, int* pData);

// The value an item getter stores: for a bool, word != 0.
template <typename T>
T tvWordAs(int32_t word) {
    if constexpr (std::is_same<T, bool>::value) {
        return word != 0;
    } else {
        return static_cast<T>(word);
    }
}

// A flat item getter: read, the module's item read, fills a zeroed buffer
// for (id, param1, 0) and word 0 goes to *out; returns the read's result.
// -1 without a request for a null out.
template <typename Read, typename T>
int tvItemWord(Read read, int id, int param1, T* out) {
    if (out == nullptr) {
        return -1;
    }
    TvItem item;
    int rc = read(static_cast<VYR_TV_CMDID_E>(id), param1, 0, item.w);
    *out = tvWordAs<T>(item.w[0]);
    return rc;
}

// A flat counted item list read the same way: at most max entries into list,
// their number at *size (0 too); returns the read's result.
template <typename Read, typename T>
int tvItemList(Read read, int id, int param1, T* list, int* size, size_t max) {
    if (list == nullptr || size == nullptr) {
        return -1;
    }
    TvItem item;
    int rc = read(static_cast<VYR_TV_CMDID_E>(id), param1, 0, item.w);
    *size = tvCopyItemList(item.w, list, max);
    return rc;
}

}  // namespace android
