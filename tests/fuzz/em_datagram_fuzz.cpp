// Event-manager datagrams as a listening process receives them from any local
// sender: only whole, well-formed events pass, and their payload lies inside
// the datagram.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "em_datagram.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the datagram's size, so a read past it is caught.
    std::vector<char> buf(data, data + size);
    EmDatagram ev;
    if (EmDecodeDatagram(buf.data(), buf.size(), &ev) && ev.len > 0) {
        std::vector<char> payload(ev.data, ev.data + ev.len);
        (void)payload;
    }
    return 0;
}
