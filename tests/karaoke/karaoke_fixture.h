#pragma once
// The karaoke service's surroundings in a temporary root: sys.ini and the
// engine's configuration as rootfs/ ships them, the karaoke driver's nodes,
// the platform at volume 100, and the stand-in platform and application
// manager in child processes; USB sound cards as sysfs shows them.
#include <memory>
#include <sstream>
#include <stdexcept>
#include <unistd.h>
#include <vector>
#include <string>

#include <json/json.h>

#include "CommonIPCClient.h"
#include "vyrhost/atomic_file.h"
#include "vyrtest/karaoke_nodes.h"
#include "vyrtest/platform_standins.h"
#include "vyrtest/process.h"
#include "vyrtest/sound_cards.h"
#include "vyrtest/temp_root.h"

namespace karaoketest {

inline vyrtest::SoundCardSpec soundCard(unsigned card, const char* id, const char* modalias) {
    vyrtest::SoundCardSpec spec;
    spec.card = card;
    spec.id = id;
    spec.modalias = modalias;
    return spec;
}
// Cards the scan takes or filters out.
inline vyrtest::SoundCardSpec engineCard(unsigned card = 1) {
    return soundCard(card, "USBMIC\n", "usb:v0C76p161Fd0100dc00dsc00dp00ic01isc01ip00in00\n");
}
inline vyrtest::SoundCardSpec otherVendorCard(unsigned card = 1) {
    return soundCard(card, "USBMic\n", "usb:v0d8cp0014d0100dc00dsc00dp00ic01isc01ip00in00\n");
}
inline vyrtest::SoundCardSpec remoteCard(unsigned card = 2) {
    return soundCard(card, "Remote\n", "usb:v33FApFF02d0001dc00\n");
}
inline vyrtest::SoundCardSpec builtinCard(unsigned card = 3) {
    return soundCard(card, "HDMI\n", "platform:snd-hdmi\n");
}

inline std::string shipped(const std::string& devicePath) {
    std::string text;
    if (!vyrhost::readFile(std::string(VYR_SOURCE_DIR) + "/rootfs" + devicePath, &text)) {
        throw std::runtime_error("rootfs has no " + devicePath);
    }
    return text;
}

inline bool waitService(const std::string& name) {
    return vyrtest::waitIpcService(name);
}

inline bool serviceAnswers(const std::string& name) {
    return vyrtest::runToEnd({vyrtest::builtProgram("ipccall"), name, R"({"method":"isEnable"})"}) != 2;
}

struct KaraokeRoot {
    // withConfig: the engine's profile files (without them the engine cannot start).
    explicit KaraokeRoot(bool withConfig = true) {
        root.write("/factory/sys.ini", shipped("/factory/sys.ini"));
        if (withConfig) {
            addConfig();
        }
        root.write("/data/quorin/platform.json", R"({"volume": 100, "mute": false, "soundOutput": 0})");
        if (!vyrtest::makeKaraokeNodes(root.dir())) {
            throw std::runtime_error("cannot make the karaoke nodes");
        }
    }
    void addConfig() {
        for (const char* file : {"config.json", "environmental_sound.json"}) {
            const std::string path = std::string("/orvell/third/ferrant/quorin/") + file;
            root.write(path, shipped(path));
        }
    }
    void plug(const vyrtest::SoundCardSpec& spec) { vyrtest::writeSoundCard(root, spec); }
    void unplug(unsigned card) {
        ::unlink(root.path("/sys/class/sound/card" + std::to_string(card)).c_str());
        vyrtest::removeTree(root.path("/sys" + vyrtest::soundCardDevpath(card)));
    }
    std::string node(const std::string& name) const { return vyrtest::readKaraokeNode(root.dir(), name); }

    vyrtest::TempRoot root;
};

// quorinplatformd (with `platformArgs`) and appmgrd.
struct Platform : vyrtest::PlatformStandIns {
    using vyrtest::PlatformStandIns::PlatformStandIns;
    bool up() { return waitService("quorin.platform") && waitService("gam"); }
    // The records programs sent the application manager.
    Json::Value records() {
        std::string out;
        vyrtest::runToEnd({vyrtest::builtProgram("ipccall"), "gam", R"({"method":"records"})"}, &out);
        Json::Value v;
        std::istringstream in(out);
        Json::CharReaderBuilder reader;
        std::string errors;
        Json::parseFromStream(reader, in, &v, &errors);
        return v;
    }
    bool sawStarted() {
        for (const Json::Value& r : records()) {
            if (r["sender"] == "Karaoke" && r["command"] == "started") {
                return true;
            }
        }
        return false;
    }
};

// A raw client of "zemios.karaoke".
struct RawClient {
    bool link() {
        client = std::make_shared<pemora::ipc::CommonIPCClient>();
        return client->init("zemios.karaoke");
    }
    // sendCmd's answer; `reply` holds the reply (left "untouched" on errors).
    bool call(const std::string& method, Json::Value* reply, const Json::Value* param = nullptr) {
        Json::Value req(Json::objectValue);
        req["method"] = method;
        if (param != nullptr) {
            req["param"] = *param;
        }
        *reply = "untouched";
        return client->sendCmd(req, *reply);
    }
    std::shared_ptr<pemora::ipc::CommonIPCClient> client;
};

inline size_t countOf(const std::string& text, const std::string& needle) {
    size_t n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
        ++n;
    }
    return n;
}

}  // namespace karaoketest
