#include "server_connection.h"

#include <cerrno>
#include <exception>
#include <system_error>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include "frame.h"
#include "ipc_log.h"
#include "protocol.h"
#include "vyrhost/retry_eintr.h"

namespace pemora {
namespace ipc {
namespace detail {

ServerConnection::ServerConnection(vyrhost::UniqueFd fd, unsigned peerUid, ConnectionOwner* owner)
    : m_fd(std::move(fd)), m_peerUid(peerUid), m_owner(owner) {}

ServerConnection::~ServerConnection() {
    // join() normally ran; never leave a joinable thread behind.
    if (!m_joined) {
        shutdown();
        if (m_reader.joinable() && m_reader.get_id() == std::this_thread::get_id()) {
            m_reader.detach();
        }
        join();
    }
}

bool ServerConnection::start() {
    int started = 0;
    try {
        m_writer = std::thread([this] {
            writeLoop();
            threadDone();
        });
        ++started;
        m_standby = std::thread([this] {
            readTurns(false);
            threadDone();
        });
        ++started;
        m_reader = std::thread([this] {
            if (greet()) {
                readTurns(true);
            } else {
                std::lock_guard<std::mutex> lock(m_readMutex);
                m_readDone = true;
                m_readCv.notify_all();
            }
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_closing = true;
            }
            m_cv.notify_all();
            m_linked = false;
            threadDone();
        });
        ++started;
    } catch (const std::system_error&) {
        // Out of threads or address space: refuse this link, serve the others.
        {
            std::lock_guard<std::mutex> lock(m_readMutex);
            m_readDone = true;
        }
        m_readCv.notify_all();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_closing = true;
            ::shutdown(m_fd.get(), SHUT_RDWR);
        }
        m_cv.notify_all();
        m_alive -= 3 - started;
        threadDone();
        return false;
    }
    threadDone();
    return true;
}

// The last of the three threads hands the connection to the owner's reaper, so
// joining it never waits for a handler that is still running.
void ServerConnection::threadDone() {
    if (--m_alive == 0) {
        m_owner->connectionFinished(shared_from_this());
    }
}

void ServerConnection::setQueued(size_t bytes) {
    long long delta = static_cast<long long>(bytes) - static_cast<long long>(m_queuedBytes);
    m_queuedBytes = bytes;
    m_queuedAtomic.store(bytes);
    if (bytes > m_peakQueued.load()) {
        m_peakQueued.store(bytes);
    }
    if (delta != 0) {
        m_owner->outputQueued(delta);
    }
}

void ServerConnection::closeLocked(const char* why) {
    if (why != nullptr && !m_closing) {
        IPC_LOGE("%s: client (uid %u) %s, closing its link\n", m_owner->serviceName().c_str(), m_peerUid,
                 why);
    }
    m_closing = true;
    m_queue.clear();
    setQueued(0);
    ::shutdown(m_fd.get(), SHUT_RDWR);
    m_cv.notify_all();
}

void ServerConnection::dropForBacklog() {
    std::lock_guard<std::mutex> lock(m_mutex);
    closeLocked("leaves the most unread while the service is over its output total");
}

bool ServerConnection::send(std::string frame, bool thenLinked) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_closing) {
        return false;
    }
    if (thenLinked) {
        // Linked before the client can read the welcome, and every event from
        // now on queues behind it.
        m_linked = true;
    }
    if (m_queuedBytes + frame.size() > limits().maxLinkOutput) {
        closeLocked("reads too slowly");
        return false;
    }
    if (m_queue.empty() && !m_writing) {
        // Fast path: write on this thread without waiting; whatever the socket
        // does not take now goes to the writer thread, first in line.
        m_writing = true;
        lock.unlock();
        ssize_t n = vyrhost::retryEintr(
            [&] { return ::send(m_fd.get(), frame.data(), frame.size(), MSG_NOSIGNAL | MSG_DONTWAIT); });
        lock.lock();
        m_writing = false;
        if (n == static_cast<ssize_t>(frame.size())) {
            if (!m_queue.empty() || m_closing) {
                m_cv.notify_all();  // the writer waits for this write to end
            }
            return true;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            closeLocked(nullptr);
            return false;
        }
        if (m_closing) {
            m_cv.notify_all();
            return false;
        }
        frame.erase(0, n > 0 ? static_cast<size_t>(n) : 0);
        size_t bytes = m_queuedBytes + frame.size();
        m_queue.push_front(std::move(frame));
        setQueued(bytes);
        m_cv.notify_all();
        return true;
    }
    size_t bytes = m_queuedBytes + frame.size();
    m_queue.push_back(std::move(frame));
    setQueued(bytes);
    m_cv.notify_all();
    return true;
}

