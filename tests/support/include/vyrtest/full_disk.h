#pragma once
// A small tmpfs mounted on a folder and filled up (root only), for writers
// on a full disk; free() makes room again, fill() takes it up again.
#include <sys/mount.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "vyrhost/atomic_file.h"

namespace vyrtest {

class FullDisk {
public:
    explicit FullDisk(const std::string& dir) : m_dir(dir) {
        m_mounted = ::mount("vyrtest", dir.c_str(), "tmpfs", 0, "size=64k") == 0;
        fill();
    }
    ~FullDisk() {
        if (m_mounted) {
            ::umount2(m_dir.c_str(), MNT_DETACH);
        }
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    bool full() const { return m_mounted && m_full; }
    void free() { ::unlink((m_dir + "/filler").c_str()); }
    // Fills what room there is again (after free() and new files).
    void fill() {
        if (!m_mounted) {
            return;
        }
        FILE* f = std::fopen((m_dir + "/filler").c_str(), "a");
        std::vector<char> block(4096, 'x');
        while (f != nullptr && std::fwrite(block.data(), 1, block.size(), f) == block.size() &&
               std::fflush(f) == 0) {
        }
        if (f != nullptr) {
            std::fclose(f);
        }
        m_full = vyrhost::writeFileAtomic(m_dir + "/probe", std::string(4096, 'x')) != 0;
    }

private:
    std::string m_dir;
    bool m_mounted = false;
    bool m_full = false;
};

}  // namespace vyrtest
