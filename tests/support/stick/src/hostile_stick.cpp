#include "vyrtest/hostile_stick.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <thread>

#include "vyrhost/atomic_file.h"
#include "vyrtest/wait.h"

namespace vyrtest {

namespace {

constexpr off_t kSparseBytes = 300LL * 1024 * 1024;

bool writeReal(const std::string& path, const std::string& content) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    bool ok = vyrhost::writeFull(fd, content.data(), content.size());
    return ::close(fd) == 0 && ok;
}

long statusKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    size_t len = std::strlen(key);
    while (std::getline(in, line)) {
        if (line.compare(0, len, key) == 0 && line.size() > len && line[len] == ':') {
            return std::atol(line.c_str() + len + 1);
        }
    }
    return -1;
}

}  // namespace

const char* stickEntryName(StickEntry kind) {
    switch (kind) {
        case StickEntry::Fifo:
            return "fifo";
        case StickEntry::Socket:
            return "socket";
        case StickEntry::Device:
            return "device";
        case StickEntry::LinkToDevZero:
            return "link-to-dev-zero";
        case StickEntry::LinkOutside:
            return "link-outside";
        case StickEntry::LinkLoop:
            return "link-loop";
        case StickEntry::DirLoop:
            return "dir-loop";
        case StickEntry::Sparse:
            return "sparse-300MB";
        case StickEntry::LongName:
            return "255-byte-name";
        case StickEntry::NewlineName:
            return "newline-name";
        case StickEntry::BadUtf8Name:
            return "bad-utf8-name";
        case StickEntry::DashName:
            return "dash-name";
    }
    return "?";
}

HostileStick::HostileStick(const std::string& dir) : m_dir(dir) {
    vyrhost::makeDirs(dir);
    // Big enough for the sparse file's size; its blocks are never allocated.
    m_mounted = ::mount("vyrstick", dir.c_str(), "tmpfs", 0, "size=512m,mode=0755") == 0;
}

HostileStick::~HostileStick() {
    if (m_mounted) {
        ::umount2(m_dir.c_str(), MNT_DETACH);
    }
}

std::vector<StickItem> HostileStick::populate(const std::string& ext, const std::string& content,
                                              const std::string& sub) {
    std::string folder = sub.empty() ? m_dir : m_dir + "/" + sub;
    vyrhost::makeDirs(folder);
    std::vector<StickItem> made;
    auto add = [&](StickEntry kind, const std::string& name, bool real, bool ok) {
        if (ok) {
            made.push_back({kind, name, real});
        }
    };
    auto at = [&](const std::string& name) { return folder + "/" + name; };

    if (::mkfifo(at("fifo" + ext).c_str(), 0644) == 0) {
        m_fifos.push_back(at("fifo" + ext));
        add(StickEntry::Fifo, "fifo" + ext, false, true);
    }
    add(StickEntry::Socket, "socket" + ext, false,
        ::mknod(at("socket" + ext).c_str(), S_IFSOCK | 0644, 0) == 0);
    add(StickEntry::Device, "device" + ext, false,
        ::mknod(at("device" + ext).c_str(), S_IFCHR | 0644, makedev(1, 5)) == 0);
    add(StickEntry::LinkToDevZero, "zero" + ext, false,
        ::symlink("/dev/zero", at("zero" + ext).c_str()) == 0);

    std::string target = m_outside.dir() + "/outside-" + std::to_string(m_outsideFiles.size()) + ext;
    if (writeReal(target, content)) {
        m_outsideFiles.emplace_back(target, content);
        add(StickEntry::LinkOutside, "outside" + ext, false,
            ::symlink(target.c_str(), at("outside" + ext).c_str()) == 0);
    }
    add(StickEntry::LinkLoop, "loop" + ext, false,
        ::symlink(("loop" + ext).c_str(), at("loop" + ext).c_str()) == 0);
    add(StickEntry::DirLoop, "dirloop", false, ::symlink(".", at("dirloop").c_str()) == 0);

    int fd = ::open(at("sparse" + ext).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    add(StickEntry::Sparse, "sparse" + ext, false, fd >= 0 && ::ftruncate(fd, kSparseBytes) == 0);
    if (fd >= 0) {
        ::close(fd);
    }

    std::string longName = std::string(255 - ext.size(), 'n') + ext;
    add(StickEntry::LongName, longName, true, writeReal(at(longName), content));
    add(StickEntry::NewlineName, "new\nline" + ext, true, writeReal(at("new\nline" + ext), content));
    add(StickEntry::BadUtf8Name, "bad\xff\xfe" + ext, true, writeReal(at("bad\xff\xfe" + ext), content));
    add(StickEntry::DashName, "-rf" + ext, true, writeReal(at("-rf" + ext), content));
    return made;
}

bool HostileStick::returnsWithin(const std::function<void()>& step, int ms) {
    auto done = std::make_shared<Gate>();
    std::thread worker([step, done] {
        step();
        done->open();
    });
    bool inTime = done->wait(ms);
    for (int round = 0; !inTime && round < 100 && !done->wait(100); ++round) {
        for (const std::string& fifo : m_fifos) {
            int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
    if (done->wait(0)) {
        worker.join();
    } else {
        // Still stuck on something no FIFO frees: leave it, the test has failed.
        worker.detach();
    }
    return inTime;
}

bool HostileStick::outsideUntouched() const {
    size_t entries = 0;
    for (const auto& file : m_outsideFiles) {
        std::string now;
        if (!vyrhost::readRegularFile(file.first, &now) || now != file.second) {
            return false;
        }
    }
    DIR* d = ::opendir(m_outside.dir().c_str());
    if (d == nullptr) {
        return false;
    }
    while (struct dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
            ++entries;
        }
    }
    ::closedir(d);
    return entries == m_outsideFiles.size();
}

long peakRssKb() {
    return statusKb("VmHWM");
}

long currentRssKb() {
    return statusKb("VmRSS");
}

void resetPeakRss() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

}  // namespace vyrtest
