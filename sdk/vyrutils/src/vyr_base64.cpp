#include "vyrutils/vyr_base64.h"

#include <cstdlib>
#include <cstring>

#include <glib.h>

// GLib allocates with g_malloc; callers free() the result, so it is copied
// into malloc'ed memory.
char* base64_encode(const unsigned char* data, size_t len) {
    if (data == nullptr && len > 0) {
        return nullptr;
    }
    gchar* text = g_base64_encode(data, len);
    if (text == nullptr) {
        return nullptr;
    }
    size_t n = strlen(text);
    char* out = static_cast<char*>(malloc(n + 1));
    if (out != nullptr) {
        memcpy(out, text, n + 1);
    }
    g_free(text);
    return out;
}

unsigned char* base64_decode(const char* text, size_t* outLen) {
    if (text == nullptr || outLen == nullptr) {
        return nullptr;
    }
    gsize n = 0;
    guchar* bytes = g_base64_decode(text, &n);
    // One spare byte so an empty result is still a valid allocation, and text stays NUL-terminated.
    unsigned char* out = static_cast<unsigned char*>(malloc(n + 1));
    if (out != nullptr) {
        if (n > 0) {
            memcpy(out, bytes, n);
        }
        out[n] = 0;
        *outLen = n;
    }
    g_free(bytes);
    return out;
}
