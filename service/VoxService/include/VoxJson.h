#pragma once
// JSON from outside the service (the chat backend's answers, the endpoint
// configuration file): a parse failure or nesting past a small depth is a
// false answer, never an exception.
#include <string>

#include <json/json.h>

namespace quorin {
namespace service {

// Deeper than any answer or configuration the service reads.
constexpr int kVoxJsonDepth = 64;

bool parseVoxJson(const std::string& text, Json::Value* out);

}  // namespace service
}  // namespace quorin
