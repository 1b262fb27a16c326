// Stand-in for the platform's main service: answers the platform client from a
// JSON state file under the root prefix, and lets tests and the run command
// change that state, raise platform events and refuse links.
//   quorinplatformd [--state DEVICE_PATH] [--refuse N]
// Control methods: "setState" {members to merge}, "getState", "raiseEvent"
// {"type", "id", "data"}, "refuse" N, "callLog" (platform calls so far).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include <unistd.h>

#include "CommonIPCServer.h"
#include "QuorinClient.h"
#include "platform_state.h"
#include "vyrhost/usage.h"

namespace {

using pemora::ipc::CommonIPCServer;
using pemora::ipc::RpcMethod;

constexpr const char* kDefaultState = "/data/quorin/platform.json";

class PlatformService {
public:
    explicit PlatformService(quorin::standin::PlatformState& state) : m_state(state) {}

    bool getDeviceInfo(const Json::Value& p, Json::Value& r) {
        return answer("getDeviceInfo", p, "deviceInfo", r);
    }
    bool getVolume(const Json::Value& p, Json::Value& r) { return answer("getVolume", p, "volume", r); }
    bool getMuteState(const Json::Value& p, Json::Value& r) { return answer("getMuteState", p, "mute", r); }
    bool getSoundOutputMode(const Json::Value& p, Json::Value& r) {
        return answer("getSoundOutputMode", p, "soundOutput", r);
    }
    bool getNetInfo(const Json::Value& p, Json::Value& r) { return answer("getNetInfo", p, "netInfo", r); }
    bool getBtInfo(const Json::Value& p, Json::Value& r) { return answer("getBtInfo", p, "btInfo", r); }
    // No disk mounted: the call fails, as on the TV.
    bool getUsbDiskPath(const Json::Value& p, Json::Value& r) {
        answer("getUsbDiskPath", p, "usbDiskPath", r);
        return r.isString() && !r.asString().empty();
    }
    bool startZenAI(const Json::Value& p, Json::Value& r) {
        answer("startZenAI", p, "zenAI", r);
        return r.isBool() && r.asBool();
    }
    bool doVoiceControl(const Json::Value& p, Json::Value& r) {
        return answer("doVoiceControl", p, "voiceControlReply", r);
    }

    bool setState(const Json::Value& p, Json::Value& r) {
        std::string error;
        if (!m_state.merge(p, &error)) {
            std::fprintf(stderr, "quorinplatformd: setState: %s\n", error.c_str());
            r = error;
            return false;
        }
        return true;
    }
    bool getState(const Json::Value&, Json::Value& r) {
        r = m_state.snapshot();
        return true;
    }
    bool raiseEvent(const Json::Value& p, Json::Value& r) {
        if (!p.isObject() || !p["type"].isInt() || !p["id"].isInt()) {
            r = "raiseEvent needs {\"type\": int, \"id\": int, \"data\": any}";
            return false;
        }
        Json::Value data = p["data"];
        std::printf("event type=%d id=%d\n", p["type"].asInt(), p["id"].asInt());
        std::fflush(stdout);
        CommonIPCServer::getInstance().eventCallback(p["type"].asInt(), p["id"].asInt(), data);
        return true;
    }
    bool refuse(const Json::Value& p, Json::Value&) {
        if (!p.isInt() || p.asInt() < 0) {
            return false;
        }
        CommonIPCServer::getInstance().service().refuseConnections(p.asInt());
        return true;
    }
    bool callLog(const Json::Value&, Json::Value& r) {
        std::lock_guard<std::mutex> lock(m_logMutex);
        r = m_log;
        return true;
    }

private:
    bool answer(const char* method, const Json::Value& param, const char* key, Json::Value& result) {
        Json::Value entry(Json::objectValue);
        entry["method"] = method;
        if (!param.isNull()) {
            entry["param"] = param;
        }
        {
            std::lock_guard<std::mutex> lock(m_logMutex);
            m_log.append(entry);
        }
        result = m_state.get(key);
        return !result.isNull();
    }

    quorin::standin::PlatformState& m_state;
    std::mutex m_logMutex;
    Json::Value m_log{Json::arrayValue};
};

int usage(bool asked = false) {
    return vyrhost::printUsage(
        "usage: quorinplatformd [--state DEVICE_PATH] [--refuse N]\n"
        "  the stand-in platform service quorin.platform on the JSON IPC\n",
        asked);
}

}  // namespace

int main(int argc, char** argv) {
    std::string statePath = kDefaultState;
    int refuse = 0;
    for (int i = 1; i < argc; ++i) {
        if (vyrhost::isHelpArg(argv[i])) {
            return usage(true);
        }
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--state") == 0 && i + 1 < argc) {
            statePath = argv[++i];
        } else if (std::strcmp(argv[i], "--refuse") == 0 && i + 1 < argc) {
            char* end = nullptr;
            long n = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || n < 0 || n > 1000000) {
                return usage();
            }
            refuse = static_cast<int>(n);
        } else {
            return usage();
        }
    }
    if (statePath.empty() || statePath[0] != '/') {
        std::fprintf(stderr, "quorinplatformd: --state takes an absolute device path\n");
        return 2;
    }
    static quorin::standin::PlatformState state;
    std::string error;
    if (!state.load(statePath, &error)) {
        std::fprintf(stderr, "quorinplatformd: %s\n", error.c_str());
        return 1;
    }
    static PlatformService svc(state);
    CommonIPCServer& server = CommonIPCServer::getInstance();
    if (!server.instantiate(pemora::ipc::QuorinClient::kServiceName)) {
        return 1;
    }
    struct Row {
        const char* name;
        bool (PlatformService::*handler)(const Json::Value&, Json::Value&);
    };
    const Row rows[] = {
        {"getDeviceInfo", &PlatformService::getDeviceInfo},
        {"getVolume", &PlatformService::getVolume},
        {"getMuteState", &PlatformService::getMuteState},
        {"getSoundOutputMode", &PlatformService::getSoundOutputMode},
        {"getUsbDiskPath", &PlatformService::getUsbDiskPath},
        {"getNetInfo", &PlatformService::getNetInfo},
        {"getBtInfo", &PlatformService::getBtInfo},
        {"startZenAI", &PlatformService::startZenAI},
        {"doVoiceControl", &PlatformService::doVoiceControl},
        {"setState", &PlatformService::setState},
        {"getState", &PlatformService::getState},
        {"raiseEvent", &PlatformService::raiseEvent},
        {"refuse", &PlatformService::refuse},
        {"callLog", &PlatformService::callLog},
    };
    for (const auto& row : rows) {
        server.addMethod(new RpcMethod<PlatformService>(row.name, &svc, row.handler));
    }
    server.service().refuseConnections(refuse);
    if (!server.startLoop(false)) {
        return 1;
    }
    // "ready" only once clients can link: tests and the run command wait for it.
    std::printf("quorinplatformd: serving %s (state %s)\nready\n", pemora::ipc::QuorinClient::kServiceName,
                statePath.c_str());
    std::fflush(stdout);
    for (;;) {
        ::pause();
    }
}
