#include "vyrtest/ssdp_probe.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cctype>

namespace vyrtest {

namespace {

const char kGroup[] = "239.255.255.250";
const int kPort = 1900;

std::string lower(std::string s) {
    for (char& c : s) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

bool ipv4(const std::string& text, in_addr* out) {
    return ::inet_pton(AF_INET, text.c_str(), out) == 1;
}

}  // namespace

std::string SsdpMessage::header(const std::string& name) const {
    const std::string low = lower(text);
    size_t at = low.find("\r\n" + lower(name) + ":");
    if (at == std::string::npos) {
        return "";
    }
    at += name.size() + 3;
    size_t end = text.find("\r\n", at);
    std::string value = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    size_t first = value.find_first_not_of(' ');
    return first == std::string::npos ? "" : value.substr(first);
}

bool SsdpProbe::listen(const std::string& ifaceAddress) {
    m_address = ifaceAddress;
    m_notify.reset(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (!m_notify) {
        return false;
    }
    // Shared with the renderers' own SSDP sockets: every member gets each datagram.
    int on = 1;
    ::setsockopt(m_notify.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    ::setsockopt(m_notify.get(), SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(kPort);
    addr.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(m_notify.get(), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        return false;
    }
    ip_mreq group{};
    return ipv4(kGroup, &group.imr_multiaddr) && ipv4(ifaceAddress, &group.imr_interface) &&
           ::setsockopt(m_notify.get(), IPPROTO_IP, IP_ADD_MEMBERSHIP, &group, sizeof group) == 0;
}

bool SsdpProbe::search(const std::string& target, int mx) {
    m_search.reset(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    sockaddr_in from{};
    from.sin_family = AF_INET;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(kPort);
    if (!m_search || !ipv4(m_address, &from.sin_addr) || !ipv4(kGroup, &to.sin_addr) ||
        ::bind(m_search.get(), reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        ::setsockopt(m_search.get(), IPPROTO_IP, IP_MULTICAST_IF, &from.sin_addr, sizeof from.sin_addr) !=
            0) {
        return false;
    }
    std::string request =
        "M-SEARCH * HTTP/1.1\r\nHost: 239.255.255.250:1900\r\nMan: \"ssdp:discover\"\r\nST: " + target +
        "\r\nMX: " + std::to_string(mx) + "\r\nUser-Agent: vyrdmr_bench\r\n\r\n";
    return ::sendto(m_search.get(), request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&to),
                    sizeof to) == static_cast<ssize_t>(request.size());
}

bool SsdpProbe::next(bool announcements, const std::string& needle, int timeoutMs, SsdpMessage* out) {
    const int fd = announcements ? m_notify.get() : m_search.get();
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    char buf[8192];
    for (;;) {
        int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
        pollfd p{fd, POLLIN, 0};
        if (fd < 0 || left <= 0 || ::poll(&p, 1, left) != 1) {
            return false;
        }
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) {
            continue;
        }
        out->at = Clock::now();
        out->text.assign(buf, static_cast<size_t>(n));
        if (out->text.find(needle) != std::string::npos) {
            return true;
        }
    }
}

}  // namespace vyrtest
