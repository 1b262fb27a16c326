#pragma once
// A real connmand for one test, kept off the host's network: it runs in a
// private network namespace ("tv") whose only link is a veth to a second
// namespace ("lan") where dnsmasq serves DHCP in a subnet of the project's
// own with no route out. connmand sees the test's private bus through its
// path socket (abstract sockets do not cross namespaces), and gets its own
// /var/lib/connman, /run/connman and resolv.conf in a mount namespace and a
// main.conf without online checks. Root only.
#include <memory>
#include <string>

#include "vyrtest/net_namespace.h"
#include "vyrtest/process.h"
#include "vyrtest/temp_root.h"

namespace nettest {

class ConnmandHarness {
public:
    static constexpr const char* kRouter = "10.231.77.1";
    static constexpr const char* kRangeStart = "10.231.77.50";
    static constexpr const char* kRangeEnd = "10.231.77.99";
    static constexpr const char* kTvLink = "vyrtv0";
    static constexpr const char* kLanLink = "vyrlan0";

    // Why this host cannot run it, or "".
    static std::string unavailable();

    ~ConnmandHarness();
    // Namespaces, link and DHCP server, then connmand on `busAddress`.
    bool start(const std::string& busAddress);
    void stop();
    std::string log();
    // Sets the DHCP side of the link up or down (the TV side loses its carrier).
    bool setPeerLink(bool up);

private:
    std::unique_ptr<vyrtest::TempDir> m_dir;
    vyrtest::NetNamespace m_tv;
    vyrtest::NetNamespace m_lan;
    vyrtest::ChildProcess m_dnsmasq;
    vyrtest::ChildProcess m_connmand;
};

}  // namespace nettest
