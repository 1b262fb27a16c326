#pragma once
// Readers of result parcels shared by the proxy classes. Nothing here reads
// past a reply's end, and every copy into a caller's buffer is bounded.
#include <stddef.h>
#include <stdint.h>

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

}  // namespace android
