#include "chunk_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "vyrhost/atomic_file.h"

namespace quorin {
namespace crypto {

bool InputFile::open(const std::string& path) {
    // O_NONBLOCK: a FIFO or device given as input must fail here, not block in open.
    m_fd.reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st;
    if (!m_fd || ::fstat(m_fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        m_fd.reset();
        return false;
    }
    m_size = st.st_size;
    m_dev = st.st_dev;
    m_ino = st.st_ino;
    return true;
}

bool InputFile::readAt(off_t offset, unsigned char* buf, size_t size) {
    while (size > 0) {
        ssize_t n = ::pread(m_fd.get(), buf, size, offset);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        buf += n;
        size -= static_cast<size_t>(n);
        offset += n;
    }
    return true;
}

bool InputFile::isSameFile(const std::string& path) const {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && st.st_dev == m_dev && st.st_ino == m_ino;
}

AtomicOutput::~AtomicOutput() {
    if (!m_committed && !m_tmp.empty()) {
        m_fd.reset();
        ::unlink(m_tmp.c_str());
    }
}

bool AtomicOutput::open(const std::string& path) {
    m_path = path;
    std::string tmpl = path + ".tmpXXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    m_fd.reset(::mkostemp(name.data(), O_CLOEXEC));
    if (!m_fd) {
        return false;
    }
    m_tmp = name.data();
    // The mode an open that creates or empties the file would leave; the
    // temporary file stays 0600 until it is complete.
    m_mode = vyrhost::plainOpenMode(path);
    return true;
}

bool AtomicOutput::write(const unsigned char* data, size_t size) {
    return vyrhost::writeFull(m_fd.get(), data, size);
}

bool AtomicOutput::commit() {
    if (!m_fd || ::fchmod(m_fd.get(), m_mode) != 0 || ::fsync(m_fd.get()) != 0) {
        return false;
    }
    if (::close(m_fd.release()) != 0) {
        return false;
    }
    if (::rename(m_tmp.c_str(), m_path.c_str()) != 0) {
        return false;
    }
    m_committed = true;
    size_t slash = m_path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : m_path.substr(0, slash));
    vyrhost::UniqueFd dfd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dfd) {
        ::fsync(dfd.get());
    }
    return true;
}

}  // namespace crypto
}  // namespace quorin
