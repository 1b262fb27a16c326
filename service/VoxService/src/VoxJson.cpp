#include "VoxJson.h"

#include "vyrhost/json_text.h"

namespace quorin {
namespace service {

bool parseVoxJson(const std::string& text, Json::Value* out) {
    return vyrhost::parseJsonText(text, out, kVoxJsonDepth, true);
}

}  // namespace service
}  // namespace quorin
