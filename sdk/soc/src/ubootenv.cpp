#include "vyrsoc/ubootenv.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "vyrhost/atomic_file.h"
#include "vyrhost/root_path.h"
#include "vyrsoc/sim.h"

namespace {

const char kEnvFile[] = "/dev/ubootenv";

// Updates of this process are read-modify-write of one file.
std::mutex& envLock() {
    static std::mutex* lock = new std::mutex();
    return *lock;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return lines;
}

bool isLineOf(const std::string& line, const std::string& key) {
    return line.size() > key.size() && line.compare(0, key.size(), key) == 0 && line[key.size()] == '=';
}

}  // namespace

Ubootenv::Ubootenv() {
    vyrsoc::sim::record("Ubootenv::Ubootenv");
}

Ubootenv::~Ubootenv() = default;

const char* Ubootenv::getValue(const char* key) {
    vyrsoc::sim::record("Ubootenv::getValue", vyrsoc::sim::args(key));
    if (key == nullptr || *key == '\0') {
        return nullptr;
    }
    std::string text;
    {
        std::lock_guard<std::mutex> lock(envLock());
        if (!vyrhost::readFile(vyrhost::rootPath(kEnvFile), &text)) {
            return nullptr;
        }
    }
    for (const std::string& line : splitLines(text)) {
        if (isLineOf(line, key)) {
            mValue = line.substr(std::strlen(key) + 1);
            return mValue.c_str();
        }
    }
    return nullptr;
}

int Ubootenv::updateValue(const char* key, const char* value) {
    vyrsoc::sim::record("Ubootenv::updateValue", vyrsoc::sim::args(key, value));
    int programmed = vyrsoc::sim::resultOr("Ubootenv::updateValue", 0);
    // A key or value with a line break would forge other variables.
    if (programmed < 0 || key == nullptr || value == nullptr || *key == '\0' || std::strchr(key, '=') ||
        std::strpbrk(key, "\n\r") || std::strpbrk(value, "\n\r")) {
        return -1;
    }
    std::lock_guard<std::mutex> lock(envLock());
    std::string path = vyrhost::rootPath(kEnvFile);
    std::string text;
    // Only a missing environment starts empty: one that cannot be read must
    // not be replaced by the single variable written here.
    if (!vyrhost::readFile(path, &text)) {
        if (errno != ENOENT) {
            std::fprintf(stderr, "Ubootenv: cannot read %s: %s, not updated\n", path.c_str(),
                         std::strerror(errno));
            return -1;
        }
        text.clear();
    }
    std::string out;
    bool replaced = false;
    for (const std::string& line : splitLines(text)) {
        if (isLineOf(line, key)) {
            if (replaced) {
                continue;
            }
            out += std::string(key) + "=" + value + "\n";
            replaced = true;
        } else if (!line.empty()) {
            out += line + "\n";
        }
    }
    if (!replaced) {
        out += std::string(key) + "=" + value + "\n";
    }
    return vyrhost::writeFileAtomic(path, out, 0644) == 0 ? 0 : -1;
}
