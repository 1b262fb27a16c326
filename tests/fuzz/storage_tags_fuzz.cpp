// Media files on a stick as the directory listing reads their tags: any bytes
// under a media name (the extension picks the tag reader), listed with the
// rest of their folder the way a client asks for it.
// Input: the extension byte, then the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "DirListing.h"
#include "StorageConfig.h"
#include "scratch_file.h"
#include "vyrhost/atomic_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = [] {
        scratchDir("tags", true);
        std::string dir = storage::MountRoot() + "/usb1/music";
        vyrhost::makeDirs(dir, 0755);
        return dir;
    }();
    if (size == 0) {
        return 0;
    }
    static const char* const kExtensions[] = {".mp3", ".flac", ".ogg", ".m4a",
                                              ".wav", ".wma",  ".ape", ".aiff"};
    const std::string path =
        folder + "/track" + kExtensions[data[0] % (sizeof kExtensions / sizeof kExtensions[0])];
    if (!writeScratch(path, std::string(reinterpret_cast<const char*>(data) + 1, size - 1))) {
        return 0;
    }
    const std::string request = folder + "/" + '\0';
    (void)storage::ReadDirAdvanced(request, static_cast<int>(request.size()), 1, [](const std::string&) {});
    std::remove(path.c_str());
    return 0;
}