void ServerConnection::shutdown() {
    // Under the lock: stop() may reach a link the reaper is closing.
    std::lock_guard<std::mutex> lock(m_mutex);
    ::shutdown(m_fd.get(), SHUT_RDWR);
}

void ServerConnection::join() {
    if (m_joined.exchange(true)) {
        return;
    }
    for (std::thread* t : {&m_reader, &m_standby, &m_writer}) {
        if (t->joinable()) {
            t->join();
        }
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fd.reset();
}

void ServerConnection::writeLoop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_cv.wait(lock, [this] { return (m_closing && !m_writing) || (!m_queue.empty() && !m_writing); });
        if (m_queue.empty()) {
            return;  // closing and nothing left to send
        }
        std::string frame = std::move(m_queue.front());
        m_queue.pop_front();
        setQueued(m_queuedBytes - frame.size());
        m_writing = true;
        lock.unlock();
        bool ok = writeAll(m_fd.get(), frame);
        lock.lock();
        m_writing = false;
        if (!ok) {
            closeLocked(nullptr);
            return;
        }
    }
}

bool ServerConnection::greet() {
    // A peer that links and never greets (or trickles its greeting) would hold
    // the link's threads for good.
    Json::Value msg;
    FrameStatus st = readFrame(m_fd.get(), &msg, limits().frameTimeoutMs);
    // asString() throws on an object or array: check the type first.
    const bool hello = st == FrameStatus::Ok && msg[kKind].isString() && msg[kKind].asString() == kHello;
    if (!hello) {
        if (st != FrameStatus::Closed) {
            IPC_LOGW("%s: link without a valid greeting (%s), closing\n", m_owner->serviceName().c_str(),
                     st == FrameStatus::Ok ? "unexpected frame" : frameStatusText(st));
        }
        return false;
    }
    Json::Value welcome(Json::objectValue);
    welcome[kKind] = kWelcome;
    welcome["pid"] = static_cast<Json::Int64>(::getpid());
    std::string frame;
    encodeFrame(welcome, &frame);
    return send(std::move(frame), true);
}

// Reads one call; false at the end of the link or on a frame that breaks the rules.
bool ServerConnection::readCall(Json::Value* msg) {
    const std::string& name = m_owner->serviceName();
    FrameStatus st = readFrame(m_fd.get(), msg);
    if (st != FrameStatus::Ok) {
        if (st != FrameStatus::Closed) {
            IPC_LOGW("%s: %s from client (uid %u), closing its link\n", name.c_str(), frameStatusText(st),
                     m_peerUid);
        }
        return false;
    }
    const Json::Value& kind = (*msg)[kKind];
    if (!kind.isString() || kind.asString() != kCall || !(*msg)["id"].isUInt64()) {
        IPC_LOGW("%s: frame that is not a call from client (uid %u), closing its link\n", name.c_str(),
                 m_peerUid);
        return false;
    }
    return true;
}

