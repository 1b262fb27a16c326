#pragma once
// Sound cards in a temporary root, as sysfs shows them: the card folder under
// "/sys/devices/..." that a uevent names (with "id", "device/modalias" and a
// "pcmC%uD%uc" entry) and its "/sys/class/sound/card%u" link.
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "vyrhost/atomic_file.h"
#include "vyrtest/temp_root.h"

namespace vyrtest {

struct SoundCardSpec {
    unsigned card = 1;
    unsigned device = 0;
    std::string id = "USBMic\n";
    std::string modalias = "usb:v0d8cp0014d0100dc00dsc00dp00ic01isc01ip00in00\n";
    bool pcm = true;        // the capture entry "pcmC<card>D<device>c"
    bool classLink = true;  // "/sys/class/sound/card<card>"
};

// The device path a card's uevents name (without "/sys").
inline std::string soundCardDevpath(unsigned card) {
    return "/devices/pci0000:00/0000:00:14.0/usb1/1-" + std::to_string(card) + "/1-" + std::to_string(card) +
           ":1.0/sound/card" + std::to_string(card);
}

// The uevent device path of the card's capture node.
inline std::string soundPcmDevpath(unsigned card, unsigned device) {
    return soundCardDevpath(card) + "/pcmC" + std::to_string(card) + "D" + std::to_string(device) + "c";
}

// Writes the card's files under the host folder `rootDir` that stands for
// "/" (fields the record leaves empty stay absent); returns the card's device
// path. Throws when a file cannot be made.
inline std::string writeSoundCard(const std::string& rootDir, const SoundCardSpec& spec) {
    std::string devpath = soundCardDevpath(spec.card);
    std::string dir = rootDir + "/sys" + devpath;
    auto mkdirs = [](const std::string& path) {
        if (vyrhost::makeDirs(path) != 0) {
            throw std::runtime_error("cannot make " + path);
        }
    };
    auto write = [&](const std::string& path, const std::string& text) {
        mkdirs(path.substr(0, path.rfind('/')));
        if (vyrhost::writeFileAtomic(path, text) != 0) {
            throw std::runtime_error("cannot write " + path);
        }
    };
    mkdirs(dir);
    if (!spec.id.empty()) {
        write(dir + "/id", spec.id);
    }
    if (!spec.modalias.empty()) {
        write(dir + "/device/modalias", spec.modalias);
    }
    if (spec.pcm) {
        mkdirs(dir + "/pcmC" + std::to_string(spec.card) + "D" + std::to_string(spec.device) + "c");
    }
    if (spec.classLink) {
        mkdirs(rootDir + "/sys/class/sound");
        std::string link = rootDir + "/sys/class/sound/card" + std::to_string(spec.card);
        if (::symlink(dir.c_str(), link.c_str()) != 0) {
            throw std::runtime_error("cannot link " + link);
        }
    }
    return devpath;
}

// The same in a temporary root.
inline std::string writeSoundCard(const TempRoot& root, const SoundCardSpec& spec) {
    return writeSoundCard(root.dir(), spec);
}

}  // namespace vyrtest
