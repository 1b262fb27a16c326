// Callback sections: registrations of sections whose values live in another
// TV service, and forwarding of their print requests to that service.
#include "VyrJsonData.h"

#include "VyrJsonDataLog.h"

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

int VyrJsonData::notify(int event, int n, const std::string* args) {
    (void)n;
    (void)args;
    ALOGE("notify %d: forwarding not available yet", event);
    return 0;
}
