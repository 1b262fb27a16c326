#pragma once
// The platform's HTTP post utility over libcurl: one POST at a time per
// object, synchronous, http and https only, certificates verified.
#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace pemora {
namespace utils {
namespace http {

struct HTTPResponse {
    long status = -1;  // HTTP status; -1 when no answer came (refused, time-out, bad input)
    std::vector<std::pair<std::string, std::string>> headers;  // of the final answer, in order
    std::string body;
};

class HttpPost {
public:
    // Called as bytes arrive (curl style); return size * nmemb to go on.
    using WriteCallback = size_t (*)(char* data, size_t size, size_t nmemb, void* user);

    // Empty when the HTTP library cannot be set up.
    static std::unique_ptr<HttpPost> create();
    ~HttpPost();
    HttpPost(const HttpPost&) = delete;
    HttpPost& operator=(const HttpPost&) = delete;

    // `headerLines` are "Name: value" without line ends. Returns the HTTP
    // status, or -1 when no answer came. Null callbacks discard their bytes.
    long doPost(const std::string& url, const std::vector<std::string>& headerLines, const std::string& data,
                std::chrono::seconds timeout, WriteCallback headerCallback, void* headerUser,
                WriteCallback bodyCallback, void* bodyUser);
    // Collects the answer.
    HTTPResponse doPost(const std::string& url, const std::vector<std::string>& headerLines,
                        const std::string& data, std::chrono::seconds timeout);

private:
    explicit HttpPost(void* curl);
    void* m_curl;
    std::mutex m_mutex;
};

}  // namespace http
}  // namespace utils
}  // namespace pemora
