#include "frame.h"

#include <memory>
#include <sstream>

#include "vyrhost/unix_socket.h"

namespace pemora {
namespace ipc {
namespace detail {

namespace {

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
    vyrhost::ReadStatus rc = vyrhost::readExact(fd, head, sizeof head);
    if (rc == vyrhost::ReadStatus::Closed) {
        return FrameStatus::Closed;
    }
    if (rc == vyrhost::ReadStatus::Truncated) {
        return FrameStatus::Truncated;
    }
    if (rc == vyrhost::ReadStatus::Error) {
        return FrameStatus::IoError;
    }
    uint32_t n =
        (uint32_t(head[0]) << 24) | (uint32_t(head[1]) << 16) | (uint32_t(head[2]) << 8) | uint32_t(head[3]);
    if (n == 0 || n > kMaxFrameBytes) {
        return FrameStatus::TooLarge;
    }
    std::string body(n, '\0');
    rc = vyrhost::readExact(fd, &body[0], n);
    if (rc == vyrhost::ReadStatus::Closed || rc == vyrhost::ReadStatus::Truncated) {
        return FrameStatus::Truncated;
    }
    if (rc == vyrhost::ReadStatus::Error) {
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
    return vyrhost::writeAll(fd, bytes.data(), bytes.size());
}

}  // namespace detail
}  // namespace ipc
}  // namespace pemora
