#pragma once
// Fuzz targets of file parsers write each input to a scratch file: plainly,
// without the fsync of the atomic writer, so an input costs microseconds.
#include <cstdio>
#include <string>

inline bool writeScratch(const std::string& path, const std::string& data) {
    std::FILE* f = std::fopen(path.c_str(), "we");
    if (f == nullptr) {
        return false;
    }
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    return std::fclose(f) == 0 && ok;
}
