#pragma once
// A file-system image on a loop device for the storage tests (root only).
// The destructor unmounts whatever still uses the device and detaches it,
// also after a failed test.
#include <string>
#include <sys/mount.h>
#include <vector>

#include "MountTable.h"
#include "vyrtest/process.h"

class LoopDisk {
public:
    // Makes a `megabytes` image in `dir` and attaches it; name() is empty on failure.
    LoopDisk(const std::string& dir, const std::string& file, int megabytes) : m_image(dir + "/" + file) {
        if (vyrtest::runToEnd({"truncate", "-s", std::to_string(megabytes) + "M", m_image}) != 0) {
            return;
        }
        std::string out;
        if (vyrtest::runToEnd({"losetup", "--find", "--show", m_image}, &out) != 0) {
            return;
        }
        while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) {
            out.pop_back();
        }
        if (out.compare(0, 5, "/dev/") == 0) {
            m_device = out;
        }
    }
    ~LoopDisk() {
        if (m_device.empty()) {
            return;
        }
        for (const storage::MountEntry& m : storage::ReadMountTable()) {
            if (m.device == m_device) {
                umount2(m.mountPoint.c_str(), MNT_DETACH);
            }
        }
        Detach();
    }

    // Runs a file-system maker with the device as its last argument.
    bool Format(std::vector<std::string> argv) {
        argv.push_back(m_device);
        std::string out;
        return !m_device.empty() && vyrtest::runToEnd(argv, &out) == 0;
    }
    // Detaches now; while mounted, the kernel lets it go at the last unmount.
    void Detach() {
        if (!m_device.empty() && !m_detached) {
            vyrtest::runToEnd({"losetup", "-d", m_device});
            m_detached = true;
        }
    }
    const std::string& device() const { return m_device; }
    std::string name() const { return m_device.size() > 5 ? m_device.substr(5) : ""; }
    const std::string& image() const { return m_image; }

private:
    std::string m_image;
    std::string m_device;
    bool m_detached = false;
};
