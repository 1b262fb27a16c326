#pragma once
// Length-prefixed JSON frames: a 4-byte big-endian length, then that many bytes
// of JSON text holding one object. Frames over kMaxFrameBytes are refused on
// both sides so a bad peer cannot make us allocate without bound.
#include <cstddef>
#include <cstdint>
#include <string>

#include <json/json.h>

namespace pemora {
namespace ipc {
namespace detail {

constexpr size_t kMaxFrameBytes = 4u * 1024u * 1024u;

// Limits against careless or hostile peers, read once from the environment
// (names in the README); a peer that follows the protocol never meets them.
struct Limits {
    int maxDepth = 64;                            // nesting of arrays and objects in a frame
    int frameTimeoutMs = 5000;                    // a started frame (and the greeting) must be whole by then
    size_t maxLinkOutput = 16u * 1024u * 1024u;   // unread replies and events of one link
    size_t maxTotalOutput = 64u * 1024u * 1024u;  // the same, all links of a service together
};
const Limits& limits();

// At most this many bytes of something a peer sent are quoted in an error.
constexpr size_t kMaxQuoted = 64;
// `text` cut to kMaxQuoted bytes on a UTF-8 boundary, "..." marking the cut;
// bytes that are not well-formed UTF-8 become \xNN, so the quote is valid UTF-8.
std::string quotePrefix(const std::string& text);

enum class FrameStatus {
    Ok,
    Closed,     // the peer closed between frames
    Truncated,  // the peer closed inside a frame
    TooLarge,   // announced length over the limit (or zero)
    Malformed,  // body is not one JSON object, or nested too deep
    IoError,
    TimedOut,  // a frame started and was not whole in time
};

const char* frameStatusText(FrameStatus status);

// Encodes `value` as one frame into `out`; false when it is over the limit.
bool encodeFrame(const Json::Value& value, std::string* out);

// Blocking read of one frame from a stream socket. The wait for a frame to
// start is unbounded when waitMs is negative, else the whole frame must come
// within waitMs; once a frame starts it must be whole within the frame time-out.
// The buffer grows with the bytes that arrive, not with the announced length.
FrameStatus readFrame(int fd, Json::Value* value, int waitMs = -1);

// Blocking write of bytes already encoded; false when the peer is gone.
bool writeAll(int fd, const std::string& bytes);

}  // namespace detail
}  // namespace ipc
}  // namespace pemora
