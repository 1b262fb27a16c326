#pragma once
// Fuzz targets of file parsers write each input to a scratch file: plainly,
// without the fsync of the atomic writer, so an input costs microseconds.
#include <cstdio>
#include <cstdlib>
#include <string>

// A private folder of this process for scratch files, made on first use; with
// asRoot it is also the device root (VYR_ROOT) the parsers read under.
inline std::string scratchDir(const std::string& tag, bool asRoot) {
    std::string tmpl = "/tmp/vyr-fuzz-" + tag + "-XXXXXX";
    const char* made = ::mkdtemp(&tmpl[0]);
    std::string dir = made != nullptr ? made : "/tmp";
    if (asRoot) {
        ::setenv("VYR_ROOT", dir.c_str(), 1);
    }
    return dir;
}

inline bool writeScratch(const std::string& path, const std::string& data) {
    std::FILE* f = std::fopen(path.c_str(), "we");
    if (f == nullptr) {
        return false;
    }
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    return std::fclose(f) == 0 && ok;
}
