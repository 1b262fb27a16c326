// The loopback HTTP server against a plain socket client.
#include <gtest/gtest.h>

#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "vyrhost/unique_fd.h"
#include "vyrtest/http_server.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/wait.h"

namespace {

// One request with "Connection: close"; the whole answer as received.
std::string fetch(int port, const std::string& path, const std::string& extraHeaders = "") {
    vyrhost::UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (!fd || ::connect(fd.get(), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        return "";
    }
    std::string request =
        "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + extraHeaders + "\r\n";
    if (::write(fd.get(), request.data(), request.size()) != static_cast<ssize_t>(request.size())) {
        return "";
    }
    std::string answer;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd.get(), buf, sizeof buf)) > 0) {
        answer.append(buf, static_cast<size_t>(n));
    }
    return answer;
}

std::string body(const std::string& answer) {
    size_t at = answer.find("\r\n\r\n");
    return at == std::string::npos ? "" : answer.substr(at + 4);
}

class HttpServerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        ASSERT_GT(server.port(), 0);
        file = dir.dir() + "/data.bin";
        FILE* f = std::fopen(file.c_str(), "wb");
        ASSERT_NE(nullptr, f);
        std::fputs("0123456789", f);
        std::fclose(f);
        server.serveFile("/data.bin", file, "audio/mpeg");
    }

    vyrtest::TempDir dir;
    std::string file;
    vyrtest::HttpServer server;
};

}  // namespace

TEST_F(HttpServerTest, ServesFilesWithRangeAndRecordsRequests) {
    std::string whole = fetch(server.port(), "/data.bin");
    EXPECT_EQ(0u, whole.find("HTTP/1.1 200")) << whole;
    EXPECT_EQ("0123456789", body(whole));

    std::string part = fetch(server.port(), "/data.bin", "Range: bytes=2-5\r\n");
    EXPECT_EQ(0u, part.find("HTTP/1.1 206")) << part;
    EXPECT_NE(std::string::npos, part.find("Content-Range: bytes 2-5/10")) << part;
    EXPECT_EQ("2345", body(part));

    std::string beyond = fetch(server.port(), "/data.bin", "Range: bytes=50-\r\n");
    EXPECT_EQ(0u, beyond.find("HTTP/1.1 416")) << beyond;

    std::vector<vyrtest::HttpRequest> requests = server.requests();
    ASSERT_EQ(3u, requests.size());
    EXPECT_EQ("GET", requests[1].method);
    EXPECT_EQ("/data.bin", requests[1].path);
    EXPECT_EQ("bytes=2-5", requests[1].range);
    EXPECT_EQ("", requests[0].range);
    EXPECT_EQ("127.0.0.1", requests[0].headers["Host"]);
}

TEST_F(HttpServerTest, ScriptedStatusAndUnknownPaths) {
    server.answerStatus("/busy", 503);
    EXPECT_EQ(0u, fetch(server.port(), "/busy").find("HTTP/1.1 503"));
    EXPECT_EQ(0u, fetch(server.port(), "/nothing").find("HTTP/1.1 404"));
    EXPECT_EQ("http://127.0.0.1:" + std::to_string(server.port()) + "/x", server.url("/x"));
}

TEST_F(HttpServerTest, HeldAnswersLeaveOnRelease) {
    server.holdAnswers("/data.bin");
    vyrtest::Gate answered;
    std::string answer;
    std::thread client([&] {
        answer = fetch(server.port(), "/data.bin");
        answered.open();
    });
    ASSERT_TRUE(server.waitForRequests("/data.bin", 1));
    EXPECT_FALSE(answered.isOpen());
    server.releaseHeld();
    EXPECT_TRUE(answered.wait());
    client.join();
    EXPECT_EQ("0123456789", body(answer));
}

TEST_F(HttpServerTest, CutAnswerAnnouncesMoreThanItSends) {
    server.cutAfter("/data.bin", 4);
    std::string answer = fetch(server.port(), "/data.bin");
    EXPECT_NE(std::string::npos, answer.find("Content-Length: 10")) << answer;
    EXPECT_EQ("0123", body(answer));
}
