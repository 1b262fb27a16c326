#pragma once
// Limits on what a peer may make the device's HTTP server hold: every answer
// closes its connection (libsoup 3.2 never closes a kept-alive connection the
// client has closed), request bodies are bounded, and so are event
// subscriptions, per service and in total. All on the UPnP thread.
#include <libsoup/soup.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

struct PLT_HttpGuard {
    static const goffset kMaxBody = 256 * 1024;
    static const size_t kMaxSubscriptionsPerService = 16;
    static const size_t kMaxSubscriptions = 32;

    // Installs the limits on `server` (one guard may serve several servers).
    void attach(SoupServer* server);
    void detach(SoupServer* server);
    // Live subscriptions after reaping expired ones.
    size_t subscriptions();

private:
    struct Subscription {
        std::string path;
        int64_t expiresUs;
    };
    static void onStarted(SoupServer* server, SoupServerMessage* msg, gpointer self);
    static void onHeaders(SoupServerMessage* msg, gpointer self);
    static void onFinished(SoupServer* server, SoupServerMessage* msg, gpointer self);
    void reap();
    size_t countFor(const std::string& path) const;

    std::map<std::string, Subscription> m_Subscriptions;  // by SID
};
