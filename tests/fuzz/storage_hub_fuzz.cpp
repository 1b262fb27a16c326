// Storage requests as the storage host hands them to the command hub: any
// command code of the storage module, with any argument bytes behind it.
// The service runs on a private root, with no tool on the search path, so
// that the few command lines its gate accepts start nothing.
// Input: the command's offset from the first code, then the arguments.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <binder/Parcel.h>

#include "StorageModuleCmd.h"
#include "StorageModuleHub.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static StorageModuleHub* hub = [] {
        scratchDir("storagehub", true);
        ::setenv("PATH", "/nonexistent", 1);
        return new StorageModuleHub();
    }();
    if (size == 0) {
        return 0;
    }
    const int32_t code = STORAGE_FS_REMOVE + data[0] % (STORAGE_VOLD_BUTT - STORAGE_FS_REMOVE + 1);
    android::Parcel request, reply;
    request.writeInt32(code);
    request.write(data + 1, size - 1);
    request.setDataPosition(0);
    (void)hub->invoke(request, &reply);
    return 0;
}
