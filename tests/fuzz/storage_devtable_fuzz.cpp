// The device table's tag-length-value reader over any table bytes: the
// records built from the entries, each device-information block and each
// number item read back as the listing reads them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "DevTable.h"

using namespace storage;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy, so that a read past the table's end is caught.
    std::vector<unsigned char> table(data, data + size);
    SConnectedDevice records[DeviceTable::kMaxDevices];
    int n = trace_dev_table(table.data(), table.size(), records);
    if (n < 0 || n > DeviceTable::kMaxDevices) {
        __builtin_trap();
    }
    trace_dev_info(table.data(), table.size());
    TlvReader r(table.data(), table.size());
    uint16_t tag;
    const unsigned char* value;
    size_t len;
    while (r.Next(&tag, &value, &len)) {
        if (len >= 4) {
            (void)TlvNumber(value);
        }
    }
    return 0;
}
