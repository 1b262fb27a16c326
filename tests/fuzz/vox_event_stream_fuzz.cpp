// The chat client's answer as the HTTP library hands it over: header bytes,
// then body bytes in chunks of any size, cut where the network cut them.
// Input: header, a 0 byte, then chunks each led by a length byte.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ChatGPT.h"

using quorin::service::ChatGPT;
using quorin::service::ChatHttpResponse;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    size_t cut = 0;
    while (cut < size && data[cut] != 0) {
        ++cut;
    }
    ChatHttpResponse response;
    // Header lines arrive one callback each, as the HTTP library delivers them.
    size_t at = 0;
    while (at < cut) {
        size_t end = at;
        while (end < cut && text[end] != '\n') {
            ++end;
        }
        end = end < cut ? end + 1 : end;
        std::string line(text + at, end - at);
        ChatGPT::staticHeaderWriteCallback(&line[0], 1, line.size(), &response);
        at = end;
    }
    at = cut < size ? cut + 1 : size;
    while (at < size) {
        size_t n = data[at++];
        n = n < size - at ? n : size - at;
        std::string chunk(text + at, n);
        ChatGPT::staticBodyWriteCallback(chunk.empty() ? nullptr : &chunk[0], 1, chunk.size(), &response);
        at += n;
    }
    return 0;
}
