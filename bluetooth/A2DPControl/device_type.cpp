// The bluez-alsa role: found in the process list, switched with its control
// script (found through PATH). Every command runs by argument vector.
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "A2DPControl.h"
#include "a2dp_log.h"
#include "vyrhost/program_runner.h"
#include "vyrhost/root_path.h"
#include "vyrhost/sleep_seam.h"

namespace quorin {
namespace bluetooth {
namespace A2DP {

namespace {

const char kScript[] = "bluez-alsa.sh";

// Runs argv with its standard output read into `out`; the program's exit status.
int runReading(const std::vector<std::string>& argv, std::string& out) {
    out.clear();
    vyrhost::RunOptions options;
    options.output = &out;
    options.captureStderr = false;
    return vyrhost::runProgram(argv, options);
}

// The lines of `text` that hold `word`, each with its line break.
std::string linesWith(const std::string& text, const std::string& word) {
    std::istringstream in(text);
    std::string line;
    std::string picked;
    while (std::getline(in, line)) {
        if (line.find(word) != std::string::npos) picked += line + "\n";
    }
    return picked;
}

}  // namespace

bool Control::getDeviceType(DeviceType& out) {
    std::string listing;
    int status = runReading({"ps", "-ef"}, listing);
    std::string result = linesWith(listing, "bluealsa");
    A2DP_INFO("result: %s", result.c_str());
    if (status != 0) return false;
    bool sink = result.find("a2dp-sink") != std::string::npos;
    bool source = result.find("a2dp-source") != std::string::npos;
    DeviceType type = DEVICE_TYPE_NONE;
    if (sink && source) {
        type = DEVICE_TYPE_SINK_SOURCE;
    } else if (sink) {
        type = DEVICE_TYPE_SINK;
    } else if (source) {
        type = DEVICE_TYPE_SOURCE;
    }
    out = type;
    A2DP_INFO("current type: %d", static_cast<int>(type));
    return true;
}

bool Control::setDeviceType(DeviceType type) {
    DeviceType current = DEVICE_TYPE_NONE;
    if (!getDeviceType(current)) current = DEVICE_TYPE_NONE;
    A2DP_INFO("set type %d, %d", static_cast<int>(type), static_cast<int>(current));
    if (type == current) return true;
    if (current != DEVICE_TYPE_NONE) {
        std::string output;
        if (runReading({kScript, "stop", "disable"}, output) != 0) {
            A2DP_INFO("stop bluez-alsa.sh failed");
            return false;
        }
    }
    // The start commands are not read: the daemon they start keeps its output.
    switch (type) {
        case DEVICE_TYPE_SINK:
            if (vyrhost::runProgram({kScript, "start", "sink"}) == 0) return true;
            A2DP_INFO("start bluez-alsa.sh sink failed");
            return false;
        case DEVICE_TYPE_SOURCE:
            if (vyrhost::runProgram({kScript, "start", "source"}) == 0) return true;
            A2DP_INFO("start bluez-alsa.sh sourcefailed");
            return false;
        case DEVICE_TYPE_SINK_SOURCE:
            if (vyrhost::runProgram({kScript, "start"}) == 0) return true;
            A2DP_INFO("start bluez-alsa.sh sink & source failed");
            return false;
        default:
            return true;
    }
}

bool Control::checkDeviceType() {
    DeviceType type = DEVICE_TYPE_NONE;
    if (!getDeviceType(type)) type = DEVICE_TYPE_NONE;
    if (type == DEVICE_TYPE_SOURCE) return true;
    A2DP_ERROR(" CurType isn't A2DP source !");
    setDeviceType(DEVICE_TYPE_SOURCE);
    vyrhost::sleepMs(2000);
    return true;
}

bool Control::checkHci0Attribute() {
    if (::access(vyrhost::rootPath("/var/run/bluealsa").c_str(), F_OK) != 0) {
        A2DP_ERROR(" can't access /var/run/bluealsa !");
        return false;
    }
    std::string listing;
    int status = runReading({"ls", "-alh", vyrhost::rootPath("/var/run/bluealsa/hci0")}, listing);
    A2DP_INFO("result: %s", listing.c_str());
    if (status != 0) {
        A2DP_ERROR(" can't access /var/run/bluealsa/hci0 !");
        return false;
    }
    if (listing.find("quorin") != std::string::npos) return false;
    A2DP_INFO("change hci0 as quorin !");
    return true;
}

}  // namespace A2DP
}  // namespace bluetooth
}  // namespace quorin
