#include "VyrFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "VyrIOException.h"
#include "vyrhost/unique_fd.h"

namespace {
const int kPieceLen = 255;
}

VyrFile::VyrFile(const std::string& path) {
    // Never waits in open() (a FIFO in the file's place) and never reads a
    // device, which would have no end; a folder still fails at its first read.
    vyrhost::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st;
    if (!fd || ::fstat(fd.get(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) {
        throw VyrIOException("open " + path + " failed");
    }
    m_ptr = ::fdopen(fd.get(), "re");
    if (m_ptr == nullptr) {
        throw VyrIOException("open " + path + " failed");
    }
    fd.release();
}

VyrFile::~VyrFile() {
    std::fclose(m_ptr);
}

bool VyrFile::isEmpty() const {
    struct stat st;
    return ::fstat(fileno(m_ptr), &st) != 0 || st.st_size == 0;
}

bool VyrFile::isEOF() const {
    return std::feof(m_ptr) != 0;
}

std::string VyrFile::nextRow() {
    m_u32PreRowPos = std::ftell(m_ptr);
    char buf[kPieceLen + 1];
    if (std::fgets(buf, sizeof buf, m_ptr) == nullptr) {
        if (std::ferror(m_ptr)) {
            throw VyrIOException("read err.");
        }
        return std::string();
    }
    std::string row(buf);
    if (!row.empty() && row.back() == '\n') {
        row.pop_back();
    }
    if (row.empty() || row[0] == '#' || row[0] == '\r' ||
        row.find_first_not_of(" \t\r\n\v\f") == std::string::npos) {
        return std::string();
    }
    return row;
}

void VyrFile::rollBack() {
    std::fseek(m_ptr, m_u32PreRowPos, SEEK_SET);
}
