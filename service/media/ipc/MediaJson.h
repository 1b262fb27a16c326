#pragma once
// JSON that came from the other side of the media interface: parse failures,
// deep nesting and wrong types are answers, never exceptions, since a peer
// may be any process that took the service's name.
#include <cstdint>
#include <string>

#include <json/json.h>

namespace media {
namespace ipc {

// Deeper than any record the service sends.
constexpr int kPeerJsonDepth = 64;

// False when the text does not parse, nests too deep or holds trailing text.
bool parsePeerJson(const std::string& text, Json::Value* value, bool comments = false);

// Field reads of an object: an absent field leaves the default (0, false or
// empty) and answers true; a field of another type, or out of range, answers false.
bool readUInt(const Json::Value& object, const char* key, uint32_t* out);
bool readInt(const Json::Value& object, const char* key, int32_t* out);
bool readInt64(const Json::Value& object, const char* key, int64_t* out);
// A flag: a boolean or an integer (the service writes 1 and 0).
bool readFlag(const Json::Value& object, const char* key, bool* out);
// Copies at most size - 1 bytes and a zero byte.
bool readText(const Json::Value& object, const char* key, char* out, size_t size);

}  // namespace ipc
}  // namespace media
