#include "frame.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <memory>
#include <sstream>

#include <sys/socket.h>

#include "vyrhost/env_setting.h"
#include "vyrhost/unix_socket.h"
#include "vyrhost/retry_eintr.h"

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
        b["stackLimit"] = limits().maxDepth;
        return b.newCharReader();
    }());
    return *r;
}

// Growth step of a frame buffer: what arrived so far, at least 64 KiB.
constexpr size_t kReadStep = 64u * 1024u;

FrameStatus fromRead(vyrhost::ReadStatus rc, bool started) {
    switch (rc) {
        case vyrhost::ReadStatus::Ok:
            return FrameStatus::Ok;
        case vyrhost::ReadStatus::Closed:
            return started ? FrameStatus::Truncated : FrameStatus::Closed;
        case vyrhost::ReadStatus::Truncated:
            return FrameStatus::Truncated;
        case vyrhost::ReadStatus::Error:
            break;
    }
    return errno == EAGAIN || errno == EWOULDBLOCK ? FrameStatus::TimedOut : FrameStatus::IoError;
}

}  // namespace

const Limits& limits() {
    static const Limits l = [] {
        Limits v;
        v.maxDepth = static_cast<int>(vyrhost::envSetting("VYR_IPC_MAX_DEPTH", v.maxDepth, 2, 512));
        v.frameTimeoutMs = static_cast<int>(
            vyrhost::envSetting("VYR_IPC_FRAME_TIMEOUT_MS", v.frameTimeoutMs, 10, 3600 * 1000));
        v.maxLinkOutput = static_cast<size_t>(vyrhost::envSetting(
            "VYR_IPC_LINK_OUTPUT_MAX", static_cast<long long>(v.maxLinkOutput), 4096, 1ll << 40));
        v.maxTotalOutput = static_cast<size_t>(vyrhost::envSetting(
            "VYR_IPC_TOTAL_OUTPUT_MAX", static_cast<long long>(v.maxTotalOutput), 4096, 1ll << 40));
        return v;
    }();
    return l;
}

namespace {

// Length of the well-formed UTF-8 sequence at `p` (at most `left` bytes), or 0:
// no overlong forms, no surrogates, nothing above U+10FFFF.
size_t utf8SequenceAt(const unsigned char* p, size_t left) {
    const unsigned char c = p[0];
    if (c < 0x80) {
        return 1;
    }
    size_t len;
    unsigned char lo = 0x80, hi = 0xbf;  // bounds of the second byte
    if (c >= 0xc2 && c <= 0xdf) {
        len = 2;
    } else if (c >= 0xe0 && c <= 0xef) {
        len = 3;
        lo = c == 0xe0 ? 0xa0 : 0x80;
        hi = c == 0xed ? 0x9f : 0xbf;
    } else if (c >= 0xf0 && c <= 0xf4) {
        len = 4;
        lo = c == 0xf0 ? 0x90 : 0x80;
        hi = c == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    if (left < len || p[1] < lo || p[1] > hi) {
        return 0;
    }
    for (size_t i = 2; i < len; ++i) {
        if ((p[i] & 0xc0) != 0x80) {
            return 0;
        }
    }
    return len;
}

}  // namespace

std::string quotePrefix(const std::string& text) {
    // The reply is JSON text: what a peer sent is quoted as valid UTF-8, each
    // byte that is not part of a well-formed sequence written as \xNN.
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t end = std::min(text.size(), kMaxQuoted);
    std::string out;
    size_t i = 0;
    while (i < end) {
        size_t n = utf8SequenceAt(p + i, text.size() - i);
        if (n == 0) {
            static const char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[p[i] >> 4];
            out += kHex[p[i] & 0xf];
            ++i;
        } else if (i + n > end) {
            break;  // a sequence the cut would split
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    if (i < text.size()) {
        out += "...";
    }
    return out;
}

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
        case FrameStatus::TimedOut:
            return "frame not whole in time";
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

FrameStatus readFrame(int fd, Json::Value* value, int waitMs) {
    unsigned char head[4];
    size_t got = 0;
    long long deadline = 0;
    if (waitMs < 0) {
        // Between frames a link may idle for ever; the frame's clock starts with its first byte.
        ssize_t n = vyrhost::retryEintr([&] { return ::recv(fd, head, sizeof head, 0); });
        if (n < 0) {
            return FrameStatus::IoError;
        }
        if (n == 0) {
            return FrameStatus::Closed;
        }
        got = static_cast<size_t>(n);
        deadline = vyrhost::monotonicMs() + limits().frameTimeoutMs;
    } else {
        deadline = vyrhost::monotonicMs() + waitMs;
    }
    FrameStatus st = fromRead(vyrhost::readExactBy(fd, head + got, sizeof head - got, deadline), got > 0);
    if (st != FrameStatus::Ok) {
        return st;
    }
    uint32_t n =
        (uint32_t(head[0]) << 24) | (uint32_t(head[1]) << 16) | (uint32_t(head[2]) << 8) | uint32_t(head[3]);
    if (n == 0 || n > kMaxFrameBytes) {
        return FrameStatus::TooLarge;
    }
    std::string body;
    size_t have = 0;
    while (have < n) {
        size_t room = std::min<size_t>(n, have + std::max(have, kReadStep));
        body.resize(room);
        st = fromRead(vyrhost::readExactBy(fd, &body[have], room - have, deadline), true);
        if (st != FrameStatus::Ok) {
            return st;
        }
        have = room;
    }
    std::string errors;
    Json::Value parsed;
    bool ok = false;
    try {
        // Nesting past the reader's limit throws.
        ok = reader().parse(body.data(), body.data() + body.size(), &parsed, &errors);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok || !parsed.isObject()) {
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
