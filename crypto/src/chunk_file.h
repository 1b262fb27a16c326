#pragma once
// File ends of the chunked operations: an input read at offsets, and an
// output written to a temporary file beside its target and renamed over it
// only when every byte is on disk.
#include <cstddef>
#include <string>
#include <sys/types.h>

#include "vyrhost/unique_fd.h"

namespace quorin {
namespace crypto {

class InputFile {
public:
    // A regular file; false when it cannot be opened.
    bool open(const std::string& path);
    off_t size() const { return m_size; }
    // Exactly `size` bytes at `offset`; false on an error or an early end.
    bool readAt(off_t offset, unsigned char* buf, size_t size);
    // True when `path` names this same file (any link to it).
    bool isSameFile(const std::string& path) const;

private:
    vyrhost::UniqueFd m_fd;
    off_t m_size = 0;
    dev_t m_dev = 0;
    ino_t m_ino = 0;
};

class AtomicOutput {
public:
    ~AtomicOutput();  // removes the temporary file unless committed
    bool open(const std::string& path);
    bool write(const unsigned char* data, size_t size);
    // fsync, close, rename over the target, fsync of its folder.
    bool commit();

private:
    vyrhost::UniqueFd m_fd;
    std::string m_path;
    std::string m_tmp;
    mode_t m_mode = 0600;
    bool m_committed = false;
};

}  // namespace crypto
}  // namespace quorin
