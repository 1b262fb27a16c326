#pragma once
// What the browser backend tests share: the browser's client that records
// each event with the thread it came on, the trace lines, the fixture
// station table and a scripted main player.
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "KadroTrace.h"
#include "StationTable.h"
#include "TVConfigClient.h"
#include "TVPlayer.h"
#include "UVAEvent.h"
#include "vyrtest/wait.h"

namespace vewdtest {

struct Event {
    std::shared_ptr<UVAEvent> event;
    std::thread::id thread;
    template <typename T>
    T* as() const {
        return dynamic_cast<T*>(event.get());
    }
};

// The browser's client. Components a MultiComponentChangedEvent removes
// stay alive as long as the client, as the browser keeps them.
class Client : public UVAClient {
public:
    void sendEvent(UVAEvent* event) override {
        if (auto* changed = dynamic_cast<MultiComponentChangedEvent*>(event)) {
            std::lock_guard<std::mutex> lk(m_lock);
            for (UVABackend::AVComponent* c : changed->removed) {
                m_kept.emplace_back(c);
            }
        }
        events.add({std::shared_ptr<UVAEvent>(event), std::this_thread::get_id()});
    }
    // The i-th event as T (null when it is another kind or missing).
    template <typename T>
    T* at(size_t i) {
        std::vector<Event> v = events.values();
        return i < v.size() ? v[i].as<T>() : nullptr;
    }
    vyrtest::Recorder<Event> events;

private:
    std::mutex m_lock;
    std::vector<std::unique_ptr<UVABackend::AVComponent>> m_kept;
};

// Every trace line of the browser backend's unit while it lives.
class Traces {
public:
    Traces() {
        kadroTrace.StartTraceToScreen();
        kadroTrace.SetTraceOn(TRACE_3THMW, 0);
        kadroTrace.SetHook([this](const std::string& line) { lines.add(line); });
    }
    ~Traces() { kadroTrace.SetHook(nullptr); }
    bool has(const std::string& text) {
        return lines.waitFor([&](const std::string& l) { return l.find(text) != std::string::npos; }, 0);
    }
    vyrtest::Recorder<std::string> lines;
};

// Networks 1 (terrestrial, onid 1, tsid 2) and 2 (cable, onid 10, tsid 20):
//   TV 1 "One" sid 3 and TV 2 "Two" sid 4 on network 1, radio 5 "Radio A" sid 30 on network 2.
inline void loadStations() {
    CStationTable* table = CStationTable::Instance();
    table->Clear();
    table->AddNetwork(1, {FE_RECEIVE_DVBT, 2, 1, 7, 474000});
    table->AddNetwork(2, {FE_RECEIVE_DVBC, 20, 10, 8, 330000});
    table->AddService(TV_MODE, 1, "One", 1, 3);
    table->AddService(TV_MODE, 2, "Two", 1, 4);
    table->AddService(RADIO_MODE, 5, "Radio A", 2, 30);
    CTVConfigClient::instance()->SetLastProgram(TV_MODE, 2);
    CTVConfigClient::instance()->SetTvFavouriteListIndex(0);
    CChannelManagement::instance()->FailPlayNo(0);
    CTVPlayer::GetMainPlayer()->Reset();
}

}  // namespace vewdtest
