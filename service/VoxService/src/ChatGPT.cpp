#include "ChatGPT.h"

#include "VoxJson.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "EventRunner.h"
#include "HttpPost.h"
#include "QuorinLogger.h"
#include "VoxLog.h"
#include "VoxService.h"
#include "vyrhost/atomic_file.h"
#include "vyrhost/env_setting.h"
#include "vyrhost/program_runner.h"
#include "vyrhost/root_path.h"
#include "vyrutils/vyr_base64.h"

#ifndef VYR_CHAT_DEFAULT_URL
#define VYR_CHAT_DEFAULT_URL "https://127.0.0.1:9"
#endif

namespace quorin {
namespace service {

namespace lg = quorin::utils::logger;
using pemora::utils::http::HttpPost;

namespace {

const char* const kTag = "ChatGPT";
const char* const kImageReplyFile = "/data/json/responseImageGPT.json";
const char* const kScreenshotFile = "/data/screenshot.jpg";
const char* const kScreengrab = "/orvell/app/bin/screengrab";
const char* const kVideoInUse = "/sys/class/video/video_inuse";
// A 360p capture is far smaller; past this it is not sent.
constexpr size_t kScreenshotMaxBytes = 8u << 20;

std::atomic<long> g_timeoutSeconds{120};

#define TRACE_ENTER() VOX_LOG("TraceEnter", "\n")
#define TRACE_LEAVE() VOX_LOG("TraceLeave", "\n")

std::string writeJson(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    return Json::writeString(builder, value);
}

bool parseJson(const std::string& text, Json::Value& out) {
    return parseVoxJson(text, &out);
}

// An answer (header and body) larger than this fails: it is buffered whole
// and any server named by the configuration sends it.
constexpr long long kChatMaxBytesDefault = 4ll << 20;

size_t chatMaxBytes() {
    return static_cast<size_t>(
        vyrhost::envSetting("VYR_VOX_CHAT_MAX_BYTES", kChatMaxBytesDefault, 1, 1ll << 32));
}

// False (the transfer ends) when `bytes` more would pass the answer's limit.
bool takeAnswerBytes(ChatHttpResponse* response, size_t bytes) {
    if (response->limit == 0) {
        response->limit = chatMaxBytes();
    }
    if (response->tooLarge || response->header.size() + response->body.size() + bytes > response->limit) {
        response->tooLarge = true;
        return false;
    }
    return true;
}

size_t collectPlainBody(char* data, size_t size, size_t nmemb, void* user) {
    auto* response = static_cast<ChatHttpResponse*>(user);
    const size_t bytes = size * nmemb;
    if (!takeAnswerBytes(response, bytes)) {
        return 0;
    }
    response->body.append(data, bytes);
    return bytes;
}

void logTooLarge(const char* caller, size_t limit) {
    lg::getConsoleLogger().log(lg::kLevelError, lg::LogEntry(kTag, caller)
                                                    .d("limit", static_cast<long long>(limit))
                                                    .m("answer larger than its limit"));
}

std::chrono::seconds requestTimeout() {
    return std::chrono::seconds(g_timeoutSeconds.load());
}

bool iequalsPrefix(const std::string& text, size_t at, const std::string& word) {
    if (text.size() - at < word.size()) {
        return false;
    }
    for (size_t i = 0; i < word.size(); i++) {
        if (tolower(static_cast<unsigned char>(text[at + i])) !=
            tolower(static_cast<unsigned char>(word[i]))) {
            return false;
        }
    }
    return true;
}

// Offset of the first header line named `name` (any case), or npos.
size_t findHeaderName(const std::string& header, const std::string& name) {
    for (size_t at = 0; at < header.size(); at++) {
        if ((at == 0 || header[at - 1] == '\n') && iequalsPrefix(header, at, name)) {
            return at;
        }
    }
    return std::string::npos;
}

}  // namespace

void ChatGPT::setRequestTimeout(std::chrono::seconds timeout) {
    g_timeoutSeconds.store(static_cast<long>(timeout.count()));
}

bool setHeaderLines(std::vector<std::string>& lines) {
    TRACE_ENTER();
    std::shared_ptr<pemora::ipc::DeviceInfo> info = VoxService::Instance()->getDeviceInfo();
    if (!info) {
        TRACE_LEAVE();
        return false;
    }
    tzset();
    char zone[32];
    snprintf(zone, sizeof(zone), "%ld", -timezone);
    lg::getConsoleLogger().log(lg::kLevelInfo, lg::LogEntry(kTag, __func__)
                                                   .d("tvsize", info->screenSize)
                                                   .d("customer", info->customer)
                                                   .d("brand", info->brand)
                                                   .d("mac", info->macAddress)
                                                   .d("chip", info->chip)
                                                   .d("model", info->model)
                                                   .d("country", info->country)
                                                   .d("langCode", info->languageCode)
                                                   .d("osVersion", info->osVersion)
                                                   .d("timezone", zone));
    lines.push_back("Content-Type: application/json");
    lines.push_back("tvsize: " + info->screenSize);
    lines.push_back("customer: " + info->customer);
    lines.push_back("brand: " + info->brand);
    lines.push_back("mac: " + info->macAddress);
    lines.push_back("chip: " + info->chip);
    lines.push_back("model: " + info->model);
    lines.push_back("country: " + info->country);
    lines.push_back("deviceType: TV");
    lines.push_back("langCode: " + info->languageCode);
    lines.push_back("osVersion: " + info->osVersion);
    lines.push_back(std::string("timezone: ") + zone);
    TRACE_LEAVE();
    return true;
}

std::shared_ptr<ChatGPT> ChatGPT::Instance() {
    static std::shared_ptr<ChatGPT> instance = std::make_shared<ChatGPT>();
    return instance;
}

bool ChatGPT::init(const std::shared_ptr<ChatGPTListener>& l) {
    TRACE_ENTER();
    listener = l;
    if (!handler) {
        auto runner = OHOS::AppExecFwk::EventRunner::Create(true);
        handler = std::make_shared<OHOS::AppExecFwk::EventHandler>(runner);
        runner->Run();
    }
    TRACE_LEAVE();
    return true;
}

// Runs `request` on the client's runner; a false result ends the request with ERROR.
void ChatGPT::post(long id, std::function<bool(ChatGPT&)> request) {
    auto self = Instance();
    auto task = [self, id, request]() {
        if (!request(*self) && self->listener) {
            self->listener->onChatResponse(ERROR, id, Json::Value());
        }
    };
    handler->PostHighPriorityTask(task, std::string(), 0);
}

bool ChatGPT::ask(long id, const std::string& text) {
    TRACE_ENTER();
    post(id, [id, text](ChatGPT& chat) { return chat.doRecognize(id, text); });
    TRACE_LEAVE();
    return true;
}

bool ChatGPT::redrawImage(long id, const Json::Value& data) {
    TRACE_ENTER();
    post(id, [id, data](ChatGPT& chat) { return chat.generateImage(id, data); });
    TRACE_LEAVE();
    return true;
}

std::string ChatGPT::getBaseUrl() {
    if (!baseUrl.empty()) {
        return baseUrl;
    }
    std::string url;
    if (VoxService::Instance()->getVoicePlatformUrl(url) && !url.empty()) {
        baseUrl = url;
        return baseUrl;
    }
    return VYR_CHAT_DEFAULT_URL;
}

bool ChatGPT::postStreamed(long id, const std::string& url, const std::string& body, const char* caller) {
    std::unique_ptr<HttpPost> post = HttpPost::create();
    if (!post) {
        return false;
    }
    std::vector<std::string> lines;
    if (!setHeaderLines(lines)) {
        return false;
    }
    ChatHttpResponse response;
    response.id = id;
    response.listener = listener;
    long status = post->doPost(url, lines, body, requestTimeout(), staticHeaderWriteCallback, &response,
                               staticBodyWriteCallback, &response);
    if (response.tooLarge) {
        logTooLarge(caller, response.limit);
        return false;
    }
    if (status != 200) {
        lg::getConsoleLogger().log(
            lg::kLevelError,
            lg::LogEntry(kTag, caller).d("ResponseCode", status).m("doPost failed, ResponseCode"));
        return false;
    }
    lg::getConsoleLogger().log(lg::kLevelInfo, lg::LogEntry(kTag, std::string("##") + caller)
                                                   .d("contentType", response.contentType)
                                                   .d("body", response.body));
    if (response.contentType == 1) {
        Json::Value answer;
        if (!parseJson(response.body, answer)) {
            return false;
        }
        return handleResponse(id, answer);
    }
    if (response.contentType == 2) {
        if (response.eventStream && response.eventStream->done) {
            if (!response.eventStream->sseId.empty()) {
                sseId = response.eventStream->sseId;
            }
            return true;
        }
        lg::getConsoleLogger().log(lg::kLevelError, lg::LogEntry(kTag, caller).m("invalid eventStream"));
        return false;
    }
    lg::getConsoleLogger().log(lg::kLevelError, lg::LogEntry(kTag, caller).m("invalid contentType"));
    return false;
}

bool ChatGPT::doRecognize(long id, const std::string& text) {
    TRACE_ENTER();
    Json::Value body;
    body["text"] = text;
    body["deviceType"] = "tv";
    body["aiType"] = VoxService::Instance()->getAiModel() == 1 ? "deepSeek" : "gpt";
    if (!sseId.empty()) {
        body["sseId"] = sseId;
    }
    const std::string url = getBaseUrl() + "/openAi/recognizeChat";
    lg::getConsoleLogger().log(lg::kLevelInfo, lg::LogEntry(kTag, __func__).d("url", url));
    bool ok = postStreamed(id, url, writeJson(body), "doRecognize");
    TRACE_LEAVE();
    return ok;
}

bool ChatGPT::doAsk(long id, const std::string& text) {
    TRACE_ENTER();
    Json::Value body;
    body["text"] = text;
    body["deviceType"] = "tv";
    if (!sseId.empty()) {
        body["sseId"] = sseId;
    }
    Json::Value answer;
    bool ok = plainPost("/openAi/aiOs", "url", writeJson(body), __func__, answer, nullptr) &&
              handleResponse(id, answer);
    TRACE_LEAVE();
    return ok;
}

bool ChatGPT::handleResponse(long id, const Json::Value& reply) {
    TRACE_ENTER();
    if (!reply.isObject() || !reply["type"].isString()) {
        TRACE_LEAVE();
        return false;
    }
    if (reply["sseId"].isString() && !reply["sseId"].asString().empty()) {
        sseId = reply["sseId"].asString();
    }
    const std::string type = reply["type"].asString();
    bool ok = false;
    if (type == "chat") {
        listener->onChatResponse(CHAT, id, reply);
        ok = true;
    } else if (type == "controllerTv") {
        if (reply["data"].isObject()) {
            listener->onChatResponse(CONTROLLER, id, reply);
            ok = true;
        }
    } else if (type == "movie") {
        listener->onChatResponse(MOVIE, id, reply);
        ok = true;
    } else if (type == "generateImage") {
        if (reply["data"].isObject()) {
            listener->onChatResponse(GEN_IMAGE_START, id, reply);
            ok = generateImage(id, reply["data"]);
        }
    } else if (type == "identifyImage") {
        listener->onChatResponse(RECOGNIZE_IMAGE_START, id, reply);
        ok = isVideoInUse() && recognizeImage(id);
    } else {
        lg::getConsoleLogger().log(lg::kLevelError,
                                   lg::LogEntry(kTag, __func__).d("type", type).m("invalid intent"));
    }
    TRACE_LEAVE();
    return ok;
}

size_t ChatGPT::staticHeaderWriteCallback(char* data, size_t size, size_t nmemb, void* user) {
    auto* response = static_cast<ChatHttpResponse*>(user);
    const size_t bytes = size * nmemb;
    if (!takeAnswerBytes(response, bytes)) {
        return 0;
    }
    response->header.append(data, bytes);
    if (response->contentType != 0) {
        return bytes;
    }
    // Header names are matched in any case: HTTP/2 and many servers send them in lower case.
    const size_t at = findHeaderName(response->header, "Content-Type");
    if (at == std::string::npos) {
        return bytes;
    }
    const size_t end = response->header.find("\r\n", at);
    if (end == std::string::npos) {
        return bytes;
    }
    const std::string line = response->header.substr(at, end - at);
    const size_t colon = line.find(':');
    if (colon == std::string::npos || colon != std::string("Content-Type").size()) {
        return bytes;
    }
    const std::string value = line.substr(colon + 1);
    if (value.find("application/json") != std::string::npos) {
        response->contentType = 1;
    } else if (value.find("text/event-stream") != std::string::npos) {
        response->contentType = 2;
    }
    return bytes;
}

size_t ChatGPT::staticBodyWriteCallback(char* data, size_t size, size_t nmemb, void* user) {
    auto* response = static_cast<ChatHttpResponse*>(user);
    const size_t bytes = size * nmemb;
    if (!takeAnswerBytes(response, bytes)) {
        return 0;
    }
    response->body.append(data, bytes);
    if (response->contentType != 2 || response->offset >= response->body.size()) {
        return bytes;
    }
    if (!response->eventStream) {
        response->eventStream = std::make_shared<EventStream>();
        response->offset = 0;
    }
    const EventStreamParser& parser = EventStreamParser::Instance();
    bool parsed = false;
    size_t end;
    while ((end = response->body.find("\n\n", response->offset)) != std::string::npos) {
        const std::string event = response->body.substr(response->offset, end - response->offset);
        if (parser.parseEventStream(response->eventStream, event)) {
            parsed = true;
        } else {
            lg::getConsoleLogger().log(
                lg::kLevelError, lg::LogEntry(kTag, "staticBodyWriteCallback").m("parseEventStream failed"));
        }
        response->offset = end + 2;
    }
    if (!parsed) {
        return bytes;
    }
    EventStream& s = *response->eventStream;
    if (s.reason.size() + s.prompt.size() + s.data.size() + s.video.size() >= 20 || s.done) {
        Json::Value batch;
        batch["sseId"] = s.sseId;
        batch["reason"] = s.reason;
        batch["data"] = s.data;
        batch["prompt"] = s.prompt;
        batch["video"] = s.video;
        batch["done"] = s.done;
        if (response->listener) {
            response->listener->onChatResponse(CHAT_STREAM, response->id, batch);
        }
        s.reason.clear();
        s.data.clear();
        s.prompt.clear();
        s.video.clear();
    }
    return bytes;
}

bool ChatGPT::isVideoInUse() {
    std::ifstream in(vyrhost::rootPath(kVideoInUse));
    int value = 0;
    return in && (in >> value) && value == 1;
}

bool ChatGPT::plainPost(const char* endpoint, const char* urlKey, const std::string& body, const char* caller,
                        Json::Value& reply, std::string* raw) {
    std::unique_ptr<HttpPost> post = HttpPost::create();
    std::vector<std::string> lines;
    if (!post || !setHeaderLines(lines)) {
        return false;
    }
    const std::string url = getBaseUrl() + endpoint;
    lg::getConsoleLogger().log(lg::kLevelInfo, lg::LogEntry(kTag, caller).d(urlKey, url));
    ChatHttpResponse response;
    const long status =
        post->doPost(url, lines, body, requestTimeout(), nullptr, nullptr, collectPlainBody, &response);
    if (response.tooLarge) {
        logTooLarge(caller, response.limit);
        return false;
    }
    if (status != 200) {
        lg::getConsoleLogger().log(
            lg::kLevelError,
            lg::LogEntry(kTag, caller).d("ResponseCode", status).m("doPost failed, ResponseCode"));
        return false;
    }
    if (!parseJson(response.body, reply)) {
        return false;
    }
    if (raw != nullptr) {
        *raw = std::move(response.body);
    }
    return true;
}

bool ChatGPT::generateImage(long id, const Json::Value& request) {
    TRACE_ENTER();
    Json::Value reply;
    std::string raw;
    if (!plainPost("/openAi/textToImage", "post url", writeJson(request), __func__, reply, &raw)) {
        TRACE_LEAVE();
        return false;
    }
    // Whole or not at all; a folder that cannot take it is skipped.
    (void)vyrhost::writeFileAtomic(vyrhost::rootPath(kImageReplyFile), raw);
    if (reply.isObject() && reply["code"].isInt() && reply["code"].asInt() == 200 && reply.isMember("data")) {
        listener->onChatResponse(GEN_IMAGE_FINISH, id, reply["data"]);
        TRACE_LEAVE();
        return true;
    }
    TRACE_LEAVE();
    return false;
}

bool ChatGPT::recognizeImage(long id) {
    TRACE_ENTER();
    // Run without a shell; the capture program resolves its -f path under the same root.
    const std::vector<std::string> argv = {
        vyrhost::rootPath(kScreengrab), "-f", kScreenshotFile, "-t", "0", "-r", "360p"};
    if (vyrhost::runProgram(argv) != 0) {
        lg::getConsoleLogger().log(lg::kLevelError, lg::LogEntry(kTag, __func__).m("screen capture failed"));
        TRACE_LEAVE();
        return false;
    }
    const std::string path = vyrhost::rootPath(kScreenshotFile);
    std::string jpeg;
    if (!vyrhost::readOutsideFile(path, &jpeg, kScreenshotMaxBytes)) {
        if (errno == ENOENT || errno == EACCES || errno == ELOOP) {
            lg::getConsoleLogger().log(lg::kLevelError,
                                       lg::LogEntry(kTag, __func__).d("path", path).m("open file failed"));
            TRACE_LEAVE();
            return false;
        }
        remove(path.c_str());
        lg::getConsoleLogger().log(lg::kLevelError,
                                   lg::LogEntry(kTag, __func__).d("path", path).m("read file failed"));
        TRACE_LEAVE();
        return false;
    }
    remove(path.c_str());
    char* encoded = base64_encode(reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size());
    if (encoded == nullptr) {
        lg::getConsoleLogger().log(lg::kLevelError, lg::LogEntry(kTag, __func__).m("base64 encode failed"));
        TRACE_LEAVE();
        return false;
    }
    Json::Value shot;
    shot["image"] = std::string("data:image/jpg;base64,") + encoded;
    listener->onChatResponse(RECOGNIZE_IMAGE_SCREENSHOT, id, shot);
    Json::Value body;
    body["image"] = encoded;
    body["sseId"] = sseId;
    free(encoded);
    const std::string url = getBaseUrl() + "/openAi/recognizeChat";
    lg::getConsoleLogger().log(lg::kLevelInfo, lg::LogEntry(kTag, __func__).d("post url", url));
    bool ok = postStreamed(id, url, writeJson(body), "recognizeImage");
    TRACE_LEAVE();
    return ok;
}

}  // namespace service
}  // namespace quorin
