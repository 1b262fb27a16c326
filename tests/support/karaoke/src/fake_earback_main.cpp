// fake_earback_server: a stand-in for the karaoke HAL server (see
// vyrtest/fake_earback_server.h for its commands and reports).
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <grp.h>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "earback_settings.h"
#include "vyrhost/unique_fd.h"

namespace {

const char kMagic[] = "ClarvoxTuning";
const size_t kHeader = 19;

struct Connection {
    vyrhost::UniqueFd fd;
    int number;
    std::string data;
    int closeAfter;  // frames until it is closed, -1: never
};

struct Server {
    vyrhost::UniqueFd listener;
    std::vector<std::unique_ptr<Connection>> conns;
    unsigned long token = 0;
    int accepted = 0;
    int frames = 0;
};

void report(const char* format, ...) __attribute__((format(printf, 1, 2)));
void report(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    std::vprintf(format, ap);
    va_end(ap);
    std::fflush(stdout);
}

bool sendText(int fd, const std::string& text) {
    return ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
}

bool listenOn(Server* s) {
    std::string name = qvEarBackSocketName();
    struct sockaddr_un addr;
    memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (name.size() + 1 > sizeof addr.sun_path) {
        return false;
    }
    memcpy(addr.sun_path + 1, name.data(), name.size());
    socklen_t len = static_cast<socklen_t>(offsetof(struct sockaddr_un, sun_path) + 1 + name.size());
    s->listener = vyrhost::UniqueFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    return s->listener && ::bind(s->listener.get(), reinterpret_cast<struct sockaddr*>(&addr), len) == 0 &&
           ::listen(s->listener.get(), 8) == 0;
}

std::string tokenMessage(const Server& s) {
    return "{\"token\": " + std::to_string(s.token) + "}";
}

void closeConnection(Server* s, size_t i) {
    report("closed %d\n", s->conns[i]->number);
    s->conns.erase(s->conns.begin() + static_cast<long>(i));
}

// Reads whole frames off the connection's data; false when the connection must go.
bool takeFrames(Server* s, Connection* c) {
    while (c->data.size() >= kHeader) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(c->data.data());
        if (memcmp(p, kMagic, 13) != 0 || p[13] != 1 || p[14] != 0) {
            report("bad conn %d header\n", c->number);
            return false;
        }
        size_t length = (static_cast<size_t>(p[15]) << 8) | p[16];
        if (length < 4) {
            report("bad conn %d length %zu\n", c->number, length);
            return false;
        }
        size_t n = length - 4;
        if (c->data.size() < kHeader + n + 2) {
            return true;
        }
        unsigned char both = p[17] ^ p[18];
        if (p[kHeader + n] != static_cast<unsigned char>(~(both ^ 0x50)) ||
            p[kHeader + n + 1] != static_cast<unsigned char>(~(both ^ 0x05))) {
            report("bad conn %d check\n", c->number);
            return false;
        }
        std::string payload = c->data.substr(kHeader, n);
        for (char ch : payload) {
            if (ch < 0x20 || ch > 0x7e) {
                report("bad conn %d payload\n", c->number);
                return false;
            }
        }
        report("frame %d conn %d cat %d sub %d %s\n", ++s->frames, c->number, p[17], p[18], payload.c_str());
        c->data.erase(0, kHeader + n + 2);
        if (c->closeAfter > 0 && --c->closeAfter == 0) {
            return false;
        }
    }
    return true;
}

void runCommand(Server* s, const std::string& line, int* done) {
    if (line == "token") {
        for (auto& c : s->conns) sendText(c->fd.get(), tokenMessage(*s));
    } else if (line.compare(0, 4, "raw ") == 0) {
        for (auto& c : s->conns) sendText(c->fd.get(), line.substr(4));
    } else if (line.compare(0, 8, "restart ") == 0) {
        while (!s->conns.empty()) closeConnection(s, 0);
        s->listener.reset();
        s->token = std::strtoul(line.c_str() + 8, nullptr, 10);
        if (!listenOn(s)) {
            report("cannot listen: %s\n", strerror(errno));
            std::exit(1);
        }
        report("ready %lu\n", s->token);
    } else if (line.compare(0, 12, "close-after ") == 0) {
        int count = std::atoi(line.c_str() + 12);
        for (auto& c : s->conns) c->closeAfter = count;
    } else {
        report("unknown command %s\n", line.c_str());
    }
    report("done %d\n", ++*done);
}

bool dropPrivileges(uid_t uid) {
    return ::setgroups(0, nullptr) == 0 && ::setgid(uid) == 0 && ::setuid(uid) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    Server s;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string opt = argv[i];
        if (opt == "--token") {
            s.token = std::strtoul(argv[i + 1], nullptr, 10);
        } else if (opt == "--uid") {
            if (!dropPrivileges(static_cast<uid_t>(std::strtoul(argv[i + 1], nullptr, 10)))) {
                std::fprintf(stderr, "fake_earback_server: cannot become uid %s: %s\n", argv[i + 1],
                             strerror(errno));
                return 1;
            }
        } else {
            std::fprintf(stderr, "usage: fake_earback_server [--token N] [--uid U]\n");
            return 2;
        }
    }
    if (!listenOn(&s)) {
        std::fprintf(stderr, "fake_earback_server: cannot listen: %s\n", strerror(errno));
        return 1;
    }
    report("ready %lu\n", s.token);
    std::string input;
    int done = 0;
    for (;;) {
        std::vector<struct pollfd> fds = {{0, POLLIN, 0}, {s.listener.get(), POLLIN, 0}};
        for (auto& c : s.conns) fds.push_back({c->fd.get(), POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return 1;
        }
        // Connections first: what a client wrote before a command is reported before it.
        for (size_t i = s.conns.size(); i-- > 0;) {
            if (!(fds[i + 2].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Connection* c = s.conns[i].get();
            char buf[65536];
            ssize_t n = ::read(c->fd.get(), buf, sizeof buf);
            if (n > 0) c->data.append(buf, static_cast<size_t>(n));
            if (n <= 0 || !takeFrames(&s, c)) closeConnection(&s, i);
        }
        if (fds[1].revents & POLLIN) {
            vyrhost::UniqueFd fd(::accept4(s.listener.get(), nullptr, nullptr, SOCK_CLOEXEC));
            if (fd) {
                auto c = std::make_unique<Connection>();
                c->number = ++s.accepted;
                c->closeAfter = -1;
                sendText(fd.get(), tokenMessage(s));
                c->fd = std::move(fd);
                s.conns.push_back(std::move(c));
                report("connected %d\n", s.accepted);
            }
        }
        if (fds[0].revents & (POLLIN | POLLHUP)) {
            char buf[4096];
            ssize_t n = ::read(0, buf, sizeof buf);
            if (n <= 0) return 0;
            input.append(buf, static_cast<size_t>(n));
            for (size_t nl; (nl = input.find('\n')) != std::string::npos;) {
                std::string line = input.substr(0, nl);
                input.erase(0, nl + 1);
                runCommand(&s, line, &done);
            }
        }
    }
}
