#include "vyrtest/temp_root.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "vyrhost/atomic_file.h"

namespace vyrtest {

void removeTree(const std::string& dir) {
    struct stat st;
    if (::lstat(dir.c_str(), &st) != 0) {
        return;
    }
    if (!S_ISDIR(st.st_mode)) {
        ::unlink(dir.c_str());
        return;
    }
    DIR* d = ::opendir(dir.c_str());
    if (d != nullptr) {
        while (struct dirent* e = ::readdir(d)) {
            if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) {
                continue;
            }
            removeTree(dir + "/" + e->d_name);
        }
        ::closedir(d);
    }
    ::rmdir(dir.c_str());
}

static std::string makeTemp(const char* prefix) {
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && tmp[0] ? tmp : "/tmp") + "/" + prefix + "XXXXXX";
    std::string buf = tmpl;
    if (::mkdtemp(&buf[0]) == nullptr) {
        throw std::runtime_error("mkdtemp failed: " + std::string(std::strerror(errno)));
    }
    return buf;
}

TempRoot::TempRoot() : m_dir(makeTemp("vyrroot.")) {
    const char* old = std::getenv("VYR_ROOT");
    if (old != nullptr) {
        m_hadRoot = true;
        m_oldRoot = old;
    }
    ::setenv("VYR_ROOT", m_dir.c_str(), 1);
}

TempRoot::~TempRoot() {
    if (m_hadRoot) {
        ::setenv("VYR_ROOT", m_oldRoot.c_str(), 1);
    } else {
        ::unsetenv("VYR_ROOT");
    }
    removeTree(m_dir);
}

std::string TempRoot::path(const std::string& devicePath) const {
    if (devicePath.empty() || devicePath[0] != '/') {
        return m_dir + "/" + devicePath;
    }
    return m_dir + devicePath;
}

std::string TempRoot::write(const std::string& devicePath, const std::string& content) const {
    std::string p = path(devicePath);
    std::string parent = p.substr(0, p.rfind('/'));
    if (vyrhost::makeDirs(parent) != 0 || vyrhost::writeFileAtomic(p, content) != 0) {
        throw std::runtime_error("cannot write fixture " + p);
    }
    return p;
}

std::string TempRoot::mkdir(const std::string& devicePath) const {
    std::string p = path(devicePath);
    if (vyrhost::makeDirs(p) != 0) {
        throw std::runtime_error("cannot make folder " + p);
    }
    return p;
}

bool TempRoot::exists(const std::string& devicePath) const {
    struct stat st;
    return ::lstat(path(devicePath).c_str(), &st) == 0;
}

std::string TempRoot::read(const std::string& devicePath) const {
    std::string data;
    vyrhost::readFile(path(devicePath), &data);
    return data;
}

TempDir::TempDir() : m_dir(makeTemp("vyrtmp.")) {}
TempDir::~TempDir() {
    removeTree(m_dir);
}

}  // namespace vyrtest
