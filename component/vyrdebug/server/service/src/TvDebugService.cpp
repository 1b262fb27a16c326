#include "TvDebugService.h"

#include <binder/IPCThreadState.h>
#include <binder/IServiceManager.h>
#include <cutils/properties.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "VyrJsonData.h"

#undef LOG_TAG
#define LOG_TAG "nativeTvDebugService"
#include <log/log.h>

namespace android {

namespace {
enum Command {
    CMD_DEINIT = 0,
    CMD_READ = 1,
    CMD_WRITE = 2,
    CMD_PRINT = 3,
    CMD_DELETE = 4,
    CMD_MODULE_INFO = 5,
    CMD_REGISTER_EVENT = 6,
    CMD_PRINT_CONSOLE = 7,
};
}  // namespace

void TvDebugService::instantiate() {
    defaultServiceManager()->addService(String16("TvDebugService"), new TvDebugService());
    ALOGD("TvDebugService instantiate");
}

TvDebugService::TvDebugService() {
    ALOGI("TvDebugService created");
    VyrJsonData::instance()->init();
}

TvDebugService::~TvDebugService() {
    ALOGI("TvDebugService destroyed");
}

bool TvDebugService::isCallerAllowed(uid_t uid) {
    if (uid == 0 || uid == ::geteuid()) {
        return true;
    }
    char list[PROPERTY_VALUE_MAX] = {0};
    property_get("vyr.debug.allowed_uids", list, "");
    std::istringstream in(list);
    for (std::string item; std::getline(in, item, ',');) {
        char* end = nullptr;
        unsigned long v = std::strtoul(item.c_str(), &end, 10);
        if (!item.empty() && *end == '\0' && v == uid) {
            return true;
        }
    }
    return false;
}

bool TvDebugService::readStrings(const Parcel& data, size_t n, std::vector<std::string>* out) {
    for (size_t i = 0; i < n; ++i) {
        const char* s = data.readCString();
        if (s == nullptr) {
            return false;
        }
        out->push_back(s);
    }
    return true;
}

status_t TvDebugService::onTransact(uint32_t code, const Parcel& data, Parcel* reply, uint32_t flags) {
    (void)code;
    (void)flags;
    uid_t uid = IPCThreadState::self()->getCallingUid();
    if (!isCallerAllowed(uid)) {
        ALOGE("TvDebugService: caller uid %u refused", static_cast<unsigned>(uid));
        reply->writeInt32(PERMISSION_DENIED);
        return NO_ERROR;
    }
    VyrJsonData* store = VyrJsonData::instance();
    int32_t cmd = 0;
    if (data.readInt32(&cmd) != NO_ERROR) {
        reply->writeInt32(BAD_VALUE);
        return NO_ERROR;
    }
    std::vector<std::string> s;
    switch (cmd) {
        case CMD_DEINIT:
            // Only the service's own life ends the store: a peer would leave it
            // answering writes it no longer stores.
            if (IPCThreadState::self()->getCallingPid() != ::getpid()) {
                ALOGE("TvDebugService: deinit from pid %d refused",
                      static_cast<int>(IPCThreadState::self()->getCallingPid()));
                reply->writeInt32(PERMISSION_DENIED);
                return NO_ERROR;
            }
            store->deInit();
            break;
        case CMD_READ: {
            if (!readStrings(data, 3, &s)) {
                break;
            }
            std::string value;
            reply->writeInt32(store->readData(s[0], s[1], s[2], value));
            reply->writeCString(value.c_str());
            return NO_ERROR;
        }
        case CMD_WRITE:
            if (readStrings(data, 4, &s)) {
                reply->writeInt32(store->writeData(s[0], s[1], s[2], s[3]));
                return NO_ERROR;
            }
            break;
        case CMD_PRINT: {
            int32_t n = -1;
            if (!readStrings(data, 3, &s) || data.readInt32(&n) != NO_ERROR || n < 0 || n > kMaxPrintArgs) {
                break;
            }
            std::vector<std::string> args;
            if (!readStrings(data, static_cast<size_t>(n), &args)) {
                break;
            }
            reply->writeInt32(store->printData(s[0], s[1], s[2], n, args.data()));
            return NO_ERROR;
        }
        case CMD_DELETE:
            if (readStrings(data, 3, &s)) {
                reply->writeInt32(store->deleteData(s[0], s[1], s[2]));
                return NO_ERROR;
            }
            break;
        case CMD_MODULE_INFO: {
            std::vector<std::string> listing;
            reply->writeInt32(store->getModuleInfo(listing));
            for (const std::string& item : listing) {
                reply->writeCString(item.c_str());
            }
            return NO_ERROR;
        }
        case CMD_REGISTER_EVENT: {
            int32_t event = 0;
            if (data.readInt32(&event) == NO_ERROR && readStrings(data, 3, &s)) {
                reply->writeInt32(store->registerEvent(event, s[0], s[1], s[2]));
                return NO_ERROR;
            }
            break;
        }
        case CMD_PRINT_CONSOLE:
            if (readStrings(data, 1, &s)) {
                reply->writeInt32(store->printToConsole(s[0]));
                return NO_ERROR;
            }
            break;
        default:
            return NO_ERROR;  // unknown commands get an empty reply
    }
    if (cmd != CMD_DEINIT) {
        ALOGE("TvDebugService: malformed request for command %d", cmd);
        reply->writeInt32(BAD_VALUE);
    }
    return NO_ERROR;
}

}  // namespace android
