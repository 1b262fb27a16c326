#pragma once
// One client's link on the service side: a reader thread that takes requests
// and hands them to the handler pool, and a writer thread that sends replies
// and events in order, so a slow client never blocks the service.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "CallbackMethod.h"

namespace pemora {
namespace ipc {
namespace detail {

class ServerConnection;

class ConnectionOwner {
public:
    virtual ~ConnectionOwner() = default;
    virtual const std::string& serviceName() const = 0;
    virtual std::shared_ptr<CallbackMethod> findMethod(const std::string& name) = 0;
    virtual bool runJob(std::function<void()> job) = 0;
    virtual void connectionFinished(std::shared_ptr<ServerConnection> connection) = 0;
};

class ServerConnection : public std::enable_shared_from_this<ServerConnection> {
public:
    // Bytes of replies and events a client may leave unread before it is dropped.
    static constexpr size_t kMaxQueuedBytes = 16u * 1024u * 1024u;

    ServerConnection(int fd, unsigned peerUid, ConnectionOwner* owner);
    ~ServerConnection();

    void start();
    // Queues an encoded frame; false when the link is closing.
    bool send(std::string frame);
    // Breaks the link; the reader ends and the owner is told.
    void shutdown();
    // Waits for both threads and closes the socket (owner's reaper only).
    void join();
    bool linked() const { return m_linked.load(); }

private:
    void readLoop();
    void writeLoop();
    void handleCall(const Json::Value& msg);
    void sendReply(uint64_t id, const Json::Value& reply);
    void sendError(uint64_t id, const std::string& error);

    const int m_fd;
    const unsigned m_peerUid;
    ConnectionOwner* const m_owner;
    std::atomic<bool> m_linked{false};
    std::atomic<bool> m_joined{false};
    std::thread m_reader;
    std::thread m_writer;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<std::string> m_queue;
    size_t m_queuedBytes = 0;
    bool m_closing = false;
};

}  // namespace detail
}  // namespace ipc
}  // namespace pemora
