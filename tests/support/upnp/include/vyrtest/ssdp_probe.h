#pragma once
// Raw SSDP on one IPv4 interface, for timing renderers from outside: the
// announcements (NOTIFY) a listener on port 1900 hears, and the answers to one
// M-SEARCH sent from a port of its own.
#include <chrono>
#include <string>

#include "vyrhost/unique_fd.h"

namespace vyrtest {

using Clock = std::chrono::steady_clock;

// One SSDP message as received.
struct SsdpMessage {
    Clock::time_point at;
    std::string text;
    // The value of header `name` (any case), "" when absent.
    std::string header(const std::string& name) const;
};

class SsdpProbe {
public:
    // Listens for announcements on 239.255.255.250:1900 through the interface
    // with address `ifaceAddress` (before the renderers start); searches go
    // out from that address.
    bool listen(const std::string& ifaceAddress);
    // Sends M-SEARCH for `target` with MX `mx` seconds from a new port; the
    // answers then come to next(false).
    bool search(const std::string& target, int mx);
    // The next message that contains `needle` (announcements when
    // `announcements`, else answers to the last search), waiting at most
    // `timeoutMs`; false on time-out.
    bool next(bool announcements, const std::string& needle, int timeoutMs, SsdpMessage* out);

private:
    std::string m_address;
    vyrhost::UniqueFd m_notify;
    vyrhost::UniqueFd m_search;
};

}  // namespace vyrtest
