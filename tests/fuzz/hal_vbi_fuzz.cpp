// The caption driver's records as the capture thread turns a read of them
// into caption entries: any bytes, up to the thread's read size.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "aml_vbi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The capture thread reads at most 2600 bytes into a 4096-byte entry buffer.
    const size_t n = size < 2600 ? size : 2600;
    std::vector<U8> read(data, data + n);
    std::vector<U8> entries(4096);
    size_t count = vbi_collect_entries(read.data(), read.size(), entries.data());
    if (count > entries.size() || count % 3 != 0) {
        __builtin_trap();
    }
    return 0;
}
