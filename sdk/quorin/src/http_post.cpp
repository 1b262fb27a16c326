#include "HttpPost.h"

#include <mutex>

#include <curl/curl.h>

#include "vyrhost/console_log.h"

#define HTTP_LOGE(...) \
    ::vyrhost::consoleLog(stderr, "HttpPost", "Error", nullptr, __func__, __LINE__, __VA_ARGS__)

namespace pemora {
namespace utils {
namespace http {

namespace {

size_t discard(char*, size_t size, size_t nmemb, void*) {
    return size * nmemb;
}

size_t collectBody(char* data, size_t size, size_t nmemb, void* user) {
    static_cast<HTTPResponse*>(user)->body.append(data, size * nmemb);
    return size * nmemb;
}

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    size_t e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// One header line at a time; a new status line (after a redirect or a
// "100 Continue") starts the list again.
size_t collectHeader(char* data, size_t size, size_t nmemb, void* user) {
    auto* r = static_cast<HTTPResponse*>(user);
    std::string line(data, size * nmemb);
    if (line.compare(0, 5, "HTTP/") == 0) {
        r->headers.clear();
    } else {
        size_t colon = line.find(':');
        if (colon != std::string::npos) {
            r->headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
        }
    }
    return size * nmemb;
}

CURLcode globalInit() {
    static std::once_flag once;
    static CURLcode global = CURLE_FAILED_INIT;
    std::call_once(once, [] { global = curl_global_init(CURL_GLOBAL_DEFAULT); });
    return global;
}

// curl wants its global set-up while the program is still single-threaded; the
// thread that runs it also keeps crypto state that is only freed if it is the
// main thread, so do it at load time rather than on a worker's first post.
[[maybe_unused]] const CURLcode loadTimeInit = globalInit();

}  // namespace

std::unique_ptr<HttpPost> HttpPost::create() {
    CURLcode global = globalInit();
    if (global != CURLE_OK) {
        HTTP_LOGE("curl_global_init: %s\n", curl_easy_strerror(global));
        return nullptr;
    }
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        HTTP_LOGE("curl_easy_init failed\n");
        return nullptr;
    }
    return std::unique_ptr<HttpPost>(new HttpPost(curl));
}

HttpPost::HttpPost(void* curl) : m_curl(curl) {}

HttpPost::~HttpPost() {
    curl_easy_cleanup(static_cast<CURL*>(m_curl));
}

long HttpPost::doPost(const std::string& url, const std::vector<std::string>& headerLines,
                      const std::string& data, std::chrono::seconds timeout, WriteCallback headerCallback,
                      void* headerUser, WriteCallback bodyCallback, void* bodyUser) {
    std::lock_guard<std::mutex> lock(m_mutex);
    CURL* curl = static_cast<CURL*>(m_curl);
    curl_slist* headers = nullptr;
    for (const auto& h : headerLines) {
        // A line end inside a header would start a header of the caller's text.
        if (h.find_first_of("\r\n") != std::string::npos) {
            HTTP_LOGE("header line with a line break refused\n");
            curl_slist_free_all(headers);
            return -1;
        }
        curl_slist* next = curl_slist_append(headers, h.c_str());
        if (next == nullptr) {
            curl_slist_free_all(headers);
            return -1;
        }
        headers = next;
    }
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, data.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(data.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(timeout.count()));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, headerCallback != nullptr ? headerCallback : discard);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, headerUser);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, bodyCallback != nullptr ? bodyCallback : discard);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, bodyUser);
    CURLcode rc = curl_easy_perform(curl);
    long status = -1;
    if (rc == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    } else {
        HTTP_LOGE("POST %s: %s\n", url.c_str(), curl_easy_strerror(rc));
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_slist_free_all(headers);
    return status;
}

HTTPResponse HttpPost::doPost(const std::string& url, const std::vector<std::string>& headerLines,
                              const std::string& data, std::chrono::seconds timeout) {
    HTTPResponse r;
    r.status = doPost(url, headerLines, data, timeout, collectHeader, &r, collectBody, &r);
    return r;
}

}  // namespace http
}  // namespace utils
}  // namespace pemora
