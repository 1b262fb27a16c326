#pragma once
// A raw link to a service, for tests that play a careless or hostile client.
#include <cerrno>
#include <cstdint>
#include <string>

#include <poll.h>
#include <sys/socket.h>

#include "endpoint.h"
#include "frame.h"
#include "vyrhost/unix_socket.h"

namespace ipctest {

class RawLink {
public:
    explicit RawLink(const std::string& service) {
        std::string path, error;
        if (pemora::ipc::detail::socketPathFor(service, &path, &error)) {
            m_link = vyrhost::connectUnix(path);
        }
    }
    bool ok() const { return m_link.valid(); }
    int fd() const { return m_link.get(); }
    bool sendRaw(const std::string& bytes) {
        return ::send(m_link.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL) >= 0;
    }
    bool sendJson(const Json::Value& v) {
        std::string f;
        return pemora::ipc::detail::encodeFrame(v, &f) && sendRaw(f);
    }
    bool greet() {
        Json::Value hello(Json::objectValue);
        hello["t"] = "hello";
        Json::Value welcome;
        return sendJson(hello) &&
               pemora::ipc::detail::readFrame(m_link.get(), &welcome) ==
                   pemora::ipc::detail::FrameStatus::Ok &&
               welcome["t"] == "welcome";
    }
    void endWrites() { ::shutdown(m_link.get(), SHUT_WR); }
    // True when the service closed the connection, waiting at most 30 s. Bytes
    // it never read turn the close into a reset.
    bool closedByPeer() {
        pollfd p{m_link.get(), POLLIN, 0};
        if (::poll(&p, 1, 30000) <= 0) {
            return false;
        }
        char c;
        ssize_t n = ::recv(m_link.get(), &c, 1, 0);
        return n == 0 || (n < 0 && errno == ECONNRESET);
    }
    // True when the service closed the connection after whatever it had sent
    // (read and dropped here), waiting at most 30 s for each piece.
    bool closedAfterDraining() {
        char buf[65536];
        for (;;) {
            pollfd p{m_link.get(), POLLIN, 0};
            if (::poll(&p, 1, 30000) <= 0) {
                return false;
            }
            ssize_t n = ::recv(m_link.get(), buf, sizeof buf, 0);
            if (n == 0 || (n < 0 && errno == ECONNRESET)) {
                return true;
            }
            if (n < 0) {
                return false;
            }
        }
    }
    Json::Value next() {
        Json::Value v;
        return pemora::ipc::detail::readFrame(m_link.get(), &v) == pemora::ipc::detail::FrameStatus::Ok
                   ? v
                   : Json::Value();
    }

private:
    vyrhost::UniqueFd m_link;
};

inline std::string header(uint32_t n) {
    std::string h(4, '\0');
    h[0] = char(n >> 24);
    h[1] = char(n >> 16);
    h[2] = char(n >> 8);
    h[3] = char(n);
    return h;
}

inline std::string framed(const std::string& body) {
    return header(uint32_t(body.size())) + body;
}

// {"t":[[[...]]]} nested `depth` levels deep.
inline std::string nested(int depth) {
    return "{\"t\":" + std::string(static_cast<size_t>(depth), '[') +
           std::string(static_cast<size_t>(depth), ']') + "}";
}

}  // namespace ipctest
