#pragma once
// Line reader of the command files: lines come in pieces of at most 255
// characters, comment and blank lines read as empty, and the last line can be
// read again.
#include <cstdio>
#include <string>

class VyrFile {
public:
    // Opens `path` (a host path) for reading; throws VyrIOException when it cannot.
    explicit VyrFile(const std::string& path);
    ~VyrFile();
    VyrFile(const VyrFile&) = delete;
    VyrFile& operator=(const VyrFile&) = delete;

    bool isEmpty() const;
    bool isEOF() const;
    // The next line without its newline, or "" for an ignored line (and at the end).
    // Throws VyrIOException("read err.") on a read failure.
    std::string nextRow();
    // Back to the start of the last line read.
    void rollBack();

private:
    FILE* m_ptr = nullptr;
    long m_u32PreRowPos = 0;
};
