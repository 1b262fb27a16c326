#include "platform_state.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "QuorinRecords.h"
#include "vyrhost/atomic_file.h"
#include "vyrhost/root_path.h"

namespace quorin {
namespace standin {

namespace {

// Members of `changes` replace those of `state`; objects merge one level deep,
// so a file or a control call may name only the fields it changes.
void mergeInto(Json::Value& state, const Json::Value& changes) {
    for (const auto& key : changes.getMemberNames()) {
        const Json::Value& v = changes[key];
        if (v.isObject() && state[key].isObject()) {
            for (const auto& sub : v.getMemberNames()) {
                state[key][sub] = v[sub];
            }
        } else {
            state[key] = v;
        }
    }
}

}  // namespace

Json::Value PlatformState::defaults() {
    pemora::ipc::DeviceInfo dev;
    dev.deviceId = "0000000000000001";
    dev.customer = "vyr";
    dev.project = "tv3";
    dev.brand = "Vyr";
    dev.model = "VYR-55U";
    dev.macAddress = "02:00:00:00:00:01";
    dev.country = "US";
    dev.regionCode = "US";
    dev.languageCode = "en";
    dev.osVersion = "3.0";
    dev.screenSize = "55";
    dev.panelResolution = 2160;
    dev.chip = "T982";
    dev.deviceName = "Vyr TV";
    pemora::ipc::NetInfo net;
    net.connected = true;
    net.ipAddress = "192.0.2.10";
    pemora::ipc::BtInfo bt;

    Json::Value s(Json::objectValue);
    s["deviceInfo"] = pemora::ipc::toJson(dev);
    s["volume"] = 25;
    s["mute"] = false;
    s["soundOutput"] = 0;
    s["usbDiskPath"] = "";  // empty: no USB disk mounted
    s["netInfo"] = pemora::ipc::toJson(net);
    s["btInfo"] = pemora::ipc::toJson(bt);
    s["zenAI"] = true;
    Json::Value vc(Json::objectValue);
    vc["ret"] = true;
    s["voiceControlReply"] = vc;
    return s;
}

bool PlatformState::load(const std::string& devicePath, std::string* error) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_path = vyrhost::rootPath(devicePath);
    m_state = defaults();
    vyrhost::removeStaleTemps(m_path);
    std::string text;
    if (!vyrhost::readFile(m_path, &text)) {
        if (errno == ENOENT) {
            return true;
        }
        *error = m_path + ": " + std::strerror(errno);
        return false;
    }
    Json::CharReaderBuilder rb;
    std::unique_ptr<Json::CharReader> reader(rb.newCharReader());
    Json::Value file;
    std::string errs;
    if (!reader->parse(text.data(), text.data() + text.size(), &file, &errs) || !file.isObject()) {
        *error = m_path + ": not a JSON object: " + errs;
        return false;
    }
    mergeInto(m_state, file);
    return true;
}

Json::Value PlatformState::get(const char* key) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state[key];
}

Json::Value PlatformState::snapshot() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state;
}

// A volume is what a TV shows: a whole number 0 to 100.
bool validVolume(const Json::Value& state, std::string* error) {
    if (!state.isMember("volume")) {
        return true;
    }
    const Json::Value& v = state["volume"];
    if ((v.type() == Json::intValue || v.type() == Json::uintValue) && v.asLargestInt() >= 0 &&
        v.asLargestInt() <= 100) {
        return true;
    }
    *error = "volume must be a whole number 0 to 100, not " + Json::FastWriter().write(v);
    while (!error->empty() && error->back() == '\n') {
        error->pop_back();
    }
    return false;
}

bool PlatformState::merge(const Json::Value& changes, std::string* error) {
    if (!changes.isObject()) {
        *error = "state changes must be an object";
        return false;
    }
    if (!validVolume(changes, error)) {
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    mergeInto(m_state, changes);
    std::string dir = m_path.substr(0, m_path.rfind('/'));
    Json::StreamWriterBuilder wb;
    if (vyrhost::makeDirs(dir, 0755) != 0 ||
        vyrhost::writeFileAtomic(m_path, Json::writeString(wb, m_state) + "\n", 0644) != 0) {
        *error = m_path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace standin
}  // namespace quorin
