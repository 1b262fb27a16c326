#pragma once
// The chat client: questions to the chat backend, answers as JSON or as an
// event stream, image generation and screen recognition. Every request runs
// on the client's own runner thread, one at a time.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <json/json.h>

#include "EventHandler.h"
#include "EventStreamParser.h"
#include "VoxListeners.h"

namespace quorin {
namespace service {

// Shared by the header and body callbacks of one request; lives on the request's stack.
struct ChatHttpResponse {
    int contentType = 0;  // 0 not yet known, 1 JSON, 2 event stream
    long id = 0;
    size_t offset = 0;  // body bytes already cut into events
    std::string header;
    std::string body;
    std::shared_ptr<EventStream> eventStream;
    std::shared_ptr<ChatGPTListener> listener;
    size_t limit = 0;  // header and body bytes taken at most (0: the setting)
    bool tooLarge = false;
};

// Appends the device header lines; false (nothing added) without a device record.
bool setHeaderLines(std::vector<std::string>& lines);

class ChatGPT {
public:
    static std::shared_ptr<ChatGPT> Instance();

    bool init(const std::shared_ptr<ChatGPTListener>& listener);
    bool ask(long id, const std::string& text);
    bool redrawImage(long id, const Json::Value& data);

    bool doRecognize(long id, const std::string& text);
    bool doAsk(long id, const std::string& text);
    bool handleResponse(long id, const Json::Value& reply);
    std::string getBaseUrl();

    bool isVideoInUse();
    bool generateImage(long id, const Json::Value& request);
    bool recognizeImage(long id);

    static size_t staticHeaderWriteCallback(char* data, size_t size, size_t nmemb, void* user);
    static size_t staticBodyWriteCallback(char* data, size_t size, size_t nmemb, void* user);

    // Time-out of every request (120 s unless changed).
    static void setRequestTimeout(std::chrono::seconds timeout);

private:
    void post(long id, std::function<bool(ChatGPT&)> request);
    // A post collecting a JSON answer; false on set-up failure, a status other than 200 or bad JSON.
    bool plainPost(const char* endpoint, const char* urlKey, const std::string& body, const char* caller,
                   Json::Value& reply, std::string* raw);
    // A streamed request (chat question or screen upload) and its answer.
    bool postStreamed(long id, const std::string& url, const std::string& body, const char* caller);

    std::shared_ptr<ChatGPTListener> listener;
    std::shared_ptr<OHOS::AppExecFwk::EventHandler> handler;
    std::string sseId;
    std::string baseUrl;
};

}  // namespace service
}  // namespace quorin
