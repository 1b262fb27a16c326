// Stand-in for the platform's application and surface managers, one program
// serving both services. It prints one line per record it receives, keeps
// them for tests, and passes commands and record events to its clients.
//   appmgrd
// "gam": register, unregister, sendCmd (from clients); send {"target",
//   "command", "param", "sender", "sync"}, records, clients (control).
// "sam": register, unregister, createDisplay, destroyDisplay (from clients);
//   record {"target", "evt", "data"}, displays, clients (control).
// Both: refuse N (close the next N links at once).
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include <unistd.h>

#include "AppMgrNames.h"
#include "IpcService.h"
#include "vyrhost/usage.h"

namespace {

using pemora::ipc::IpcService;
using pemora::ipc::RpcMethod;

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string text(const Json::Value& v) {
    return v.isString() ? v.asString() : std::string("(null)");
}

// Client names registered with one manager.
class Registry {
public:
    bool add(const Json::Value& p) {
        if (!p["name"].isString() || p["name"].asString().empty()) {
            return false;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_names.insert(p["name"].asString());
        return true;
    }
    bool remove(const Json::Value& p) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return p["name"].isString() && m_names.erase(p["name"].asString()) > 0;
    }
    bool has(const std::string& name) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_names.count(name) > 0;
    }
    Json::Value list() {
        std::lock_guard<std::mutex> lock(m_mutex);
        Json::Value a(Json::arrayValue);
        for (const auto& n : m_names) {
            a.append(n);
        }
        return a;
    }

private:
    std::mutex m_mutex;
    std::set<std::string> m_names;
};

class Manager {
public:
    explicit Manager(const char* tag) : m_tag(tag) {}
    bool registerClient(const Json::Value& p, Json::Value&) {
        say(std::string(m_tag) + ": register " + text(p["name"]));
        return m_clients.add(p);
    }
    bool unregisterClient(const Json::Value& p, Json::Value&) {
        say(std::string(m_tag) + ": unregister " + text(p["name"]));
        return m_clients.remove(p);
    }
    bool clients(const Json::Value&, Json::Value& r) {
        r = m_clients.list();
        return true;
    }
    bool refuse(const Json::Value& p, Json::Value&) {
        if (!p.isInt() || p.asInt() < 0) {
            return false;
        }
        m_service.refuseConnections(p.asInt());
        return true;
    }
    bool start(const char* name) {
        using M = Manager;
        return m_service.setName(name) &&
               m_service.addMethod(new RpcMethod<M>("register", this, &M::registerClient)) &&
               m_service.addMethod(new RpcMethod<M>("unregister", this, &M::unregisterClient)) &&
               m_service.addMethod(new RpcMethod<M>("clients", this, &M::clients)) &&
               m_service.addMethod(new RpcMethod<M>("refuse", this, &M::refuse)) && addMethods() &&
               m_service.start();
    }

protected:
    virtual bool addMethods() = 0;
    const char* const m_tag;
    Registry m_clients;
    IpcService m_service;
};

class AppManager : public Manager {
public:
    AppManager() : Manager("gam") {}
    bool sendCmd(const Json::Value& p, Json::Value&) {
        if (!p.isObject() || !p["command"].isString()) {
            return false;
        }
        say("gam: " + text(p["sender"]) + " -> " + text(p["target"]) + ": " + text(p["command"]) + " (" +
            text(p["param"]) + ")");
        std::lock_guard<std::mutex> lock(m_mutex);
        m_records.append(p);
        return true;
    }
    bool records(const Json::Value&, Json::Value& r) {
        std::lock_guard<std::mutex> lock(m_mutex);
        r = m_records;
        return true;
    }
    // Delivers a command to a registered client's callback.
    bool send(const Json::Value& p, Json::Value& r) {
        if (!p.isObject() || !p["target"].isString() || !p["command"].isString()) {
            r = "send needs {\"target\": name, \"command\": text}";
            return false;
        }
        if (!m_clients.has(p["target"].asString())) {
            r = "no client " + p["target"].asString();
            return false;
        }
        Json::Value data(Json::objectValue);
        data["sender"] = p.isMember("sender") ? p["sender"] : Json::Value("am");
        data["target"] = p["target"];
        data["command"] = p["command"];
        data["param"] = p["param"];
        say("gam: am -> " + p["target"].asString() + ": " + p["command"].asString());
        m_service.raiseEvent(p["sync"].asBool() ? appmgr::kEvtSyncCmd : appmgr::kEvtAsyncCmd, 0, data);
        return true;
    }

private:
    bool addMethods() override {
        return m_service.addMethod(new RpcMethod<AppManager>("sendCmd", this, &AppManager::sendCmd)) &&
               m_service.addMethod(new RpcMethod<AppManager>("records", this, &AppManager::records)) &&
               m_service.addMethod(new RpcMethod<AppManager>("send", this, &AppManager::send));
    }
    std::mutex m_mutex;
    Json::Value m_records{Json::arrayValue};
};

