// Netlink uevent messages as the storage hot-plug watcher classifies them:
// any bytes a message may hold, cut at the watcher's receive buffer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "HotPlug.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<char> buf(data, data + (size < 1023 ? size : 1023));
    (void)storage::ClassifyUevent(buf.data(), buf.size());
    return 0;
}
