#include "frame.h"

#include <cerrno>
#include <memory>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace pemora {
namespace ipc {
namespace detail {

namespace {

// 0 ok, 1 clean EOF before any byte, 2 EOF after some bytes, 3 error.
int readExact(int fd, char* buf, size_t len) {
    size_t got = 0;
    while (got < len) {
        ssize_t n = ::recv(fd, buf + got, len - got, 0);
        if (n > 0) {
            got += static_cast<size_t>(n);
        } else if (n == 0) {
            return got == 0 ? 1 : 2;
        } else if (errno != EINTR) {
            return 3;
        }
    }
    return 0;
}

// Built once per thread: setting up jsoncpp's reader and writer costs more
// than a small frame.
Json::StreamWriter& writer() {
    thread_local std::unique_ptr<Json::StreamWriter> w([] {
        Json::StreamWriterBuilder b;
        b["indentation"] = "";
        b["emitUTF8"] = true;
        return b.newStreamWriter();
    }());
    return *w;
}

Json::CharReader& reader() {
    thread_local std::unique_ptr<Json::CharReader> r([] {
        Json::CharReaderBuilder b;
        b["collectComments"] = false;
        b["failIfExtra"] = true;
        return b.newCharReader();
    }());
    return *r;
}

}  // namespace

const char* frameStatusText(FrameStatus status) {
    switch (status) {
        case FrameStatus::Ok:
            return "ok";
        case FrameStatus::Closed:
            return "closed";
        case FrameStatus::Truncated:
            return "truncated frame";
        case FrameStatus::TooLarge:
            return "frame size out of range";
        case FrameStatus::Malformed:
            return "malformed frame";
        case FrameStatus::IoError:
            return "read error";
    }
    return "?";
}

bool encodeFrame(const Json::Value& value, std::string* out) {
    thread_local std::ostringstream os;
    os.str(std::string());
    os.clear();
    writer().write(value, &os);
    std::string body = os.str();
    if (body.empty() || body.size() > kMaxFrameBytes) {
        return false;
    }
    uint32_t n = static_cast<uint32_t>(body.size());
    out->clear();
    out->reserve(4 + body.size());
    out->push_back(static_cast<char>((n >> 24) & 0xff));
    out->push_back(static_cast<char>((n >> 16) & 0xff));
    out->push_back(static_cast<char>((n >> 8) & 0xff));
    out->push_back(static_cast<char>(n & 0xff));
    out->append(body);
    return true;
}

FrameStatus readFrame(int fd, Json::Value* value) {
    unsigned char head[4];
    int rc = readExact(fd, reinterpret_cast<char*>(head), sizeof head);
    if (rc == 1) {
        return FrameStatus::Closed;
    }
    if (rc == 2) {
        return FrameStatus::Truncated;
    }
    if (rc == 3) {
        return FrameStatus::IoError;
    }
    uint32_t n =
        (uint32_t(head[0]) << 24) | (uint32_t(head[1]) << 16) | (uint32_t(head[2]) << 8) | uint32_t(head[3]);
    if (n == 0 || n > kMaxFrameBytes) {
        return FrameStatus::TooLarge;
    }
    std::string body(n, '\0');
    rc = readExact(fd, &body[0], n);
    if (rc == 1 || rc == 2) {
        return FrameStatus::Truncated;
    }
    if (rc == 3) {
        return FrameStatus::IoError;
    }
    std::string errors;
    Json::Value parsed;
    if (!reader().parse(body.data(), body.data() + body.size(), &parsed, &errors) || !parsed.isObject()) {
        return FrameStatus::Malformed;
    }
    *value = std::move(parsed);
    return FrameStatus::Ok;
}

bool writeAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace detail
}  // namespace ipc
}  // namespace pemora
