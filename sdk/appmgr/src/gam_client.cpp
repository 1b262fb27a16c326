#include "GamClient.h"

#include <mutex>
#include <string>

#include "AppMgrNames.h"
#include "manager_link.h"

namespace {

appmgr::ManagerLink& link() {
    static appmgr::ManagerLink* l = new appmgr::ManagerLink(appmgr::kGamService);  // used by library threads
    return *l;
}

std::mutex g_mutex;
GAM_CLIENT_HANDLER_T g_handler = {nullptr, nullptr};

const char* textOrNull(const Json::Value& v, std::string& keep) {
    if (!v.isString()) {
        return nullptr;
    }
    keep = v.asString();
    return keep.c_str();
}

// A command from the manager: the record's texts live for the callback's duration.
void deliver(int type, const Json::Value& data) {
    GAM_CLIENT_CALLBACK cb;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        cb = type == appmgr::kEvtSyncCmd ? g_handler.syncCallback : g_handler.asyncCallback;
    }
    if (cb == nullptr) {
        return;
    }
    std::string sender, target, command, param;
    GAM_CMD_T rec;
    rec.sender = textOrNull(data["sender"], sender);
    rec.target = textOrNull(data["target"], target);
    rec.reserved = nullptr;
    rec.command = textOrNull(data["command"], command);
    rec.param = textOrNull(data["param"], param);
    cb(GAM_CLIENT_CMD_TYPE_CMD, &rec, static_cast<int>(sizeof rec));
}

Json::Value textValue(const char* s) {
    return s != nullptr ? Json::Value(s) : Json::Value();
}

}  // namespace

int GAM_ClientInit(const GAM_CLIENT_HANDLER_T* handler, const char* name) {
    if (name == nullptr || name[0] == '\0') {
        return -1;
    }
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_handler = handler != nullptr ? *handler : GAM_CLIENT_HANDLER_T{nullptr, nullptr};
    }
    return link().registerAs(name, deliver) ? 0 : -1;
}

int GAM_ClientInit(GAM_CLIENT_CALLBACK syncCallback, GAM_CLIENT_CALLBACK asyncCallback, const char* name) {
    GAM_CLIENT_HANDLER_T h = {syncCallback, asyncCallback};
    return GAM_ClientInit(&h, name);
}

int GAM_SendCmd(const GAM_CMD_T* cmd) {
    if (cmd == nullptr || cmd->command == nullptr) {
        return -1;
    }
    Json::Value rec(Json::objectValue);
    rec["sender"] = textValue(cmd->sender);
    rec["target"] = textValue(cmd->target);
    rec["command"] = cmd->command;
    rec["param"] = textValue(cmd->param);
    return link().call("sendCmd", rec) ? 0 : -1;
}

int GAM_ClientUninit(void) {
    link().unregister();
    std::lock_guard<std::mutex> lock(g_mutex);
    g_handler = GAM_CLIENT_HANDLER_T{nullptr, nullptr};
    return 0;
}
