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

struct GuardTimer {
    PLT_HttpGuard* guard;
    GSocket* socket;
};

const char* remoteOf(SoupServerMessage* msg) {
    const char* host = soup_server_message_get_remote_host(msg);
    return host != nullptr ? host : "";
}

// The first URL of a CALLBACK header ("<url><url>...").
std::string firstCallback(const char* header) {
    std::string text = header != nullptr ? header : "";
    size_t open = text.find('<');
    size_t close = text.find('>', open);
    return open == std::string::npos || close == std::string::npos ? ""
                                                                   : text.substr(open + 1, close - open - 1);
}

void dropTimer(GSource** timer) {
    if (*timer != nullptr) {
        g_source_destroy(*timer);
        g_source_unref(*timer);
        *timer = nullptr;
    }
}

}  // namespace

PLT_HttpGuard::~PLT_HttpGuard() {
    for (auto& kv : m_Messages) {
        g_object_weak_unref(G_OBJECT(kv.first), &PLT_HttpGuard::onMessageGone, this);
    }
    for (auto& kv : m_Connections) {
        dropTimer(&kv.second.timer);
    }
}

void PLT_HttpGuard::attach(SoupServer* server) {
    // The stack's handlers own their paths: the checks run on the server's signals.
    g_signal_connect(server, "request-started", G_CALLBACK(&PLT_HttpGuard::onStarted), this);
    g_signal_connect(server, "request-finished", G_CALLBACK(&PLT_HttpGuard::onFinished), this);
    g_signal_connect(server, "request-aborted", G_CALLBACK(&PLT_HttpGuard::onEnded), this);
}

void PLT_HttpGuard::onStarted(SoupServer*, SoupServerMessage* msg, gpointer data) {
    PLT_HttpGuard* self = static_cast<PLT_HttpGuard*>(data);
    GSocket* socket = soup_server_message_get_socket(msg);
    if (socket == nullptr) {
        return;
    }
    // A new connection's first request starts as soon as it is accepted.
    if (self->m_Connections.find(socket) == self->m_Connections.end()) {
        std::string peer = remoteOf(msg);
        size_t& fromPeer = self->m_PeerConnections[peer];
        if (self->m_Connections.size() >= kMaxConnections || fromPeer >= kMaxConnectionsPerPeer) {
            // A flood is logged, not each of its connections.
            if (self->m_Refused++ % 256 == 0) {
                NPT_LOG_WARNING("closing a new connection from %s: %zu open, %zu from it (%zu closed so far)",
                                peer.c_str(), self->m_Connections.size(), fromPeer, self->m_Refused);
            }
            if (fromPeer == 0) {
                self->m_PeerConnections.erase(peer);
            }
            g_socket_shutdown(socket, TRUE, TRUE, nullptr);
            return;
        }
        ++fromPeer;
        self->m_Connections[socket].peer = peer;
    }
    self->arm(socket, kRequestTimeoutMs);
    // By the time a message of a closed connection ends it may have lost its
    // socket: the message names it, and its end (or its freeing) frees it.
    self->m_Messages[msg] = socket;
    g_object_weak_ref(G_OBJECT(msg), &PLT_HttpGuard::onMessageGone, self);
    g_signal_connect(msg, "disconnected", G_CALLBACK(&PLT_HttpGuard::onDisconnected), self);
    g_signal_connect(msg, "got-headers", G_CALLBACK(&PLT_HttpGuard::onHeaders), self);
    g_signal_connect(msg, "got-body", G_CALLBACK(&PLT_HttpGuard::onBody), self);
}

void PLT_HttpGuard::arm(GSocket* socket, guint ms) {
    auto it = m_Connections.find(socket);
    if (it == m_Connections.end()) {
        return;
    }
    dropTimer(&it->second.timer);
    if (ms == 0) {
        return;
    }
    GSource* timer = g_timeout_source_new(ms);
    g_source_set_callback(
        timer,
        [](gpointer data) -> gboolean {
            GuardTimer* t = static_cast<GuardTimer*>(data);
            auto found = t->guard->m_Connections.find(t->socket);
            if (found != t->guard->m_Connections.end()) {
                NPT_LOG_WARNING("closing a connection from %s: no whole request or answer in time",
                                found->second.peer.c_str());
                g_source_unref(found->second.timer);
                found->second.timer = nullptr;
                g_socket_shutdown(t->socket, TRUE, TRUE, nullptr);
            }
            return G_SOURCE_REMOVE;
        },
        new GuardTimer{this, socket}, [](gpointer data) { delete static_cast<GuardTimer*>(data); });
    g_source_attach(timer, g_main_context_get_thread_default());
    it->second.timer = timer;
}

void PLT_HttpGuard::forget(GSocket* socket) {
    auto it = m_Connections.find(socket);
    if (it == m_Connections.end()) {
        return;
    }
    dropTimer(&it->second.timer);
    auto peer = m_PeerConnections.find(it->second.peer);
    if (peer != m_PeerConnections.end() && --peer->second == 0) {
        m_PeerConnections.erase(peer);
    }
    m_Connections.erase(it);
}

