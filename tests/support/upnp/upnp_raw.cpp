#include "vyrtest/upnp_raw.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "vyrhost/unique_fd.h"

namespace vyrtest {

namespace {

const int kAnswerWaitMs = 30000;

size_t expectedLength(const std::string& answer) {
    size_t end = answer.find("\r\n\r\n");
    if (end == std::string::npos) {
        return std::string::npos;
    }
    std::string head = answer.substr(0, end);
    for (char& c : head) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    size_t at = head.find("\r\ncontent-length:");
    if (at == std::string::npos) {
        return std::string::npos;
    }
    return end + 4 + std::strtoul(head.c_str() + at + 17, nullptr, 10);
}

}  // namespace

int httpExchange(int port, const std::string& request, std::string* answer) {
    return httpExchange("127.0.0.1", port, request, answer);
}

vyrhost::UniqueFd connectTcp(const std::string& host, int port, const std::string& source, int timeoutMs) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    sockaddr_in from{};
    from.sin_family = AF_INET;
    if (::inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1 ||
        (!source.empty() && ::inet_pton(AF_INET, source.c_str(), &from.sin_addr) != 1)) {
        return vyrhost::UniqueFd();
    }
    vyrhost::UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd || (!source.empty() && ::bind(fd.get(), reinterpret_cast<sockaddr*>(&from), sizeof from) != 0)) {
        return vyrhost::UniqueFd();
    }
    if (::connect(fd.get(), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        pollfd p{fd.get(), POLLOUT, 0};
        int error = 0;
        socklen_t len = sizeof error;
        if (errno != EINPROGRESS || ::poll(&p, 1, timeoutMs) != 1 ||
            ::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &error, &len) != 0 || error != 0) {
            return vyrhost::UniqueFd();
        }
    }
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    return fd;
}

int httpExchange(const std::string& host, int port, const std::string& request, std::string* answer) {
    return httpExchangeFrom("", host, port, request, answer);
}

int httpExchangeFrom(const std::string& source, const std::string& host, int port, const std::string& request,
                     std::string* answer) {
    vyrhost::UniqueFd owned = connectTcp(host, port, source, kAnswerWaitMs);
    const int fd = owned.get();
    std::string in;
    if (owned) {
        // A server refusing early may close before all is sent; its answer still counts.
        for (size_t sent = 0; sent < request.size();) {
            ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                break;
            }
            sent += static_cast<size_t>(n);
        }
        char buf[16384];
        pollfd p{fd, POLLIN, 0};
        while (in.size() < expectedLength(in) && ::poll(&p, 1, kAnswerWaitMs) == 1) {
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) {
                break;
            }
            in.append(buf, static_cast<size_t>(n));
        }
    }
    if (answer != nullptr) {
        *answer = in;
    }
    if (in.compare(0, 9, "HTTP/1.1 ") != 0 && in.compare(0, 9, "HTTP/1.0 ") != 0) {
        return -1;
    }
    return std::atoi(in.c_str() + 9);
}

std::string soapRequest(int port, const std::string& service, const std::string& action,
                        const std::string& args) {
    return soapRequest("127.0.0.1", port, "/" + service + "/control", service, action, args);
}

std::string soapRequest(const std::string& host, int port, const std::string& controlPath,
                        const std::string& service, const std::string& action, const std::string& args) {
    std::string type = "urn:schemas-upnp-org:service:" + service + ":1";
    std::string body =
        "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><s:Body><u:" +
        action + " xmlns:u=\"" + type + "\">" + args + "</u:" + action + "></s:Body></s:Envelope>";
    return "POST " + controlPath + " HTTP/1.1\r\nHost: " + host + ":" + std::to_string(port) +
           "\r\nContent-Type: text/xml; charset=\"utf-8\"\r\nSOAPACTION: \"" + type + "#" + action +
           "\"\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

int portOfLocation(const std::string& location) {
    std::string host;
    std::string path;
    int port = 0;
    return splitHttpUrl(location, &host, &port, &path) ? port : 0;
}

bool splitHttpUrl(const std::string& url, std::string* host, int* port, std::string* path) {
    const std::string scheme = "http://";
    if (url.compare(0, scheme.size(), scheme) != 0) {
        return false;
    }
    size_t slash = url.find('/', scheme.size());
    std::string authority = url.substr(scheme.size(), slash - scheme.size());
    size_t colon = authority.find(':');
    *host = authority.substr(0, colon);
    *port = colon == std::string::npos ? 80 : std::atoi(authority.c_str() + colon + 1);
    *path = slash == std::string::npos ? "/" : url.substr(slash);
    return !host->empty() && *port > 0 && *port < 65536;
}

}  // namespace vyrtest