class SurfaceManager : public Manager {
public:
    SurfaceManager() : Manager("sam") {}
    bool createDisplay(const Json::Value& p, Json::Value&) { return changeDisplay(p, true); }
    bool destroyDisplay(const Json::Value& p, Json::Value&) { return changeDisplay(p, false); }
    bool displays(const Json::Value&, Json::Value& r) {
        std::lock_guard<std::mutex> lock(m_mutex);
        r = Json::Value(Json::objectValue);
        for (const auto& d : m_displays) {
            r[d.first] = d.second;
        }
        return true;
    }
    // Starts or stops a voice recording for a client: its record-event slot is called.
    bool record(const Json::Value& p, Json::Value& r) {
        if (!p.isObject() || !p["target"].isString() || !p["evt"].isInt()) {
            r = "record needs {\"target\": name, \"evt\": 0 or 1}";
            return false;
        }
        if (!m_clients.has(p["target"].asString())) {
            r = "no client " + p["target"].asString();
            return false;
        }
        say("sam: record event " + std::to_string(p["evt"].asInt()) + " -> " + p["target"].asString());
        Json::Value data(Json::objectValue);
        data["target"] = p["target"];
        data["evt"] = p["evt"];
        data["data"] = p.isMember("data") ? p["data"] : Json::Value(Json::objectValue);
        m_service.raiseEvent(appmgr::kEvtRecord, p["evt"].asInt(), data);
        return true;
    }

private:
    bool changeDisplay(const Json::Value& p, bool create) {
        if (!p["display"].isString() || !p["client"].isString()) {
            return false;
        }
        std::string d = p["display"].asString();
        std::lock_guard<std::mutex> lock(m_mutex);
        bool ok = create ? m_displays.emplace(d, p["client"].asString()).second : m_displays.erase(d) > 0;
        say(std::string("sam: ") + (create ? "create" : "destroy") + " display " + d + " for " +
            p["client"].asString() + (ok ? "" : " refused"));
        return ok;
    }
    bool addMethods() override {
        using S = SurfaceManager;
        return m_service.addMethod(new RpcMethod<S>("createDisplay", this, &S::createDisplay)) &&
               m_service.addMethod(new RpcMethod<S>("destroyDisplay", this, &S::destroyDisplay)) &&
               m_service.addMethod(new RpcMethod<S>("displays", this, &S::displays)) &&
               m_service.addMethod(new RpcMethod<S>("record", this, &S::record));
    }
    std::mutex m_mutex;
    std::map<std::string, std::string> m_displays;
};

}  // namespace

int main(int argc, char** argv) {
    const int rc =
        vyrhost::checkArgs(argc, argv,
                           "usage: appmgrd\n"
                           "  the stand-in application and surface managers (gam, sam) on the JSON IPC\n");
    if (rc >= 0) {
        return rc;
    }
    static AppManager gam;
    static SurfaceManager sam;
    if (!gam.start(appmgr::kGamService) || !sam.start(appmgr::kSamService)) {
        return 1;
    }
    say(std::string("appmgrd: serving ") + appmgr::kGamService + " and " + appmgr::kSamService);
    say("ready");
    for (;;) {
        ::pause();
    }
}
