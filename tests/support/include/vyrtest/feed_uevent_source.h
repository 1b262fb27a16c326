#pragma once
// A uevent source fed by the test: each Feed() is one received message with
// its sender's port id (0 is the kernel). InstallUeventFeed() puts it in
// place of the netlink source for every watcher that opens one afterwards.
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "vyrhost/uevent_source.h"
#include "vyrtest/wait.h"

namespace vyrtest {

class UeventFeed {
public:
    void Feed(const std::string& bytes, uint32_t sender = 0) {
        std::lock_guard<std::mutex> lk(m_lock);
        m_msgs.push_back({bytes, sender});
        m_cond.notify_all();
    }
    int Receive(char* buffer, size_t capacity, uint32_t* sender) {
        std::unique_lock<std::mutex> lk(m_lock);
        m_cond.wait(lk, [this] { return m_woken || !m_msgs.empty(); });
        if (m_msgs.empty()) {
            return vyrhost::kUeventStopped;
        }
        auto msg = m_msgs.front();
        m_msgs.pop_front();
        size_t n = msg.first.size() < capacity ? msg.first.size() : capacity;
        std::memcpy(buffer, msg.first.data(), n);
        *sender = msg.second;
        lk.unlock();
        m_taken.add(static_cast<int>(n));
        return static_cast<int>(n);
    }
    void Wake() {
        std::lock_guard<std::mutex> lk(m_lock);
        m_woken = true;
        m_cond.notify_all();
    }
    void MarkOpened() { m_opened.open(); }
    // Waits until the watcher opened its source (its start-up scan is done).
    bool WaitOpened() { return m_opened.wait(); }
    // Waits until `n` fed messages were taken by the watcher.
    bool WaitTaken(int n) { return m_taken.waitCount(static_cast<size_t>(n)); }

private:
    std::mutex m_lock;
    std::condition_variable m_cond;
    std::deque<std::pair<std::string, uint32_t>> m_msgs;
    bool m_woken = false;
    Gate m_opened;
    Recorder<int> m_taken;  // the length of each message taken
};

class FeedUeventSource : public vyrhost::UeventSource {
public:
    explicit FeedUeventSource(std::shared_ptr<UeventFeed> feed) : m_feed(std::move(feed)) {}
    bool Open() override {
        m_feed->MarkOpened();
        return true;
    }
    int Receive(char* buffer, size_t capacity, uint32_t* sender) override {
        return m_feed->Receive(buffer, capacity, sender);
    }
    void Wake() override { m_feed->Wake(); }

private:
    std::shared_ptr<UeventFeed> m_feed;
};

// Installs a fed source for the watchers and returns the feed.
inline std::shared_ptr<UeventFeed> InstallUeventFeed() {
    auto feed = std::make_shared<UeventFeed>();
    vyrhost::SetUeventSourceFactory([feed] { return std::make_unique<FeedUeventSource>(feed); });
    return feed;
}

// A kernel uevent: "action@devpath", then ACTION, DEVPATH and the further
// KEY=value fields, each ended by a NUL.
inline std::string UeventText(const std::string& action, const std::string& devpath,
                              const std::vector<std::string>& fields = {}) {
    std::string m = action + "@" + devpath;
    m.push_back('\0');
    std::vector<std::string> all = {"ACTION=" + action, "DEVPATH=" + devpath};
    all.insert(all.end(), fields.begin(), fields.end());
    for (const std::string& f : all) {
        m += f;
        m.push_back('\0');
    }
    return m;
}

}  // namespace vyrtest
