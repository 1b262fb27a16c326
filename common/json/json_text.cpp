#include "vyrhost/json_text.h"

#include <exception>
#include <memory>

namespace vyrhost {

bool parseJsonText(const std::string& text, Json::Value* out, int maxDepth, bool comments) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["allowComments"] = comments;
    builder["failIfExtra"] = true;
    builder["stackLimit"] = maxDepth;
    std::string errors;
    Json::Value parsed;
    try {
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        if (!reader->parse(text.data(), text.data() + text.size(), &parsed, &errors)) {
            return false;
        }
    } catch (const std::exception&) {
        return false;
    }
    *out = std::move(parsed);
    return true;
}

}  // namespace vyrhost
