#pragma once
// The stand-in platform (platform service and managers) in a temporary root,
// and a client of "Quorin.VoxService" that records its events.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <json/json.h>

#include "CommonIPCClient.h"
#include "vyrtest/process.h"
#include "vyrtest/temp_root.h"

namespace voxtest {

inline bool waitService(const std::string& name) {
    return vyrtest::runToEnd({vyrtest::builtProgram("ipccall"), "--wait", "20000", name}) == 0;
}

struct Platform {
    explicit Platform(const std::vector<std::string>& platformArgs = {}) {
        std::vector<std::string> argv = {vyrtest::builtProgram("quorinplatformd")};
        argv.insert(argv.end(), platformArgs.begin(), platformArgs.end());
        platform.start(argv);
        managers.start({vyrtest::builtProgram("appmgrd")});
    }
    vyrtest::ChildProcess platform;
    vyrtest::ChildProcess managers;
};

struct Event {
    int type;
    int id;
    Json::Value data;
};

class Recorder {
public:
    void add(int type, int id, const Json::Value& data) {
        std::lock_guard<std::mutex> lk(m_mutex);
        m_events.push_back({type, id, data});
        m_cv.notify_all();
    }
    // Waits until an event (type, id) whose data["id"] is `requestId` has arrived.
    bool waitFor(int type, int id, Json::Int64 requestId) {
        std::unique_lock<std::mutex> lk(m_mutex);
        return m_cv.wait_for(lk, std::chrono::seconds(20), [&] { return find(type, id, requestId) >= 0; });
    }
    // Ids (type 0) of the events of one request, in arrival order.
    std::vector<int> idsOf(Json::Int64 requestId) {
        std::lock_guard<std::mutex> lk(m_mutex);
        std::vector<int> ids;
        for (const auto& e : m_events) {
            if (e.type == 0 && e.data["id"].asInt64() == requestId) {
                ids.push_back(e.id);
            }
        }
        return ids;
    }
    std::vector<Event> all() {
        std::lock_guard<std::mutex> lk(m_mutex);
        return m_events;
    }

private:
    int find(int type, int id, Json::Int64 requestId) {
        for (size_t i = 0; i < m_events.size(); ++i) {
            const auto& e = m_events[i];
            if (e.type == type && e.id == id && (requestId < 0 || e.data["id"].asInt64() == requestId)) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<Event> m_events;
};

}  // namespace voxtest
