// The settings store's backing file as a later process opens it: any bytes,
// then every item read back the way the network manager reads its own.
#include <cstddef>
#include <cstdint>
#include <string>

#include <json/value.h>

#include "scratch_file.h"
#include "vyrutils/hx_storage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = scratchDir("settings", false) + "/settings.json";
    if (!writeScratch(path, std::string(reinterpret_cast<const char*>(data), size))) {
        return 0;
    }
    if (HX_Storage_OpenFile(path) == 0) {
        for (const char* key : {"netmgr:type", "netmgr:last_wifi", "netmgr:ipv6_enable", ""}) {
            Json::Value value;
            (void)HX_Storage_GetItem(key, &value);
        }
    }
    // Back to memory only, so that no input's items reach the next one.
    (void)HX_Storage_OpenFile("");
    return 0;
}
