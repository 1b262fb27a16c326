#pragma once
// One client's link on the service side. A quick handler runs on the reader
// thread itself. Otherwise two reader threads take turns: the one that reads a
// call hands reading to the other and runs the handler itself (no thread
// switch on the way to the handler); when the other is busy too, the call goes
// to the service's handler pool. A writer thread sends what the
// socket does not take at once, so a slow client never blocks the service.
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
#include "vyrhost/unique_fd.h"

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
    // Output queued on a link grew (delta > 0) or shrank; the owner keeps the total.
    virtual void outputQueued(long long delta) = 0;
    // Closes the links that leave the most unread while the total is over its cap.
    virtual void trimOutput() = 0;
};

class ServerConnection : public std::enable_shared_from_this<ServerConnection> {
public:
    ServerConnection(vyrhost::UniqueFd fd, unsigned peerUid, ConnectionOwner* owner);
    ~ServerConnection();

    // False when its threads cannot be started: the link is refused and closed.
    bool start();
    // Sends (or queues) an encoded frame; false when the link is closing.
    bool send(std::string frame, bool thenLinked = false);
    // Breaks the link; the reader ends and the owner is told.
    void shutdown();
    // Waits for both threads and closes the socket (owner's reaper only).
    void join();
    bool linked() const { return m_linked.load(); }
    size_t queuedBytes() const { return m_queuedAtomic.load(); }
    // The most output this link ever had queued.
    size_t peakQueuedBytes() const { return m_peakQueued.load(); }
    // Drops the link for leaving too much unread (the service is over its total).
    void dropForBacklog();

private:
    bool greet();
    void threadDone();
    void readTurns(bool holdingTurn);
    bool readCall(Json::Value* msg);
    void writeLoop();
    // Calls answered without waiting: quick handlers, unknown methods, bad requests.
    bool isQuickCall(const Json::Value& msg);
    void handleCall(const Json::Value& msg, bool runHere);
    void runMethod(const std::shared_ptr<CallbackMethod>& method, uint64_t id, const std::string& name,
                   const Json::Value& param);
    void sendReply(uint64_t id, const Json::Value& reply);
    void sendError(uint64_t id, const std::string& error);
    void setQueued(size_t bytes);       // under m_mutex
    void closeLocked(const char* why);  // under m_mutex

    vyrhost::UniqueFd m_fd;  // closed by join()
    const unsigned m_peerUid;
    ConnectionOwner* const m_owner;
    std::atomic<bool> m_linked{false};
    std::atomic<bool> m_joined{false};
    // Reader, standby reader, writer, and start() itself: a thread that ends
    // before start() has stored it must not let the reaper join the others.
    std::atomic<int> m_alive{4};
    std::thread m_reader;
    std::thread m_standby;
    std::mutex m_readMutex;  // the reading turn
    std::condition_variable m_readCv;
    bool m_turnFree = false;
    bool m_readDone = false;
    int m_idleReaders = 0;
    std::thread m_writer;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<std::string> m_queue;
    size_t m_queuedBytes = 0;
    std::atomic<size_t> m_queuedAtomic{0};  // m_queuedBytes, readable without the lock
    std::atomic<size_t> m_peakQueued{0};
    bool m_closing = false;
    bool m_writing = false;  // a thread is writing to the socket
};

}  // namespace detail
}  // namespace ipc
}  // namespace pemora