void PLT_HttpGuard::onBody(SoupServerMessage* msg, gpointer data) {
    if (GSocket* socket = soup_server_message_get_socket(msg)) {
        static_cast<PLT_HttpGuard*>(data)->arm(socket, kAnswerTimeoutMs);
    }
}

void PLT_HttpGuard::onEnded(SoupServer*, SoupServerMessage* msg, gpointer data) {
    // Every answer closes its connection, so a message that ended takes its
    // connection with it (libsoup keeps the socket object of a closed one).
    static_cast<PLT_HttpGuard*>(data)->ended(msg);
}

void PLT_HttpGuard::onDisconnected(SoupServerMessage* msg, gpointer data) {
    static_cast<PLT_HttpGuard*>(data)->ended(msg);
}

void PLT_HttpGuard::onMessageGone(gpointer data, GObject* msg) {
    PLT_HttpGuard* self = static_cast<PLT_HttpGuard*>(data);
    auto it = self->m_Messages.find(reinterpret_cast<SoupServerMessage*>(msg));
    if (it != self->m_Messages.end()) {
        self->forget(it->second);
        self->m_Messages.erase(it);
    }
}

void PLT_HttpGuard::ended(SoupServerMessage* msg) {
    auto it = m_Messages.find(msg);
    if (it == m_Messages.end()) {
        return;
    }
    forget(it->second);
    g_object_weak_unref(G_OBJECT(msg), &PLT_HttpGuard::onMessageGone, this);
    g_signal_handlers_disconnect_by_func(msg, reinterpret_cast<gpointer>(&PLT_HttpGuard::onDisconnected),
                                         this);
    m_Messages.erase(it);
}

void PLT_HttpGuard::detach(SoupServer* server) {
    g_signal_handlers_disconnect_by_data(server, this);
}

void PLT_HttpGuard::watch(GUPnPService* service) {
    g_signal_connect(service, "notify-failed", G_CALLBACK(&PLT_HttpGuard::onNotifyFailed), this);
}

void PLT_HttpGuard::unwatch(GUPnPService* service) {
    g_signal_handlers_disconnect_by_func(service, reinterpret_cast<gpointer>(&PLT_HttpGuard::onNotifyFailed),
                                         this);
}

void PLT_HttpGuard::onNotifyFailed(GUPnPService*, const GList* callbacks, const GError*, gpointer data) {
    PLT_HttpGuard* self = static_cast<PLT_HttpGuard*>(data);
    for (const GList* l = callbacks; l != nullptr; l = l->next) {
        gchar* url = g_uri_to_string(static_cast<GUri*>(l->data));
        for (auto it = self->m_Subscriptions.begin(); it != self->m_Subscriptions.end();) {
            it = it->second.callback == url ? self->m_Subscriptions.erase(it) : std::next(it);
        }
        g_free(url);
    }
}

void PLT_HttpGuard::reap() {
    int64_t now = g_get_monotonic_time();
    for (auto it = m_Subscriptions.begin(); it != m_Subscriptions.end();) {
        it = it->second.expiresUs <= now ? m_Subscriptions.erase(it) : std::next(it);
    }
}

size_t PLT_HttpGuard::countFor(const std::string& path, const std::string* peer) const {
    size_t n = 0;
    for (const auto& kv : m_Subscriptions) {
        n += kv.second.path == path && (peer == nullptr || kv.second.peer == *peer) ? 1 : 0;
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
        self->ended(msg);
        refuse(msg, SOUP_STATUS_LENGTH_REQUIRED);
        return;
    }
    if (encoding == SOUP_ENCODING_CONTENT_LENGTH &&
        soup_message_headers_get_content_length(request) > kMaxBody) {
        NPT_LOG_WARNING("refusing a body of %lld bytes for %s",
                        static_cast<long long>(soup_message_headers_get_content_length(request)), path);
        self->ended(msg);
        refuse(msg, SOUP_STATUS_REQUEST_ENTITY_TOO_LARGE);
        return;
    }
    // A new subscription has no SID yet; renewals and cancels pass.
    if (std::strcmp(soup_server_message_get_method(msg), "SUBSCRIBE") == 0 &&
        soup_message_headers_get_one(request, "SID") == nullptr) {
        self->reap();
        std::string peer = remoteOf(msg);
        if (self->m_Subscriptions.size() >= kMaxSubscriptions ||
            self->countFor(path, nullptr) >= kMaxSubscriptionsPerService ||
            self->countFor(path, &peer) >= kMaxSubscriptionsPerPeer) {
            NPT_LOG_WARNING("refusing a subscription to %s: %zu held", path, self->m_Subscriptions.size());
            soup_server_message_set_status(msg, SOUP_STATUS_SERVICE_UNAVAILABLE, nullptr);
        }
    }
}

void PLT_HttpGuard::onFinished(SoupServer* server, SoupServerMessage* msg, gpointer data) {
    PLT_HttpGuard* self = static_cast<PLT_HttpGuard*>(data);
    onEnded(server, msg, data);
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
    SoupMessageHeaders* request = soup_server_message_get_request_headers(msg);
    self->m_Subscriptions[granted] = {path != nullptr ? path : "", remoteOf(msg),
                                      firstCallback(soup_message_headers_get_one(request, "CALLBACK")),
                                      expiryOf(soup_message_headers_get_one(response, "TIMEOUT"))};
}
