#pragma once
// A tmpfs mounted on a test folder (root only); unmounted by the destructor,
// also after a failed test.
#include <cerrno>
#include <cstring>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>

#include "vyrhost/atomic_file.h"

class TmpfsMount {
public:
    // `dir` is made as needed; ok() tells whether the mount took place.
    explicit TmpfsMount(const std::string& dir, const std::string& size = "16m") : m_dir(dir) {
        vyrhost::makeDirs(dir, 0755);
        m_ok = mount("vyrtest", dir.c_str(), "tmpfs", 0, ("size=" + size + ",mode=0755").c_str()) == 0;
        m_err = m_ok ? "" : strerror(errno);
    }
    ~TmpfsMount() {
        if (m_ok) {
            umount2(m_dir.c_str(), MNT_DETACH);
        }
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;
    bool ok() const { return m_ok; }
    const std::string& error() const { return m_err; }
    const std::string& dir() const { return m_dir; }

private:
    std::string m_dir;
    bool m_ok = false;
    std::string m_err;
};
