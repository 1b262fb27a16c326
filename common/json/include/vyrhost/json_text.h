#pragma once
// JSON text from a peer, a file or a command line: a parse failure, deep
// nesting or trailing text is an answer, never an exception (jsoncpp throws
// past its stack limit instead of failing the parse).
#include <string>

#include <json/json.h>

namespace vyrhost {

// False when `text` does not parse, nests deeper than `maxDepth` or holds
// text after the value; `out` is left untouched then.
bool parseJsonText(const std::string& text, Json::Value* out, int maxDepth, bool comments = false);

}  // namespace vyrhost
