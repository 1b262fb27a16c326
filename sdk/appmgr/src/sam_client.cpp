#include "SamClient.h"

#include "AppMgrNames.h"
#include "manager_link.h"

namespace {

appmgr::ManagerLink& link() {
    static appmgr::ManagerLink* l = new appmgr::ManagerLink(appmgr::kSamService);  // used by library threads
    return *l;
}

int displayCall(const char* method, const std::string& display) {
    std::string client = link().name();
    if (display.empty() || client.empty()) {
        return -1;
    }
    Json::Value p(Json::objectValue);
    p["client"] = client;
    p["display"] = display;
    return link().call(method, p) ? 0 : -1;
}

}  // namespace

int SAM_ClientInit(const std::string& name, SAMHandler* handler) {
    if (name.empty()) {
        return -1;
    }
    bool ok = link().registerAs(name, [handler](int, const Json::Value& data) {
        if (handler != nullptr && handler->onRecordEvt != nullptr && data["evt"].isInt()) {
            handler->onRecordEvt(data["evt"].asInt(), data["data"]);
        }
    });
    return ok ? 0 : -1;
}

int SAM_CreateDisplay(const std::string& display) {
    return displayCall("createDisplay", display);
}

int SAM_DestroyDisplay(const std::string& display) {
    return displayCall("destroyDisplay", display);
}
