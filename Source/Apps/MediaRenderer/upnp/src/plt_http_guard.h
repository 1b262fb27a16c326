#pragma once
// Limits on what a peer may make the device's HTTP server hold: every answer
// closes its connection (libsoup 3.2 never closes a kept-alive connection the
// client has closed), a request has a few seconds for its headers and body
// and its answer, connections are capped in total and per peer address (past
// a cap a new one is closed at once), request bodies are bounded, and event
// subscriptions are capped per service, per peer and in total. libsoup's
// server has no time-out or cap of its own: the guard enforces them from the
// server's signals, closing a connection by shutting its socket down, which
// libsoup then reaps as a client's close. All on the UPnP thread.
#include <libgupnp/gupnp.h>
#include <libsoup/soup.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

struct PLT_HttpGuard {
    static const goffset kMaxBody = 256 * 1024;
    static const size_t kMaxSubscriptionsPerService = 16;
    // One peer's share of a service's slots: others still find some free.
    static const size_t kMaxSubscriptionsPerPeer = 4;
    static const size_t kMaxSubscriptions = 32;
    static const size_t kMaxConnections = 64;
    static const size_t kMaxConnectionsPerPeer = 16;
    // From a request's start until its body is in, then for its answer to go out.
    static const guint kRequestTimeoutMs = 5000;
    static const guint kAnswerTimeoutMs = 10000;

    PLT_HttpGuard() = default;
    ~PLT_HttpGuard();
    PLT_HttpGuard(const PLT_HttpGuard&) = delete;
    PLT_HttpGuard& operator=(const PLT_HttpGuard&) = delete;

    // Installs the limits on `server` (one guard may serve several servers).
    void attach(SoupServer* server);
    void detach(SoupServer* server);
    // Frees the slots of subscribers the stack gave up on for `service`.
    void watch(GUPnPService* service);
    void unwatch(GUPnPService* service);
    // Live subscriptions after reaping expired ones.
    size_t subscriptions();
    size_t connections() const { return m_Connections.size(); }

private:
    struct Subscription {
        std::string path;
        std::string peer;
        std::string callback;
        int64_t expiresUs;
    };
    struct Connection {
        std::string peer;
        GSource* timer = nullptr;
    };
    static void onStarted(SoupServer* server, SoupServerMessage* msg, gpointer self);
    static void onHeaders(SoupServerMessage* msg, gpointer self);
    static void onBody(SoupServerMessage* msg, gpointer self);
    static void onFinished(SoupServer* server, SoupServerMessage* msg, gpointer self);
    static void onEnded(SoupServer* server, SoupServerMessage* msg, gpointer self);
    static void onDisconnected(SoupServerMessage* msg, gpointer self);
    static void onMessageGone(gpointer self, GObject* msg);
    // The connection of `msg` is closed or closing: its slot and time-out go.
    void ended(SoupServerMessage* msg);
    static void onNotifyFailed(GUPnPService* service, const GList* callbacks, const GError* reason,
                               gpointer self);
    // (Re)arms the time-out of the connection on `socket`; 0 disarms it.
    void arm(GSocket* socket, guint ms);
    void forget(GSocket* socket);
    void reap();
    size_t countFor(const std::string& path, const std::string* peer) const;

    std::map<std::string, Subscription> m_Subscriptions;  // by SID
    std::map<GSocket*, Connection> m_Connections;
    std::map<SoupServerMessage*, GSocket*> m_Messages;
    std::map<std::string, size_t> m_PeerConnections;
    size_t m_Refused = 0;
};
