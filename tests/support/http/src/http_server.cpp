// Loopback HTTP server for tests (see http_server.h).
#include "vyrtest/http_server.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <libsoup/soup.h>

#include "vyrhost/atomic_file.h"
#include "vyrtest/process.h"

namespace vyrtest {

namespace {

enum class Kind { File, Body, Status, Raw };

struct Route {
    Kind kind = Kind::Status;
    std::string file;
    std::string body;
    std::string contentType;
    int status = 200;
    bool hold = false;
    size_t cutAfter = std::string::npos;
    std::string statusLine;
    std::vector<std::string> headerLines;
    std::vector<std::string> pieces;
};

}  // namespace

struct HttpServer::Impl {
    GMainContext* context = nullptr;
    GMainLoop* loop = nullptr;
    SoupServer* server = nullptr;
    std::thread thread;
    int port = 0;
    GTlsCertificate* certificate = nullptr;

    mutable std::mutex lock;
    mutable std::condition_variable changed;
    bool ready = false;
    std::map<std::string, Route> routes;
    std::vector<HttpRequest> requests;
    std::vector<SoupServerMessage*> held;  // server thread only

    void run();
    void handle(SoupServerMessage* msg, const char* path);
    void answer(SoupServerMessage* msg, const Route& route);
    void cut(SoupServerMessage* msg, const Route& route, const std::string& body);
    void raw(SoupServerMessage* msg, const Route& route);
    void setRoute(const std::string& path, const Route& route) {
        std::lock_guard<std::mutex> guard(lock);
        routes[path] = route;
    }
};

namespace {

void recordHeader(const char* name, const char* value, gpointer data) {
    (*static_cast<std::map<std::string, std::string>*>(data))[name] = value;
}

void onRequest(SoupServer*, SoupServerMessage* msg, const char* path, GHashTable*, gpointer data) {
    static_cast<HttpServer::Impl*>(data)->handle(msg, path);
}

gboolean quitLoop(gpointer data) {
    g_main_loop_quit(static_cast<GMainLoop*>(data));
    return G_SOURCE_REMOVE;
}

gboolean releaseOnThread(gpointer data) {
    auto* d = static_cast<HttpServer::Impl*>(data);
    for (SoupServerMessage* msg : d->held) {
        soup_server_message_unpause(msg);
        g_object_unref(msg);
    }
    d->held.clear();
    return G_SOURCE_REMOVE;
}

}  // namespace

void HttpServer::Impl::run() {
    g_main_context_push_thread_default(context);
    server = certificate != nullptr
                 ? soup_server_new("server-header", "vyrtest", "tls-certificate", certificate, nullptr)
                 : soup_server_new("server-header", "vyrtest", nullptr);
    soup_server_add_handler(server, nullptr, onRequest, this, nullptr);
    GError* error = nullptr;
    const int flags = SOUP_SERVER_LISTEN_IPV4_ONLY | (certificate != nullptr ? SOUP_SERVER_LISTEN_HTTPS : 0);
    if (soup_server_listen_local(server, 0, static_cast<SoupServerListenOptions>(flags), &error)) {
        GSList* uris = soup_server_get_uris(server);
        if (uris != nullptr) {
            port = g_uri_get_port(static_cast<GUri*>(uris->data));
        }
        g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
    }
    g_clear_error(&error);
    {
        std::lock_guard<std::mutex> guard(lock);
        ready = true;
    }
    changed.notify_all();
    if (port > 0) {
        g_main_loop_run(loop);
    }
    releaseOnThread(this);
    soup_server_disconnect(server);
    g_object_unref(server);
    server = nullptr;
    g_main_context_pop_thread_default(context);
}

void HttpServer::Impl::handle(SoupServerMessage* msg, const char* path) {
    HttpRequest request;
    request.method = soup_server_message_get_method(msg);
    request.path = path;
    SoupMessageHeaders* in = soup_server_message_get_request_headers(msg);
    soup_message_headers_foreach(in, recordHeader, &request.headers);
    const char* range = soup_message_headers_get_one(in, "Range");
    request.range = range ? range : "";
    SoupMessageBody* inBody = soup_server_message_get_request_body(msg);
    if (inBody != nullptr) {
        GBytes* bytes = soup_message_body_flatten(inBody);
        gsize n = 0;
        const char* data = static_cast<const char*>(g_bytes_get_data(bytes, &n));
        request.body.assign(data != nullptr ? data : "", n);
        g_bytes_unref(bytes);
    }
    Route route;
    bool known;
    {
        std::lock_guard<std::mutex> guard(lock);
        requests.push_back(request);
        auto it = routes.find(path);
        known = it != routes.end();
        if (known) {
            route = it->second;
        }
    }
    changed.notify_all();
    if (!known) {
        route.kind = Kind::Status;
        route.status = SOUP_STATUS_NOT_FOUND;
    }
    answer(msg, route);
    if (route.hold && route.cutAfter == std::string::npos) {
        // The answer is ready; it leaves when released.
        soup_server_message_pause(msg);
        held.push_back(static_cast<SoupServerMessage*>(g_object_ref(msg)));
    }
}

void HttpServer::Impl::answer(SoupServerMessage* msg, const Route& route) {
    if (route.kind == Kind::Raw) {
        raw(msg, route);
        return;
    }
    if (route.kind == Kind::Status) {
        soup_server_message_set_status(msg, route.status, nullptr);
        std::string text = std::to_string(route.status) + "\n";
        soup_server_message_set_response(msg, "text/plain", SOUP_MEMORY_COPY, text.data(), text.size());
        return;
    }
    std::string body = route.body;
    if (route.kind == Kind::File && !vyrhost::readFile(route.file, &body)) {
        soup_server_message_set_status(msg, SOUP_STATUS_NOT_FOUND, nullptr);
        return;
    }
    if (route.cutAfter != std::string::npos) {
        cut(msg, route, body);
        return;
    }
    SoupMessageHeaders* in = soup_server_message_get_request_headers(msg);
    SoupMessageHeaders* out = soup_server_message_get_response_headers(msg);
    soup_message_headers_replace(out, "Accept-Ranges", "bytes");
    if (soup_message_headers_get_one(in, "Range") != nullptr) {
        SoupRange* ranges = nullptr;
        int count = 0;
        goffset size = static_cast<goffset>(body.size());
        bool ok = soup_message_headers_get_ranges(in, size, &ranges, &count) && count == 1 &&
                  ranges[0].start >= 0 && ranges[0].start <= ranges[0].end && ranges[0].end < size;
        if (!ok) {
            if (ranges != nullptr) {
                soup_message_headers_free_ranges(in, ranges);
            }
            soup_server_message_set_status(msg, SOUP_STATUS_REQUESTED_RANGE_NOT_SATISFIABLE, nullptr);
            std::string all = "bytes */" + std::to_string(body.size());
            soup_message_headers_replace(out, "Content-Range", all.c_str());
            return;
        }
        goffset first = ranges[0].start;
        goffset last = ranges[0].end;
        soup_message_headers_free_ranges(in, ranges);
        soup_server_message_set_status(msg, SOUP_STATUS_PARTIAL_CONTENT, nullptr);
        soup_message_headers_set_content_range(out, first, last, static_cast<goffset>(body.size()));
        soup_server_message_set_response(msg, route.contentType.c_str(), SOUP_MEMORY_COPY,
                                         body.data() + first, static_cast<gsize>(last - first + 1));
        return;
    }
    soup_server_message_set_status(msg, SOUP_STATUS_OK, nullptr);
    soup_server_message_set_response(msg, route.contentType.c_str(), SOUP_MEMORY_COPY, body.data(),
                                     body.size());
}

void HttpServer::Impl::cut(SoupServerMessage* msg, const Route& route, const std::string& body) {
    // Taken from the server: a raw answer that ends early, as a dropped link would.
    GIOStream* stream = soup_server_message_steal_connection(msg);
    if (stream == nullptr) {
        return;
    }
    std::string head = "HTTP/1.1 200 OK\r\nContent-Type: " + route.contentType +
                       "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    std::string data = head + body.substr(0, route.cutAfter);
    GOutputStream* out = g_io_stream_get_output_stream(stream);
    g_output_stream_write_all(out, data.data(), data.size(), nullptr, nullptr, nullptr);
    g_io_stream_close(stream, nullptr, nullptr);
    g_object_unref(stream);
}

void HttpServer::Impl::raw(SoupServerMessage* msg, const Route& route) {
    GIOStream* stream = soup_server_message_steal_connection(msg);
    if (stream == nullptr) {
        return;
    }
    std::string head = route.statusLine + "\r\n";
    for (const std::string& line : route.headerLines) {
        head += line + "\r\n";
    }
    head += "Connection: close\r\n\r\n";
    GOutputStream* out = g_io_stream_get_output_stream(stream);
    g_output_stream_write_all(out, head.data(), head.size(), nullptr, nullptr, nullptr);
    for (const std::string& piece : route.pieces) {
        g_output_stream_write_all(out, piece.data(), piece.size(), nullptr, nullptr, nullptr);
        g_output_stream_flush(out, nullptr, nullptr);
    }
    g_io_stream_close(stream, nullptr, nullptr);
    g_object_unref(stream);
}

HttpServer::HttpServer() : d(new Impl()) {}

HttpServer::~HttpServer() {
    if (d->thread.joinable()) {
        g_main_context_invoke(d->context, quitLoop, d->loop);
        d->thread.join();
    }
    if (d->loop != nullptr) {
        g_main_loop_unref(d->loop);
    }
    if (d->context != nullptr) {
        g_main_context_unref(d->context);
    }
    if (d->certificate != nullptr) {
        g_object_unref(d->certificate);
    }
}

bool HttpServer::startHttps(const std::string& certDir) {
    const std::string cert = certDir + "/cert.pem", key = certDir + "/key.pem";
    if (vyrtest::runToEnd({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                           "/CN=127.0.0.1", "-keyout", key, "-out", cert}) != 0) {
        return false;
    }
    GError* error = nullptr;
    d->certificate = g_tls_certificate_new_from_files(cert.c_str(), key.c_str(), &error);
    g_clear_error(&error);
    if (d->certificate == nullptr) {
        return false;
    }
    return start();
}

bool HttpServer::start() {
    if (d->thread.joinable()) {
        return d->port > 0;
    }
    d->context = g_main_context_new();
    d->loop = g_main_loop_new(d->context, FALSE);
    d->thread = std::thread([this] { d->run(); });
    std::unique_lock<std::mutex> lock(d->lock);
    d->changed.wait(lock, [this] { return d->ready; });
    return d->port > 0;
}

int HttpServer::port() const {
    return d->port;
}

std::string HttpServer::url(const std::string& path) const {
    return std::string(d->certificate != nullptr ? "https" : "http") +
           "://127.0.0.1:" + std::to_string(d->port) + path;
}

void HttpServer::serveFile(const std::string& path, const std::string& file, const std::string& contentType) {
    Route r;
    r.kind = Kind::File;
    r.file = file;
    r.contentType = contentType;
    d->setRoute(path, r);
}

void HttpServer::serveBody(const std::string& path, const std::string& body, const std::string& contentType) {
    Route r;
    r.kind = Kind::Body;
    r.body = body;
    r.contentType = contentType;
    d->setRoute(path, r);
}

void HttpServer::answerStatus(const std::string& path, int status) {
    Route r;
    r.kind = Kind::Status;
    r.status = status;
    d->setRoute(path, r);
}

void HttpServer::holdAnswers(const std::string& path) {
    std::lock_guard<std::mutex> guard(d->lock);
    d->routes[path].hold = true;
}

void HttpServer::releaseHeld() {
    {
        std::lock_guard<std::mutex> guard(d->lock);
        for (auto& route : d->routes) {
            route.second.hold = false;
        }
    }
    if (d->context != nullptr) {
        g_main_context_invoke(d->context, releaseOnThread, d.get());
    }
}

void HttpServer::cutAfter(const std::string& path, size_t bytes) {
    std::lock_guard<std::mutex> guard(d->lock);
    d->routes[path].cutAfter = bytes;
}

void HttpServer::answerRaw(const std::string& path, const std::string& statusLine,
                           const std::vector<std::string>& headerLines,
                           const std::vector<std::string>& pieces) {
    Route r;
    r.kind = Kind::Raw;
    r.statusLine = statusLine;
    r.headerLines = headerLines;
    r.pieces = pieces;
    d->setRoute(path, r);
}

std::vector<HttpRequest> HttpServer::requests() const {
    std::lock_guard<std::mutex> guard(d->lock);
    return d->requests;
}

bool HttpServer::waitForRequests(const std::string& path, size_t count, int timeoutMs) const {
    std::unique_lock<std::mutex> lock(d->lock);
    return d->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        size_t n = 0;
        for (const HttpRequest& r : d->requests) {
            if (r.path == path) {
                n++;
            }
        }
        return n >= count;
    });
}

}  // namespace vyrtest
