#pragma once
// Fake hidraw nodes for the voice-remote input: a node file under the
// temporary root's "/dev", opened through the device seam as one end of a
// SOCK_SEQPACKET socket pair (each read gets one report, as on hidraw),
// with the ids the device-information query answers. The test sends
// reports on the other end and "unplugs" by closing it.
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <linux/hidraw.h>
#include <map>
#include <mutex>
#include <string>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "vyrhost/device_seam.h"
#include "vyrhost/unique_fd.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/wait.h"

namespace voxtest {

class FakeHidraw {
public:
    explicit FakeHidraw(const vyrtest::TempRoot& root) : m_root(root) {
        root.mkdir("/dev");
        vyrhost::DeviceHook hook;
        hook.open = [this](const std::string& path, int) { return open(path); };
        hook.ioctl = [this](int fd, unsigned long request, void* arg) { return ioctl(fd, request, arg); };
        vyrhost::setDeviceHook(hook);
    }
    ~FakeHidraw() { vyrhost::setDeviceHook({}); }

    // Adds "/dev/hidraw<n>" answering (vendor, product).
    void add(int n, uint16_t vendor, uint16_t product) {
        int sv[2];
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sv) != 0) {
            throw std::runtime_error("socketpair");
        }
        {
            std::lock_guard<std::mutex> lk(m_lock);
            Node& node = m_nodes[path(n)];
            node.vendor = vendor;
            node.product = product;
            node.test.reset(sv[0]);
            node.service.reset(sv[1]);
        }
        // Made in place, as the kernel makes a node (a temporary file and a
        // rename would show inotify another name).
        vyrhost::UniqueFd file(::open(m_root.path(path(n)).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
        if (!file) {
            throw std::runtime_error("cannot make " + path(n));
        }
    }
    // The node goes: its file and the test's end (the service's reads fail).
    void remove(int n) {
        ::unlink(m_root.path(path(n)).c_str());
        std::lock_guard<std::mutex> lk(m_lock);
        m_nodes.erase(path(n));
    }
    // Blocks while the socket is full (the service is not reading yet); the
    // lock is not held then, so the service can open its node meanwhile.
    bool send(int n, const std::vector<uint8_t>& report) {
        vyrhost::UniqueFd end;
        {
            std::lock_guard<std::mutex> lk(m_lock);
            auto it = m_nodes.find(path(n));
            if (it == m_nodes.end()) {
                return false;
            }
            end.reset(::fcntl(it->second.test.get(), F_DUPFD_CLOEXEC, 0));
        }
        return end && ::send(end.get(), report.data(), report.size(), MSG_NOSIGNAL) ==
                          static_cast<ssize_t>(report.size());
    }
    int opens(int n) {
        std::lock_guard<std::mutex> lk(m_lock);
        return m_opens[path(n)];
    }
    // Waits until the service has opened node n `count` times.
    bool waitOpened(int n, int count) {
        const std::string p = path(n);
        return m_opened.waitUntil([&](const std::vector<std::string>& all) {
            return std::count(all.begin(), all.end(), p) >= count;
        });
    }

private:
    struct Node {
        uint16_t vendor = 0;
        uint16_t product = 0;
        vyrhost::UniqueFd test, service;
    };
    static std::string path(int n) { return "/dev/hidraw" + std::to_string(n); }

    int open(const std::string& path) {
        std::lock_guard<std::mutex> lk(m_lock);
        auto it = m_nodes.find(path);
        if (it == m_nodes.end()) {
            errno = ENOENT;
            return -1;
        }
        ++m_opens[path];
        m_opened.add(path);
        int fd = ::fcntl(it->second.service.get(), F_DUPFD_CLOEXEC, 0);
        ::fcntl(fd, F_SETFL, O_NONBLOCK);
        m_ids[fd] = {it->second.vendor, it->second.product};
        return fd;
    }
    int ioctl(int fd, unsigned long request, void* arg) {
        if (request != HIDIOCGRAWINFO) {
            errno = EINVAL;
            return -1;
        }
        std::lock_guard<std::mutex> lk(m_lock);
        auto it = m_ids.find(fd);
        if (it == m_ids.end()) {
            errno = ENOTTY;
            return -1;
        }
        auto* info = static_cast<struct hidraw_devinfo*>(arg);
        info->bustype = 5;  // Bluetooth
        info->vendor = static_cast<__s16>(it->second.first);
        info->product = static_cast<__s16>(it->second.second);
        return 0;
    }

    const vyrtest::TempRoot& m_root;
    std::mutex m_lock;
    std::map<std::string, Node> m_nodes;
    std::map<std::string, int> m_opens;
    vyrtest::Recorder<std::string> m_opened;
    std::map<int, std::pair<uint16_t, uint16_t>> m_ids;  // descriptors the service opened
};

// IMA ADPCM encoding of 16-bit PCM, nibbles high first (the type 2 remote's order).
class ImaEncoder {
public:
    uint8_t code(int sample) {
        static const int steps[89] = {
            7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
            25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
            88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
            307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
            1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
            3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
            12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
        static const int indexes[8] = {-1, -1, -1, -1, 2, 4, 6, 8};
        int step = steps[m_index];
        int diff = sample - m_pred;
        uint8_t c = 0;
        if (diff < 0) {
            c = 8;
            diff = -diff;
        }
        int delta = step >> 3;
        if (diff >= step) {
            c |= 4;
            diff -= step;
            delta += step;
        }
        if (diff >= step >> 1) {
            c |= 2;
            diff -= step >> 1;
            delta += step >> 1;
        }
        if (diff >= step >> 2) {
            c |= 1;
            delta += step >> 2;
        }
        m_pred += (c & 8) ? -delta : delta;
        m_pred = m_pred < -32768 ? -32768 : (m_pred > 32767 ? 32767 : m_pred);
        m_index += indexes[c & 7];
        m_index = m_index < 0 ? 0 : (m_index > 88 ? 88 : m_index);
        return c;
    }
    // Audio reports of id 2: 20 payload bytes (40 samples) each.
    std::vector<std::vector<uint8_t>> reports(const std::vector<int16_t>& pcm) {
        std::vector<std::vector<uint8_t>> out;
        for (size_t at = 0; at + 40 <= pcm.size(); at += 40) {
            std::vector<uint8_t> r = {2};
            for (size_t i = 0; i < 40; i += 2) {
                r.push_back(static_cast<uint8_t>(code(pcm[at + i]) << 4 | code(pcm[at + i + 1])));
            }
            out.push_back(r);
        }
        return out;
    }

private:
    int m_pred = 0;
    int m_index = 0;
};

}  // namespace voxtest
