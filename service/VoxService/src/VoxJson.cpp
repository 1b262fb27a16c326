#include "VoxJson.h"

#include <exception>
#include <memory>

namespace quorin {
namespace service {

bool parseVoxJson(const std::string& text, Json::Value* out) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["stackLimit"] = kVoxJsonDepth;
    std::string errors;
    Json::Value parsed;
    try {
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        if (!reader->parse(text.data(), text.data() + text.size(), &parsed, &errors)) {
            return false;
        }
    } catch (const std::exception&) {
        // jsoncpp throws past its stack limit instead of failing the parse.
        return false;
    }
    *out = std::move(parsed);
    return true;
}

}  // namespace service
}  // namespace quorin
