#pragma once
// State of the stand-in platform service: one JSON object loaded from a file
// under the root prefix, changed by control calls and saved back whole.
#include <mutex>
#include <string>

#include <json/json.h>

namespace quorin {
namespace standin {

class PlatformState {
public:
    // `devicePath` is prefixed with the root; a missing file gives the defaults.
    bool load(const std::string& devicePath, std::string* error);
    Json::Value get(const char* key);
    Json::Value snapshot();
    // Merges the members of `changes` (one level deep) and saves the file.
    bool merge(const Json::Value& changes, std::string* error);

    static Json::Value defaults();

private:
    std::mutex m_mutex;
    std::string m_path;
    Json::Value m_state;
};

}  // namespace standin
}  // namespace quorin
