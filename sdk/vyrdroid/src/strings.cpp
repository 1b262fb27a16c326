#include <utils/String16.h>
#include <utils/String8.h>

#include <cstdio>
#include <cstring>

#include "unicode.h"

namespace android {

namespace {
size_t length16(const char16_t* s) {
    size_t n = 0;
    while (s[n] != 0) ++n;
    return n;
}
}  // namespace

String8::String8(const String16& s) : mStr(detail::utf16ToUtf8(s.c_str(), s.size())) {}
String8::String8(const char16_t* s) : mStr(s ? detail::utf16ToUtf8(s, length16(s)) : std::string()) {}
String8::String8(const char16_t* s, size_t len) : mStr(s ? detail::utf16ToUtf8(s, len) : std::string()) {}

String8 String8::formatV(const char* fmt, va_list args) {
    String8 r;
    r.appendFormatV(fmt, args);
    return r;
}

String8 String8::format(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    String8 r = formatV(fmt, ap);
    va_end(ap);
    return r;
}

int String8::appendFormat(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    int r = appendFormatV(fmt, ap);
    va_end(ap);
    return r;
}

int String8::appendFormatV(const char* fmt, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n < 0) {
        return -1;
    }
    size_t old = mStr.size();
    mStr.resize(old + static_cast<size_t>(n) + 1);
    std::vsnprintf(&mStr[old], static_cast<size_t>(n) + 1, fmt, args);
    mStr.resize(old + static_cast<size_t>(n));
    return 0;
}

ssize_t String8::find(const char* other, size_t start) const {
    if (other == nullptr) {
        return -1;
    }
    size_t at = mStr.find(other, start);
    return at == std::string::npos ? -1 : static_cast<ssize_t>(at);
}

String16::String16(const char* utf8) : mStr(utf8 ? detail::utf8ToUtf16(utf8, std::strlen(utf8)) : u"") {}
String16::String16(const char* utf8, size_t len) : mStr(utf8 ? detail::utf8ToUtf16(utf8, len) : u"") {}
String16::String16(const char16_t* s) : mStr(s ? std::u16string(s, length16(s)) : u"") {}
String16::String16(const char16_t* s, size_t len) : mStr(s ? std::u16string(s, len) : u"") {}
String16::String16(const String8& s) : mStr(detail::utf8ToUtf16(s.c_str(), s.size())) {}

}  // namespace android
