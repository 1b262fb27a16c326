#pragma once
// Server-sent events of a streamed chat answer: events end with "\n\n", lines
// are "key: value"; an "id" line tags the "data" lines after it.
#include <memory>
#include <string>

namespace quorin {
namespace service {

struct EventStream {
    std::string sseId;
    std::string reason;
    std::string prompt;
    std::string data;
    std::string video;
    bool done = false;
};

class EventStreamParser {
public:
    static EventStreamParser& Instance();

    // False when the line has no ':'; key and value come back blank-trimmed.
    bool parseLine(const std::string& line, std::string& key, std::string& value) const;
    // True when the event held at least one "data" line.
    bool parseEventStream(const std::shared_ptr<EventStream>& stream, const std::string& event) const;
};

}  // namespace service
}  // namespace quorin
