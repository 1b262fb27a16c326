#include "vyrtest/karaoke_nodes.h"

#include <cstdio>
#include <sys/inotify.h>
#include <unistd.h>

#include "kernel_nodes.h"
#include "vyrhost/atomic_file.h"

namespace vyrtest {

namespace {

std::string nodeDir(const std::string& root) {
    return root + QV_KARAOKE_NODE_DIR;
}

}  // namespace

bool makeKaraokeNodes(const std::string& root, uint32_t token, uint32_t micToken) {
    if (vyrhost::makeDirs(nodeDir(root)) != 0) {
        return false;
    }
    for (const std::string& name : kernelEarBackNodeNames()) {
        std::string text;
        if (name == "tt") {
            text = std::to_string(token);
        } else if (name == "bm_com_v2") {
            char hex[16];
            std::snprintf(hex, sizeof hex, "%x", micToken);
            text = hex;
        }
        if (vyrhost::writeFileAtomic(karaokeNodePath(root, name), text) != 0) {
            return false;
        }
    }
    return true;
}

std::string karaokeNodePath(const std::string& root, const std::string& name) {
    return nodeDir(root) + "/" + name;
}

std::string readKaraokeNode(const std::string& root, const std::string& name) {
    std::string text;
    vyrhost::readFile(karaokeNodePath(root, name), &text);
    return text;
}

KaraokeNodeLog::KaraokeNodeLog(const std::string& root) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    // Opens are watched too: between two closes of one node they keep the
    // kernel from folding the second close into the first.
    if (m_fd && inotify_add_watch(m_fd.get(), nodeDir(root).c_str(), IN_OPEN | IN_CLOSE_WRITE) < 0) {
        m_fd.reset();
    }
}

std::vector<std::string> KaraokeNodeLog::take() {
    std::vector<std::string> names;
    alignas(struct inotify_event) char buf[16384];
    for (;;) {
        ssize_t n = ::read(m_fd.get(), buf, sizeof buf);
        if (n <= 0) {
            return names;
        }
        for (ssize_t at = 0; at < n;) {
            const struct inotify_event* ev = reinterpret_cast<const struct inotify_event*>(buf + at);
            if ((ev->mask & IN_CLOSE_WRITE) && ev->len > 0) {
                names.emplace_back(ev->name);
            }
            at += static_cast<ssize_t>(sizeof(struct inotify_event) + ev->len);
        }
    }
}

}  // namespace vyrtest
