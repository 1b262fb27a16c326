#include "server_connection.h"

#include <exception>
#include <sys/socket.h>
#include <unistd.h>

#include "frame.h"
#include "ipc_log.h"
#include "protocol.h"

namespace pemora {
namespace ipc {
namespace detail {

ServerConnection::ServerConnection(int fd, unsigned peerUid, ConnectionOwner* owner)
    : m_fd(fd), m_peerUid(peerUid), m_owner(owner) {}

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

void ServerConnection::start() {
    auto self = shared_from_this();
    m_writer = std::thread([this] { writeLoop(); });
    m_reader = std::thread([this, self] {
        readLoop();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_closing = true;
        }
        m_cv.notify_all();
        m_linked = false;
        m_owner->connectionFinished(self);
    });
}

bool ServerConnection::send(std::string frame) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_closing) {
        return false;
    }
    if (m_queuedBytes + frame.size() > kMaxQueuedBytes) {
        IPC_LOGE("%s: client (uid %u) reads too slowly, closing its link\n", m_owner->serviceName().c_str(),
                 m_peerUid);
        m_closing = true;
        m_queue.clear();
        ::shutdown(m_fd, SHUT_RDWR);
        m_cv.notify_all();
        return false;
    }
    m_queuedBytes += frame.size();
    m_queue.push_back(std::move(frame));
    m_cv.notify_all();
    return true;
}

void ServerConnection::shutdown() { ::shutdown(m_fd, SHUT_RDWR); }

void ServerConnection::join() {
    if (m_joined.exchange(true)) {
        return;
    }
    if (m_reader.joinable()) {
        m_reader.join();
    }
    if (m_writer.joinable()) {
        m_writer.join();
    }
    ::close(m_fd);
}

void ServerConnection::writeLoop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_cv.wait(lock, [this] { return m_closing || !m_queue.empty(); });
        if (m_queue.empty()) {
            return;  // closing and nothing left to send
        }
        std::string frame = std::move(m_queue.front());
        m_queue.pop_front();
        m_queuedBytes -= frame.size();
        lock.unlock();
        bool ok = writeAll(m_fd, frame);
        lock.lock();
        if (!ok) {
            m_closing = true;
            m_queue.clear();
            m_queuedBytes = 0;
            ::shutdown(m_fd, SHUT_RDWR);
            return;
        }
    }
}

void ServerConnection::readLoop() {
    const std::string& name = m_owner->serviceName();
    Json::Value msg;
    FrameStatus st = readFrame(m_fd, &msg);
    if (st != FrameStatus::Ok || msg.get(kKind, "").asString() != kHello) {
        if (st != FrameStatus::Closed) {
            IPC_LOGW("%s: link without a valid greeting (%s), closing\n", name.c_str(),
                     st == FrameStatus::Ok ? "unexpected frame" : frameStatusText(st));
        }
        return;
    }
    Json::Value welcome(Json::objectValue);
    welcome[kKind] = kWelcome;
    welcome["pid"] = static_cast<Json::Int64>(::getpid());
    std::string frame;
    encodeFrame(welcome, &frame);
    if (!send(std::move(frame))) {
        return;
    }
    m_linked = true;
    for (;;) {
        Json::Value m;
        st = readFrame(m_fd, &m);
        if (st != FrameStatus::Ok) {
            if (st != FrameStatus::Closed) {
                IPC_LOGW("%s: %s from client (uid %u), closing its link\n", name.c_str(), frameStatusText(st),
                         m_peerUid);
            }
            return;
        }
        const Json::Value& kind = m[kKind];
        const Json::Value& id = m["id"];
        if (!kind.isString() || kind.asString() != kCall || !id.isUInt64()) {
            IPC_LOGW("%s: frame that is not a call from client (uid %u), closing its link\n", name.c_str(),
                     m_peerUid);
            return;
        }
        handleCall(m);
    }
}

void ServerConnection::handleCall(const Json::Value& msg) {
    uint64_t id = msg["id"].asUInt64();
    const Json::Value& req = msg["req"];
    if (!req.isObject() || !req["method"].isString()) {
        sendError(id, "request without \"method\"");
        return;
    }
    std::string methodName = req["method"].asString();
    std::shared_ptr<CallbackMethod> method = m_owner->findMethod(methodName);
    if (!method) {
        sendError(id, "unknown method \"" + methodName + "\"");
        return;
    }
    auto self = shared_from_this();
    Json::Value param = req.isMember("param") ? req["param"] : Json::Value();
    bool posted = m_owner->runJob([self, id, method, methodName, param] {
        Json::Value result;
        bool ok = false;
        try {
            ok = method->call(param, result);
        } catch (const std::exception& e) {
            IPC_LOGE("%s: handler of \"%s\" failed: %s\n", self->m_owner->serviceName().c_str(),
                     methodName.c_str(), e.what());
            self->sendError(id, std::string("handler failed: ") + e.what());
            return;
        } catch (...) {
            IPC_LOGE("%s: handler of \"%s\" failed\n", self->m_owner->serviceName().c_str(), methodName.c_str());
            self->sendError(id, "handler failed");
            return;
        }
        Json::Value reply(Json::objectValue);
        reply[kKind] = kReply;
        reply["id"] = static_cast<Json::UInt64>(id);
        reply["ok"] = ok;
        reply["result"] = std::move(result);
        self->sendReply(id, reply);
    });
    if (!posted) {
        sendError(id, "service is stopping");
    }
}

void ServerConnection::sendReply(uint64_t id, const Json::Value& reply) {
    std::string frame;
    if (!encodeFrame(reply, &frame)) {
        IPC_LOGE("%s: reply too large, sending an error instead\n", m_owner->serviceName().c_str());
        sendError(id, "reply too large");
        return;
    }
    send(std::move(frame));
}

void ServerConnection::sendError(uint64_t id, const std::string& error) {
    Json::Value reply(Json::objectValue);
    reply[kKind] = kReply;
    reply["id"] = static_cast<Json::UInt64>(id);
    reply["error"] = error;
    std::string frame;
    encodeFrame(reply, &frame);
    send(std::move(frame));
}

}  // namespace detail
}  // namespace ipc
}  // namespace pemora
