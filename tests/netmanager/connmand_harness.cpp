#include "connmand_harness.h"

#include <cstdio>

#include "vyrhost/atomic_file.h"

namespace nettest {
namespace {

bool onPath(const std::string& program) {
    return vyrtest::runToEnd({"sh", "-c", "command -v " + program}, nullptr, 10000) == 0;
}

}  // namespace

std::string ConnmandHarness::unavailable() {
    std::string reason;
    if (!vyrtest::NetNamespace::supported(&reason)) {
        return reason;
    }
    for (const char* program : {"connmand", "dnsmasq", "ethtool", "ip", "nsenter", "unshare"}) {
        if (!onPath(program)) {
            return std::string(program) + " is not installed (scripts/install-deps)";
        }
    }
    return "";
}

ConnmandHarness::~ConnmandHarness() {
    stop();
}

bool ConnmandHarness::start(const std::string& busAddress) {
    m_dir.reset(new vyrtest::TempDir());
    const std::string dir = m_dir->dir();
    if (vyrhost::writeFileAtomic(dir + "/main.conf", "[General]\nEnableOnlineCheck=false\n") != 0 ||
        vyrhost::writeFileAtomic(dir + "/resolv.conf", "") != 0) {
        std::fprintf(stderr, "ConnmandHarness: cannot write its files in %s\n", dir.c_str());
        return false;
    }
    if (!m_tv.start() || !m_lan.start() ||
        !m_tv.addVeth({kTvLink, "02:00:0a:e7:4d:02", ""}, {kLanLink, "02:00:0a:e7:4d:01", "10.231.77.1/24"},
                      &m_lan)) {
        return false;
    }
    // Checksum offload on veth leaves the DHCP answers unreadable to the client.
    std::string out;
    if (m_lan.run({"ethtool", "-K", kLanLink, "tx", "off"}, &out) != 0) {
        std::fprintf(stderr, "ConnmandHarness: ethtool: %s\n", out.c_str());
        return false;
    }
    std::string range = std::string(kRangeStart) + "," + kRangeEnd + ",255.255.255.0,1h";
    if (!m_lan.spawn(m_dnsmasq,
                     {"dnsmasq", "--keep-in-foreground", "--conf-file=/dev/null", "--port=0", "--user=root",
                      "--group=root", "--interface=" + std::string(kLanLink), "--bind-interfaces",
                      "--dhcp-range=" + range, std::string("--dhcp-option=3,") + kRouter,
                      std::string("--dhcp-option=6,") + kRouter, "--dhcp-leasefile=" + dir + "/leases",
                      "--pid-file=" + dir + "/dnsmasq.pid", "--log-dhcp", "--log-facility=-"})) {
        std::fprintf(stderr, "ConnmandHarness: cannot start dnsmasq\n");
        return false;
    }
    if (!m_dnsmasq.waitForOutput("DHCP, IP range", 10000)) {
        std::fprintf(stderr, "ConnmandHarness: dnsmasq did not come up: %s\n", m_dnsmasq.output().c_str());
        return false;
    }
    // Its state (under a fresh /var/lib), resolver and run folders are the test's: the mounts live and
    // die with this mount namespace.
    // sysfs is mounted again so that it shows this namespace's links.
    std::string script =
        "set -e; mount --make-rprivate /; mount -t sysfs sysfs /sys; "
        "mount -t tmpfs tmpfs /var/lib; mkdir /var/lib/connman; "
        "mkdir -p /run/connman && mount -t tmpfs tmpfs /run/connman; "
        "mount --bind '" +
        dir + "/resolv.conf' /etc/resolv.conf; exec connmand -n -d -c '" + dir + "/main.conf' -i " + kTvLink;
    if (!m_tv.spawn(m_connmand, {"unshare", "-m", "--", "sh", "-c", script},
                    {"DBUS_SYSTEM_BUS_ADDRESS=" + busAddress})) {
        std::fprintf(stderr, "ConnmandHarness: cannot start connmand\n");
        return false;
    }
    return true;
}

void ConnmandHarness::stop() {
    if (m_connmand.pid() > 0) {
        m_connmand.stop(5000);
    }
    if (m_dnsmasq.pid() > 0) {
        m_dnsmasq.stop(2000);
    }
    m_tv.stop();
    m_lan.stop();
    m_dir.reset();
}

bool ConnmandHarness::setPeerLink(bool up) {
    return m_lan.run({"ip", "link", "set", kLanLink, up ? "up" : "down"}) == 0;
}

std::string ConnmandHarness::log() {
    return "connmand:\n" + m_connmand.output() + "\ndnsmasq:\n" + m_dnsmasq.output();
}

}  // namespace nettest
