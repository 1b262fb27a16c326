// Playlist files as the listing extracts them from a stick: any bytes, in
// any code page, turned into the stub folder of entries.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "Playlist.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = scratchDir("playlist", true) + "/list.m3u";
    if (!writeScratch(path, std::string(reinterpret_cast<const char*>(data), size))) {
        return 0;
    }
    std::map<std::string, std::string> links, titles;
    (void)storage::ExtractPlaylistToTempDir(path, links, titles);
    return 0;
}
