#include "VyrDebugClient.h"

#include <binder/IServiceManager.h>
#include <binder/Parcel.h>

#include <mutex>

#undef LOG_TAG
#define LOG_TAG "tvdbgshell"
#include <log/log.h>

namespace {
const uint32_t kTransaction = 1;
const int32_t kCmdPrint = 3;
const int32_t kCmdModuleInfo = 5;

std::mutex g_lock;
android::sp<android::IBinder> globalDebugServer;

android::sp<android::IBinder> debugServer() {
    {
        std::lock_guard<std::mutex> lk(g_lock);
        if (globalDebugServer != nullptr) {
            return globalDebugServer;
        }
    }
    init_debugServer();
    std::lock_guard<std::mutex> lk(g_lock);
    return globalDebugServer;
}

// Sends one request; a service that went away is looked up again next time.
bool call(const android::sp<android::IBinder>& server, const android::Parcel& data, android::Parcel* reply) {
    android::status_t rc = server->transact(kTransaction, data, reply, 0);
    if (rc == android::DEAD_OBJECT) {
        std::lock_guard<std::mutex> lk(g_lock);
        if (globalDebugServer == server) {
            globalDebugServer.clear();
        }
    }
    return rc == android::NO_ERROR;
}
}  // namespace

int init_debugServer() {
    android::sp<android::IBinder> binder =
        android::defaultServiceManager()->getService(android::String16("TvDebugService"));
    if (binder == nullptr) {
        ALOGI("getAddService not published...");
        return -1;
    }
    ALOGI("getAddService success...");
    std::lock_guard<std::mutex> lk(g_lock);
    globalDebugServer = binder;
    return 0;
}

int getDebugData(std::vector<std::string>& out) {
    android::sp<android::IBinder> server = debugServer();
    if (server == nullptr) {
        return -1;
    }
    android::Parcel data;
    android::Parcel reply;
    data.writeInt32(kCmdModuleInfo);
    if (!call(server, data, &reply)) {
        return -1;
    }
    int32_t result = reply.readInt32();
    while (reply.dataAvail() > 0) {
        const char* s = reply.readCString();
        if (s == nullptr) {
            break;
        }
        out.push_back(s);
    }
    return result;
}

int printJsonData(const std::string& field, const std::string& section, int n, const std::string* words) {
    android::sp<android::IBinder> server = debugServer();
    if (server == nullptr) {
        return -1;
    }
    android::Parcel data;
    android::Parcel reply;
    data.writeInt32(kCmdPrint);
    data.writeCString(field.c_str());
    data.writeCString(section.c_str());
    data.writeCString("all");
    data.writeInt32(n);
    for (int i = 0; i < n; ++i) {
        data.writeCString(words[i].c_str());
    }
    if (!call(server, data, &reply)) {
        return -1;
    }
    return reply.readInt32();
}
