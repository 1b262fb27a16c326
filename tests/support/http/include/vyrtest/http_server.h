#pragma once
// A loopback HTTP server for tests (libsoup's SoupServer on its own thread and
// main context): 127.0.0.1 on a free port, files served with Range, scripted
// status codes, answers held until released or cut short, every request recorded.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vyrtest {

struct HttpRequest {
    std::string method;
    std::string path;
    std::string range;  // the Range header, "" without one
    std::map<std::string, std::string> headers;
    std::string body;
};

class HttpServer {
public:
    HttpServer();
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds 127.0.0.1 on a free port and serves on its own thread; false on failure.
    bool start();
    // The same over TLS with a self-signed certificate made now with openssl
    // (in `certDir`); url() then gives "https://...".
    bool startHttps(const std::string& certDir);
    int port() const;
    // "http://127.0.0.1:<port><path>"
    std::string url(const std::string& path) const;

    // GET and HEAD of `path` answer the file's bytes (206 for a satisfiable
    // Range, 416 for one that is not). Unknown paths answer 404.
    void serveFile(const std::string& path, const std::string& file,
                   const std::string& contentType = "application/octet-stream");
    void serveBody(const std::string& path, const std::string& body,
                   const std::string& contentType = "application/octet-stream");
    // Answers `status` with a short text body.
    void answerStatus(const std::string& path, int status);
    // Answers of `path` wait until releaseHeld() (a slow server).
    void holdAnswers(const std::string& path);
    void releaseHeld();
    // Announces the whole length, sends the first `bytes` of the body and closes the connection.
    void cutAfter(const std::string& path, size_t bytes);

    // Answers with the raw status line and header lines given (without line
    // ends; none sets the length), then writes `pieces` one after the other and
    // closes the connection: an event stream, or a header in any spelling.
    void answerRaw(const std::string& path, const std::string& statusLine,
                   const std::vector<std::string>& headerLines, const std::vector<std::string>& pieces);

    std::vector<HttpRequest> requests() const;
    // Waits until `count` requests of `path` arrived; false on time-out.
    bool waitForRequests(const std::string& path, size_t count, int timeoutMs = 10000) const;

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

}  // namespace vyrtest
