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

enum class FrameStatus {
    Ok,
    Closed,     // the peer closed between frames
    Truncated,  // the peer closed inside a frame
    TooLarge,   // announced length over the limit (or zero)
    Malformed,  // body is not one JSON object
    IoError,
};

const char* frameStatusText(FrameStatus status);

// Encodes `value` as one frame into `out`; false when it is over the limit.
bool encodeFrame(const Json::Value& value, std::string* out);

// Blocking read of one frame from a stream socket.
FrameStatus readFrame(int fd, Json::Value* value);

// Blocking write of bytes already encoded; false when the peer is gone.
bool writeAll(int fd, const std::string& bytes);

}  // namespace detail
}  // namespace ipc
}  // namespace pemora
