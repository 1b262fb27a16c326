#pragma once
// How the proxies turn a routine's answer into a declared result.
#include <type_traits>

namespace android {

// A bool read from a value routine: its -1 is a failed request, not "on".
inline bool tvFlag(int value) {
    return value != 0 && value != -1;
}
inline bool tvFlag(bool value) {
    return value;
}

template <typename R, typename V>
R tvResult(V value) {
    if constexpr (std::is_same<R, bool>::value) {
        return tvFlag(value);
    } else {
        return static_cast<R>(value);
    }
}

}  // namespace android
