#pragma once
// What the hostile media service sends, shared by it and the test that
// talks to it: replies to getCurrentMediaInfo in turn, then the good one;
// event texts in turn, then kLastEvent.
#include <string>
#include <vector>

namespace mediatest {

inline std::string nested(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

inline std::vector<std::string> hostileInfoReplies() {
    return {
        R"({"title": "x", "nVideoNum": "seven"})",
        R"({"nVideoNum": -1})",
        R"({"nVideoIndex": 4294967296})",
        R"({"nDurationMS": 1e30})",
        R"({"bSupportRandomSeek": "yes"})",
        R"({"is_dolbymode": true})",
        R"({"title": 5})",
        R"({"width": {"a": 1}})",
        "{\"a\": " + nested(10000) + "}",
        nested(10000),
        R"([1, 2])",
        "not json",
        R"({"title": "x"} trailing)",
    };
}
inline const char* goodInfoReply() {
    return R"({"title": "Good", "nVideoNum": 2, "nDurationMS": 0, "bSupportRandomSeek": 1})";
}

inline std::vector<std::string> hostileEvents() {
    return {
        nested(10000),      "{\"type\": \"deep\", \"d\": " + nested(10000) + "}",
        R"({"type": 5})",   R"({"type": ["MPStartEvt"]})",
        R"("MPStartEvt")",  R"([{"type": "MPStartEvt"}])",
        "{\"type\": \"cut",
    };
}

inline const char* lastEvent() {
    return R"({"type": "MPStopEvts"})";
}

}  // namespace mediatest
