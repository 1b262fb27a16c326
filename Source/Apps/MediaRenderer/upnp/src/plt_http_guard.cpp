#include "plt_http_guard.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "npt_log.h"

namespace {

// "Second-N" as microseconds from now; "infinite" or junk counts as the stack's longest.
int64_t expiryOf(const char* timeout) {
    const int64_t kLongestS = 24 * 3600;
    int64_t seconds = kLongestS;
    if (timeout != nullptr && g_ascii_strncasecmp(timeout, "Second-", 7) == 0) {
        char* end = nullptr;
        long long v = std::strtoll(timeout + 7, &end, 10);
        if (end != timeout + 7 && v > 0 && v < kLongestS) {
            seconds = v;
        }
    }
    return g_get_monotonic_time() + seconds * G_USEC_PER_SEC;
}

// libsoup reads a body it has got the headers of whatever status is set (no
// "Expect: 100-continue" to refuse): the connection is taken from it, answered
// and closed, so nothing of the body is read.
void refuse(SoupServerMessage* msg, guint status) {
    GIOStream* stream = soup_server_message_steal_connection(msg);
    if (stream == nullptr) {
        return;
    }
    std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + soup_status_get_phrase(status) +
                         "\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
    GOutputStream* out = g_io_stream_get_output_stream(stream);
    gsize written = 0;
    g_output_stream_write_all(out, answer.data(), answer.size(), &written, nullptr, nullptr);
    g_io_stream_close(stream, nullptr, nullptr);
    g_object_unref(stream);
}

}  // namespace

void PLT_HttpGuard::attach(SoupServer* server) {
    // The stack's handlers own their paths: the check runs on each message once its headers are in.
    g_signal_connect(server, "request-started", G_CALLBACK(&PLT_HttpGuard::onStarted), this);
    g_signal_connect(server, "request-finished", G_CALLBACK(&PLT_HttpGuard::onFinished), this);
}

void PLT_HttpGuard::onStarted(SoupServer*, SoupServerMessage* msg, gpointer self) {
    g_signal_connect(msg, "got-headers", G_CALLBACK(&PLT_HttpGuard::onHeaders), self);
}

void PLT_HttpGuard::detach(SoupServer* server) {
    g_signal_handlers_disconnect_by_data(server, this);
}

void PLT_HttpGuard::reap() {
    int64_t now = g_get_monotonic_time();
    for (auto it = m_Subscriptions.begin(); it != m_Subscriptions.end();) {
        it = it->second.expiresUs <= now ? m_Subscriptions.erase(it) : std::next(it);
    }
}

size_t PLT_HttpGuard::countFor(const std::string& path) const {
    size_t n = 0;
    for (const auto& kv : m_Subscriptions) {
        n += kv.second.path == path ? 1 : 0;
    }
    return n;
}

size_t PLT_HttpGuard::subscriptions() {
    reap();
    return m_Subscriptions.size();
}

void PLT_HttpGuard::onHeaders(SoupServerMessage* msg, gpointer data) {
    PLT_HttpGuard* self = static_cast<PLT_HttpGuard*>(data);
    const char* path = g_uri_get_path(soup_server_message_get_uri(msg));
    path = path != nullptr ? path : "";
    SoupMessageHeaders* request = soup_server_message_get_request_headers(msg);
    soup_message_headers_replace(soup_server_message_get_response_headers(msg), "Connection", "close");
    SoupEncoding encoding = soup_message_headers_get_encoding(request);
    if (encoding == SOUP_ENCODING_CHUNKED) {
        refuse(msg, SOUP_STATUS_LENGTH_REQUIRED);
        return;
    }
    if (encoding == SOUP_ENCODING_CONTENT_LENGTH &&
        soup_message_headers_get_content_length(request) > kMaxBody) {
        NPT_LOG_WARNING("refusing a body of %lld bytes for %s",
                        static_cast<long long>(soup_message_headers_get_content_length(request)), path);
        refuse(msg, SOUP_STATUS_REQUEST_ENTITY_TOO_LARGE);
        return;
    }
    // A new subscription has no SID yet; renewals and cancels pass.
    if (std::strcmp(soup_server_message_get_method(msg), "SUBSCRIBE") == 0 &&
        soup_message_headers_get_one(request, "SID") == nullptr) {
        self->reap();
        if (self->m_Subscriptions.size() >= kMaxSubscriptions ||
            self->countFor(path) >= kMaxSubscriptionsPerService) {
            NPT_LOG_WARNING("refusing a subscription to %s: %zu held", path, self->m_Subscriptions.size());
            soup_server_message_set_status(msg, SOUP_STATUS_SERVICE_UNAVAILABLE, nullptr);
        }
    }
}

void PLT_HttpGuard::onFinished(SoupServer*, SoupServerMessage* msg, gpointer data) {
    PLT_HttpGuard* self = static_cast<PLT_HttpGuard*>(data);
    const char* method = soup_server_message_get_method(msg);
    bool subscribe = std::strcmp(method, "SUBSCRIBE") == 0;
    if ((!subscribe && std::strcmp(method, "UNSUBSCRIBE") != 0) ||
        soup_server_message_get_status(msg) != SOUP_STATUS_OK) {
        return;
    }
    const char* sid = soup_message_headers_get_one(soup_server_message_get_request_headers(msg), "SID");
    if (!subscribe) {
        if (sid != nullptr) {
            self->m_Subscriptions.erase(sid);
        }
        return;
    }
    SoupMessageHeaders* response = soup_server_message_get_response_headers(msg);
    const char* granted = soup_message_headers_get_one(response, "SID");
    if (granted == nullptr) {
        return;
    }
    const char* path = g_uri_get_path(soup_server_message_get_uri(msg));
    self->m_Subscriptions[granted] = {path != nullptr ? path : "",
                                      expiryOf(soup_message_headers_get_one(response, "TIMEOUT"))};
}
