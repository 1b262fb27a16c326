#include "EventStreamParser.h"

namespace quorin {
namespace service {

namespace {

std::string trim(const std::string& s, const char* chars) {
    const auto first = s.find_first_not_of(chars);
    if (first == std::string::npos) {
        return std::string();
    }
    const auto last = s.find_last_not_of(chars);
    return s.substr(first, last - first + 1);
}

}  // namespace

EventStreamParser& EventStreamParser::Instance() {
    static EventStreamParser instance;
    return instance;
}

bool EventStreamParser::parseLine(const std::string& line, std::string& key, std::string& value) const {
    const auto colon = line.find(':');
    if (colon == std::string::npos) {
        return false;
    }
    key = trim(line.substr(0, colon), " \t");
    value = trim(line.substr(colon + 1), " \t");
    return true;
}

bool EventStreamParser::parseEventStream(const std::shared_ptr<EventStream>& stream,
                                         const std::string& event) const {
    bool sawData = false;
    std::string tag;
    size_t pos = 0;
    while (pos <= event.size()) {
        auto end = event.find('\n', pos);
        if (end == std::string::npos) {
            end = event.size();
        }
        const std::string line = event.substr(pos, end - pos);
        pos = end + 1;
        std::string key, value;
        if (!parseLine(line, key, value)) {
            continue;
        }
        if (key == "id") {
            tag = value;
        } else if (key == "data") {
            sawData = true;
            const std::string text = trim(value, "\"");
            if (tag == "[SSE_ID]") {
                stream->sseId = text;
            } else if (tag == "[REASON]") {
                stream->reason += text;
            } else if (tag == "[PROMPT]") {
                stream->prompt += text;
            } else if (tag == "[DATA]") {
                stream->data += text;
            } else if (tag == "[VIDEO]") {
                stream->video += text;
            } else if (tag == "[DONE]") {
                stream->done = true;
            }
        }
    }
    return sawData;
}

}  // namespace service
}  // namespace quorin
