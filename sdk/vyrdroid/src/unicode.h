#pragma once
// UTF-8 <-> UTF-16 conversion for String8 and String16. Bad input bytes
// become U+FFFD instead of being dropped silently.
#include <string>

namespace android {
namespace detail {

std::u16string utf8ToUtf16(const char* s, size_t len);
std::string utf16ToUtf8(const char16_t* s, size_t len);

}  // namespace detail
}  // namespace android