void ServerConnection::readTurns(bool holdingTurn) {
    std::unique_lock<std::mutex> lock(m_readMutex);
    bool mine = holdingTurn;
    for (;;) {
        if (!mine) {
            ++m_idleReaders;
            m_readCv.wait(lock, [this] { return m_readDone || m_turnFree; });
            --m_idleReaders;
            if (m_readDone) {
                return;
            }
            m_turnFree = false;
            mine = true;
        }
        lock.unlock();
        Json::Value msg;
        bool ok = readCall(&msg);
        lock.lock();
        if (!ok) {
            m_readDone = true;
            m_readCv.notify_all();
            return;
        }
        if (isQuickCall(msg)) {
            // Answered on this thread; the reading turn stays here, no other thread wakes.
            lock.unlock();
            handleCall(msg, true);
            lock.lock();
            if (m_readDone) {
                return;
            }
            continue;
        }
        bool runHere = m_idleReaders > 0;
        if (runHere) {
            m_turnFree = true;
            mine = false;
            m_readCv.notify_one();
        }
        lock.unlock();
        handleCall(msg, runHere);
        lock.lock();
        if (m_readDone) {
            return;
        }
    }
}

bool ServerConnection::isQuickCall(const Json::Value& msg) {
    const Json::Value& req = msg["req"];
    if (!req.isObject() || !req["method"].isString()) {
        return true;  // answered at once with an error
    }
    std::shared_ptr<CallbackMethod> method = m_owner->findMethod(req["method"].asString());
    return method == nullptr || method->quick();
}

void ServerConnection::handleCall(const Json::Value& msg, bool runHere) {
    uint64_t id = msg["id"].asUInt64();
    const Json::Value& req = msg["req"];
    if (!req.isObject() || !req["method"].isString()) {
        sendError(id, "request without \"method\"");
        return;
    }
    std::string methodName = req["method"].asString();
    std::shared_ptr<CallbackMethod> method = m_owner->findMethod(methodName);
    if (!method) {
        sendError(id, "unknown method \"" + quotePrefix(methodName) + "\"");
        return;
    }
    Json::Value param = req.isMember("param") ? req["param"] : Json::Value();
    if (runHere) {
        runMethod(method, id, methodName, param);
        return;
    }
    auto self = shared_from_this();
    if (!m_owner->runJob(
            [self, id, method, methodName, param] { self->runMethod(method, id, methodName, param); })) {
        sendError(id, "service is stopping");
    }
}

void ServerConnection::runMethod(const std::shared_ptr<CallbackMethod>& method, uint64_t id,
                                 const std::string& name, const Json::Value& param) {
    Json::Value result;
    bool ok = false;
    try {
        ok = method->call(param, result);
    } catch (const std::exception& e) {
        IPC_LOGE("%s: handler of \"%s\" failed: %s\n", m_owner->serviceName().c_str(), name.c_str(),
                 quotePrefix(e.what()).c_str());
        sendError(id, "handler failed: " + quotePrefix(e.what()));
        return;
    } catch (...) {
        IPC_LOGE("%s: handler of \"%s\" failed\n", m_owner->serviceName().c_str(), name.c_str());
        sendError(id, "handler failed");
        return;
    }
    Json::Value reply(Json::objectValue);
    reply[kKind] = kReply;
    reply["id"] = static_cast<Json::UInt64>(id);
    reply["ok"] = ok;
    reply["result"] = std::move(result);
    sendReply(id, reply);
}

void ServerConnection::sendReply(uint64_t id, const Json::Value& reply) {
    std::string frame;
    if (!encodeFrame(reply, &frame)) {
        IPC_LOGE("%s: reply too large, sending an error instead\n", m_owner->serviceName().c_str());
        sendError(id, "reply too large");
        return;
    }
    send(std::move(frame));
    m_owner->trimOutput();
}

void ServerConnection::sendError(uint64_t id, const std::string& error) {
    Json::Value reply(Json::objectValue);
    reply[kKind] = kReply;
    reply["id"] = static_cast<Json::UInt64>(id);
    reply["error"] = error;
    std::string frame;
    if (!encodeFrame(reply, &frame)) {
        reply["error"] = "error reply too large";  // never leave a caller waiting
        encodeFrame(reply, &frame);
    }
    send(std::move(frame));
    m_owner->trimOutput();
}

}  // namespace detail
}  // namespace ipc
}  // namespace pemora
