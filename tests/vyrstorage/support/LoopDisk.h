#pragma once
// A file-system image on a loop device for the storage tests (root only).
// The destructor unmounts whatever still uses the device and detaches it,
// also after a failed test.
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <vector>

#include "MountTable.h"
#include "vyrtest/process.h"

// Total and used megabytes of the file system mounted at `mountPoint`, as the usage tool reports them.
inline std::pair<uint32_t, uint32_t> DfMegabytes(const std::string& mountPoint) {
    std::string out;
    if (vyrtest::runToEnd({"df", "-Pm", mountPoint}, &out) != 0) {
        return {0, 0};
    }
    std::istringstream lines(out);
    std::string header, line, fs;
    unsigned long total = 0, used = 0;
    std::getline(lines, header);
    std::getline(lines, line);
    std::istringstream words(line);
    words >> fs >> total >> used;
    return {static_cast<uint32_t>(total), static_cast<uint32_t>(used)};
}

class LoopDisk {
public:
    // Makes a `megabytes` image in `dir` and attaches it; name() is empty on failure. With
    // `partitions`, the image gets a partition table of that many equal partitions first and
    // the kernel lists them as <name>p1, <name>p2, ...
    LoopDisk(const std::string& dir, const std::string& file, int megabytes, int partitions = 0)
        : m_image(dir + "/" + file) {
        if (vyrtest::runToEnd({"truncate", "-s", std::to_string(megabytes) + "M", m_image}) != 0) {
            return;
        }
        std::string out;
        if (partitions > 0) {
            std::string layout = "label: dos\n";
            for (int i = 0; i < partitions; ++i) {
                layout += i + 1 < partitions ? "size=" + std::to_string((megabytes - 2) / partitions) + "M\n"
                                             : ",\n";
            }
            if (vyrtest::runToEnd({"sh", "-c", "printf '%s' \"$0\" | sfdisk -q \"$1\"", layout, m_image},
                                  &out) != 0) {
                return;
            }
        }
        Argv attach = {"losetup", "--find", "--show"};
        if (partitions > 0) {
            attach.push_back("--partscan");
        }
        attach.push_back(m_image);
        if (vyrtest::runToEnd(attach, &out) != 0) {
            return;
        }
        while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) {
            out.pop_back();
        }
        if (out.compare(0, 5, "/dev/") == 0) {
            m_device = out;
        }
        // The partitions are added at once, whenever the kernel's own scan would come.
        if (partitions > 0 && !m_device.empty()) {
            vyrtest::runToEnd({"partx", "-a", m_device}, &out);
        }
    }
    ~LoopDisk() {
        if (m_device.empty()) {
            return;
        }
        for (const storage::MountEntry& m : storage::ReadMountTable()) {
            if (m.device == m_device || m.device.compare(0, m_device.size() + 1, m_device + "p") == 0) {
                umount2(m.mountPoint.c_str(), MNT_DETACH);
            }
        }
        Detach();
    }

    // Runs a file-system maker with the device (or its partition `part`) as its last argument.
    bool Format(std::vector<std::string> argv, int part = 0) {
        argv.push_back(part > 0 ? m_device + "p" + std::to_string(part) : m_device);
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
    using Argv = std::vector<std::string>;
    std::string m_image;
    std::string m_device;
    bool m_detached = false;
};
