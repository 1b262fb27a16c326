#pragma once
// One event datagram as a listening process receives it: a header {magic
// "EMAL", code, length} and exactly `length` payload bytes.
#include <cstddef>
#include <cstdint>

struct EmDatagram {
    uint32_t code = 0;
    const char* data = nullptr;  // inside the received buffer; null for no payload
    uint32_t len = 0;
};

// True when the `n` bytes at `buf` are one whole, well-formed event.
bool EmDecodeDatagram(const char* buf, size_t n, EmDatagram* out);
