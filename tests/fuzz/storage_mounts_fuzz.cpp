// The kernel's mount table and partition list as the storage service reads
// them: any text, octal escapes and all. Input: a mount table, then a 0 byte
// and a partition list.
#include <cstddef>
#include <cstdint>
#include <string>

#include "BlockProbe.h"
#include "MountTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t cut = text.find('\0');
    for (const storage::MountEntry& e : storage::ParseMountTable(text.substr(0, cut))) {
        (void)storage::IsUnder(e.mountPoint, e.device);
    }
    if (cut != std::string::npos) {
        (void)storage::ParseKernelStorageDevices(text.substr(cut + 1));
    }
    return 0;
}
