// The HTTP post utility against a small HTTP server on loopback.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <future>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "HttpPost.h"
#include "vyrtest/http_server.h"
#include "vyrtest/temp_root.h"

using pemora::utils::http::HttpPost;

namespace {

// Answers one request with a canned response (or never, for the time-out case).
class OneShotServer {
public:
    explicit OneShotServer(std::string response, bool answer = true) : m_response(std::move(response)) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_fd, 4);
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        ::pipe(m_wake);
        m_thread = std::thread([this, answer] { serve(answer); });
    }
    ~OneShotServer() {
        ::write(m_wake[1], "x", 1);
        m_thread.join();
        ::close(m_fd);
        ::close(m_wake[0]);
        ::close(m_wake[1]);
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    std::string request() { return m_request.get_future().get(); }

private:
    void serve(bool answer) {
        int c = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
        std::string req;
        char buf[4096];
        size_t need = std::string::npos;
        while (c >= 0 && (need == std::string::npos || req.size() < need)) {
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) {
                break;
            }
            req.append(buf, size_t(n));
            size_t end = req.find("\r\n\r\n");
            if (need == std::string::npos && end != std::string::npos) {
                size_t cl = req.find("Content-Length: ");
                size_t body = cl == std::string::npos ? 0 : std::stoul(req.substr(cl + 16));
                need = end + 4 + body;
            }
        }
        m_request.set_value(req);
        if (answer) {
            ::send(c, m_response.data(), m_response.size(), MSG_NOSIGNAL);
        } else {
            pollfd p{m_wake[0], POLLIN, 0};
            ::poll(&p, 1, 60000);
        }
        if (c >= 0) {
            ::close(c);
        }
    }
    int m_fd = -1;
    int m_wake[2] = {-1, -1};
    int m_port = 0;
    std::string m_response;
    std::promise<std::string> m_request;
    std::thread m_thread;
};

size_t appendTo(char* data, size_t size, size_t nmemb, void* user) {
    static_cast<std::string*>(user)->append(data, size * nmemb);
    return size * nmemb;
}

}  // namespace

TEST(HttpPost, PlainPostReturnsStatusHeadersAndBody) {
    OneShotServer srv(
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nX-Trace: a:b\r\nContent-Length: 11\r\n"
        "Connection: close\r\n\r\n{\"code\":0}\n");
    auto post = HttpPost::create();
    ASSERT_TRUE(post);
    auto r = post->doPost(srv.url("/openAi/aiOs"), {"Content-Type: application/json", "langCode: en"},
                          R"({"text":"hello"})", std::chrono::seconds(30));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "{\"code\":0}\n");
    ASSERT_GE(r.headers.size(), 2u);
    EXPECT_EQ(r.headers[0], std::make_pair(std::string("Content-Type"), std::string("application/json")));
    EXPECT_EQ(r.headers[1], std::make_pair(std::string("X-Trace"), std::string("a:b")));
    std::string req = srv.request();
    EXPECT_EQ(req.compare(0, 22, "POST /openAi/aiOs HTTP"), 0) << req;
    EXPECT_NE(req.find("\r\nlangCode: en\r\n"), std::string::npos);
    EXPECT_NE(req.find("\r\n\r\n{\"text\":\"hello\"}"), std::string::npos);
}

TEST(HttpPost, StreamingPostFeedsBothCallbacks) {
    OneShotServer srv(
        "HTTP/1.1 404 Not Found\r\nContent-Type: text/event-stream\r\nConnection: close\r\n\r\n"
        "data: one\n\ndata: [DONE]\n\n");
    auto post = HttpPost::create();
    ASSERT_TRUE(post);
    std::string head, body;
    long status =
        post->doPost(srv.url("/x"), {}, "", std::chrono::seconds(30), appendTo, &head, appendTo, &body);
    EXPECT_EQ(status, 404);
    EXPECT_NE(head.find("Content-Type: text/event-stream\r\n"), std::string::npos);
    EXPECT_EQ(body, "data: one\n\ndata: [DONE]\n\n");
    // Null callbacks just drop the bytes.
    OneShotServer again("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    EXPECT_EQ(
        post->doPost(again.url("/y"), {}, "b", std::chrono::seconds(30), nullptr, nullptr, nullptr, nullptr),
        200);
}

TEST(HttpPost, NoAnswerGivesMinusOne) {
    auto post = HttpPost::create();
    ASSERT_TRUE(post);
    {
        OneShotServer silent("", false);
        auto r = post->doPost(silent.url("/slow"), {}, "x", std::chrono::seconds(1));
        EXPECT_EQ(r.status, -1);
        EXPECT_TRUE(r.body.empty());
    }
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);  // a port nobody listens on
    std::string refused = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/";
    EXPECT_EQ(post->doPost(refused, {}, "", std::chrono::seconds(5)).status, -1);
    ::close(fd);
    EXPECT_EQ(post->doPost("file:///etc/passwd", {}, "", std::chrono::seconds(5)).status, -1);
    OneShotServer srv("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(post->doPost(srv.url("/"), {"X-A: 1\r\nX-Injected: 2"}, "", std::chrono::seconds(5)).status,
              -1);
    EXPECT_EQ(post->doPost(srv.url("/"), {"X-A: 1"}, "", std::chrono::seconds(30)).status, 200);
}

TEST(HttpPost, RefusesASelfSignedServer) {
    vyrtest::TempDir certs;
    vyrtest::HttpServer server;
    ASSERT_TRUE(server.startHttps(certs.dir()));
    server.serveBody("/post", "{}", "application/json");
    auto post = pemora::utils::http::HttpPost::create();
    ASSERT_TRUE(post);
    auto answer =
        post->doPost(server.url("/post"), {"Content-Type: application/json"}, "{}", std::chrono::seconds(10));
    EXPECT_EQ(answer.status, -1);
    EXPECT_TRUE(server.requests().empty());
}
