#pragma once
// The stand-in platform (platform service and managers) in a temporary root,
// and a client of "Quorin.VoxService" that records its events.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <json/json.h>

#include "CommonIPCClient.h"
#include "VoxListeners.h"
#include "vyrtest/platform_standins.h"
#include "vyrtest/process.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/wait.h"

namespace voxtest {

inline bool waitService(const std::string& name) {
    return vyrtest::waitIpcService(name);
}

using Platform = vyrtest::PlatformStandIns;

struct Event {
    int type;
    int id;
    Json::Value data;
};

// The service's events, recorded from the client's event thread.
class Recorder {
public:
    void add(int type, int id, const Json::Value& data) { m_events.add({type, id, data}); }
    // Waits until an event (type, id) whose data["id"] is `requestId` (any when
    // negative) has arrived.
    bool waitFor(int type, int id, Json::Int64 requestId) {
        return m_events.waitFor(
            [&](const Event& e) {
                return e.type == type && e.id == id && (requestId < 0 || e.data["id"].asInt64() == requestId);
            },
            20000);
    }
    // Ids of the recognition events of one request, in arrival order.
    std::vector<int> idsOf(Json::Int64 requestId) {
        std::vector<int> ids;
        for (const auto& e : m_events.values()) {
            if (e.type == quorin::service::SPEECH_EVT_RECOGNIZE && e.data["id"].asInt64() == requestId) {
                ids.push_back(e.id);
            }
        }
        return ids;
    }
    std::vector<Event> all() { return m_events.values(); }
    void clear() { m_events.clear(); }

private:
    vyrtest::Recorder<Event> m_events;
};

// A link to a JSON IPC service: method calls, and its events into a Recorder.
class IpcLink {
public:
    bool open(const std::string& service) {
        m_client = std::make_shared<pemora::ipc::CommonIPCClient>();
        return m_client->init(service);
    }
    // Fails the test when the call fails, unless `ok` takes the result.
    Json::Value call(const std::string& method, const Json::Value& param = Json::Value(),
                     bool* ok = nullptr) {
        Json::Value req;
        req["method"] = method;
        if (!param.isNull()) {
            req["param"] = param;
        }
        Json::Value reply;
        bool res = m_client->sendCmd(req, reply);
        if (ok != nullptr) {
            *ok = res;
        } else {
            EXPECT_TRUE(res) << method;
        }
        return reply;
    }
    void record(Recorder& events) {
        for (int type : {quorin::service::SPEECH_EVT_RECOGNIZE, quorin::service::SPEECH_EVT_SYNTHESIZE}) {
            m_client->addEventHandler(
                type, [&events, type](int id, const Json::Value& d) { events.add(type, id, d); });
        }
    }
    void close() { m_client.reset(); }

private:
    std::shared_ptr<pemora::ipc::CommonIPCClient> m_client;
};

}  // namespace voxtest
