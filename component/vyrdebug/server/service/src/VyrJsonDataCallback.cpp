// Callback sections: registrations of sections whose values live in another
// TV service, and forwarding of their print requests to that service.
#include "VyrJsonData.h"

#include <binder/IServiceManager.h>
#include <binder/Parcel.h>

#include "VyrJsonDataLog.h"

namespace {
// Forwarded print requests travel with their own transaction code.
const uint32_t kNotifyTransaction = 2;
}  // namespace

int VyrJsonData::registerEvent(int event, const std::string& field, const std::string& section,
                               const std::string& tag) {
    std::lock_guard<std::mutex> lk(mtxRegCB);
    if (checkCBDataLocked(field, section, event) == 0) {
        JDCB[field].emplace(section, DEBUG_CB_TAG_S{event, tag});
    }
    return 0;
}

int VyrJsonData::checkCBData(const std::string& field, const std::string& section, int event) {
    std::lock_guard<std::mutex> lk(mtxRegCB);
    return checkCBDataLocked(field, section, event);
}

int VyrJsonData::checkCBDataLocked(const std::string& field, const std::string& section, int event) const {
    auto f = JDCB.find(field);
    if (f == JDCB.end()) {
        return 0;
    }
    auto s = f->second.find(section);
    return (s != f->second.end() && s->second.event == event) ? -1 : 0;
}

namespace {

// Where the print requests of callback sections go, by event number.
struct NotifyTarget {
    int first;
    int last;
    const char* service;
    const char* token;
    int32_t command;
    const char* lookupLog;  // log stem of the lookup
};

const NotifyTarget kTargets[] = {
    {0x1000, 0x1FFF, "TVBaseService", "android.ITVBaseService", 0xF055, "getATVService"},
    {0x2000, 0x2FFF, "VyrTvService", "android.ITvService", 0x1032, "getDTVService"},
    {0x3000, 0xFFFE, "CiService", "android.ICiService", 0, "getCIService"},
};

std::mutex g_targetLock;
android::sp<android::IBinder> globalTvService;
android::sp<android::IBinder> globalDtvService;
android::sp<android::IBinder> globalCiService;

android::sp<android::IBinder>& cachedTarget(size_t index) {
    return index == 0 ? globalTvService : index == 1 ? globalDtvService : globalCiService;
}

// The target's binder, looked up on first use and kept.
android::sp<android::IBinder> lookupTarget(size_t index) {
    std::lock_guard<std::mutex> lk(g_targetLock);
    android::sp<android::IBinder>& cached = cachedTarget(index);
    if (cached == nullptr) {
        const NotifyTarget& t = kTargets[index];
        cached = android::defaultServiceManager()->getService(android::String16(t.service));
        if (cached == nullptr) {
            ALOGE("%s not published...", t.lookupLog);
        } else {
            ALOGI("%s 0...", t.lookupLog);
        }
    }
    return cached;
}

void dropTarget(size_t index, const android::sp<android::IBinder>& dead) {
    std::lock_guard<std::mutex> lk(g_targetLock);
    if (cachedTarget(index) == dead) {
        cachedTarget(index).clear();
    }
}

}  // namespace

int VyrJsonData::notify(int event, int n, const std::string* args) {
    size_t index = 0;
    while (index < sizeof kTargets / sizeof kTargets[0] &&
           (event < kTargets[index].first || event > kTargets[index].last)) {
        ++index;
    }
    if (index == sizeof kTargets / sizeof kTargets[0] || n < 0 || (n > 0 && args == nullptr)) {
        return 0;
    }
    const NotifyTarget& t = kTargets[index];
    android::Parcel data;
    android::Parcel reply;
    data.writeInterfaceToken(android::String16(t.token));
    data.writeInt32(t.command);
    data.writeInt32(event);
    data.writeInt32(n);
    for (int i = 0; i < n; ++i) {
        data.writeCString(args[i].c_str());
    }
    // A target that went away (its service restarted) is looked up once more.
    android::status_t rc = android::DEAD_OBJECT;
    for (int attempt = 0; attempt < 2 && rc == android::DEAD_OBJECT; ++attempt) {
        android::sp<android::IBinder> target = lookupTarget(index);
        if (target == nullptr) {
            return 0;
        }
        rc = target->transact(kNotifyTransaction, data, &reply, 0);
        if (rc == android::DEAD_OBJECT) {
            dropTarget(index, target);
        }
    }
    if (rc != android::NO_ERROR) {
        ALOGE("notify %s event 0x%x failed: %d", t.service, event, rc);
        return 0;
    }
    ALOGI("notify %s event 0x%x result %d", t.service, event, reply.readInt32());
    return 0;
}
