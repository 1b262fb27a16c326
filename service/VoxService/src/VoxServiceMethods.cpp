// The methods of "Quorin.VoxService". A key that is missing or of the wrong
// type takes the method's default (empty text, 0, false); nothing a client
// sends can make a handler throw.
#include <mutex>

#include "VoxComponents.h"
#include "VoxService.h"

namespace quorin {
namespace service {

namespace {
int intOf(const Json::Value& obj, const char* key) {
    if (!obj.isObject()) {
        return 0;
    }
    const Json::Value& v = obj[key];
    return v.isInt() ? v.asInt() : 0;
}

std::string textOf(const Json::Value& obj, const char* key) {
    if (!obj.isObject()) {
        return std::string();
    }
    const Json::Value& v = obj[key];
    return v.isString() ? v.asString() : std::string();
}

// Conversions as the JSON library's own (1 is true, 42 is "42"), without its exceptions.
bool asBool(const Json::Value& v) {
    return v.isConvertibleTo(Json::booleanValue) ? v.asBool() : false;
}
std::string asText(const Json::Value& v) {
    return v.isConvertibleTo(Json::stringValue) ? v.asString() : std::string();
}

SpeechSynthesizer* synth() {
    return SpeechSynthesizer::Instance();
}
}  // namespace

bool VoxService::getAiModelMethod(const Json::Value&, Json::Value& reply) {
    reply = m_aiModel.load();
    return true;
}

bool VoxService::setAiModelMethod(const Json::Value& param, Json::Value& reply) {
    (void)reply;
    m_aiModel.store(param.isInt() ? param.asInt() : 0);
    return true;
}

bool VoxService::getSpeechStateMethod(const Json::Value&, Json::Value& reply) {
    reply = m_speechState.load();
    return true;
}

bool VoxService::ask(const Json::Value& param, Json::Value& reply) {
    std::string text = param.isObject() ? asText(param["text"]) : std::string();
    bool fromUI = param.isObject() ? asBool(param["fromUI"]) : false;
    auto self = shared_from_this();
    auto handler = getEventHandler();
    if (!handler) {
        return false;
    }
    long id = 0;
    {
        // The id is known now: the caller does not wait behind the runner's other
        // work (every event of a request goes to every linked client).
        std::lock_guard<std::mutex> lk(m_askMutex);
        id = ++m_requestId;
        if (!handler->PostHighPriorityTask([self, id, text, fromUI] { self->askTask(id, text, fromUI); },
                                           "")) {
            return false;
        }
    }
    reply["id"] = static_cast<Json::Int64>(id);
    return true;
}

void VoxService::askTask(long id, const std::string& text, bool fromUI) {
    if (!fromUI) {
        // Shown to the UI as a finished voice request.
        Json::Value started;
        started["id"] = static_cast<Json::Int64>(id);
        eventCallback(SPEECH_EVT_RECOGNIZE, 1, started);
        Json::Value recognized = started;
        recognized["data"]["text"] = text;
        eventCallback(SPEECH_EVT_RECOGNIZE, 4, recognized);
        eventCallback(SPEECH_EVT_RECOGNIZE, 2, started);
    }
    ChatGPT::Instance()->ask(id, text);
}

bool VoxService::redrawImage(const Json::Value& param, Json::Value&) {
    long id = param.isObject() && param["id"].isInt64() ? static_cast<long>(param["id"].asInt64()) : 0;
    Json::Value data = param.isObject() ? param["data"] : Json::Value();
    return ChatGPT::Instance()->redrawImage(id, data);
}

bool VoxService::setRecognizerLanguage(const Json::Value& param, Json::Value&) {
    return SpeechRecognizer::Instance()->setLanguage(param.isString() ? param.asString() : std::string());
}

bool VoxService::getPageContent(const Json::Value& param, Json::Value& reply) {
    std::string content, uri;
    int totalPages = 0;
    const int pageSize = intOf(param, "pghCount");
    const int targetPage = intOf(param, "targetPage");
    if (pageSize > SpeechSynthesizer::kMaxPageLines || targetPage > SpeechSynthesizer::kMaxPageNumber) {
        reply = "page size or number out of range";
        return false;
    }
    synth()->readTargetPage(pageSize, targetPage, content, uri, &totalPages);
    reply["pageContent"] = content;
    reply["bookName"] = uri;
    reply["totalPages"] = totalPages;
    return true;
}

bool VoxService::speakText(const Json::Value& param, Json::Value&) {
    synth()->startSynthesize(textOf(param, "textContent"), intOf(param, "curEntryRow"),
                             intOf(param, "curEntryPage"), intOf(param, "bookId"));
    return true;
}

bool VoxService::audioResume(const Json::Value&, Json::Value&) {
    synth()->audioResume();
    return true;
}

bool VoxService::audioPause(const Json::Value&, Json::Value&) {
    synth()->audioPause();
    return true;
}

bool VoxService::audioStop(const Json::Value&, Json::Value&) {
    synth()->audioStop();
    return true;
}

bool VoxService::setDataSource(const Json::Value& param, Json::Value& reply) {
    synth()->SetDataSource(textOf(param, "textUri"), textOf(param, "imageUri"), textOf(param, "voiceName"),
                           intOf(param, "targetPage"), intOf(param, "targetRow"),
                           intOf(param, "targetBookId"), textOf(param, "bookName"));
    reply["args"] = "success";
    return true;
}

bool VoxService::sendResumeEvent(const Json::Value&, Json::Value&) {
    synth()->sendResumeEvent();
    return true;
}

bool VoxService::sendPauseEvent(const Json::Value&, Json::Value&) {
    synth()->sendPauseEvent();
    return true;
}

bool VoxService::playPreviousPage(const Json::Value&, Json::Value&) {
    synth()->playPreviousPage();
    return true;
}

bool VoxService::playNextPage(const Json::Value&, Json::Value&) {
    synth()->playNextPage();
    return true;
}

bool VoxService::getBookInfo(const Json::Value&, Json::Value& reply) {
    std::string bookName, imageUri, voiceName;
    int targetPage = 0, targetRow = 0, bookId = 0;
    synth()->getBookInfo(bookName, imageUri, voiceName, &targetPage, &targetRow, &bookId);
    reply["bookName"] = bookName;
    reply["voiceName"] = voiceName;
    reply["imageUri"] = imageUri;
    reply["targetPage"] = targetPage;
    reply["targetRow"] = targetRow;
    reply["bookId"] = bookId;
    return true;
}

bool VoxService::skipCurPlaying(const Json::Value&, Json::Value&) {
    synth()->skipCurPlaying();
    return true;
}

bool VoxService::setVoiceName(const Json::Value& param, Json::Value&) {
    synth()->setSyzVoiceName(param.isString() ? param.asString() : std::string());
    return true;
}

bool VoxService::getReadBookState(const Json::Value&, Json::Value& reply) {
    reply = synth()->getReadBookState();
    return true;
}

}  // namespace service
}  // namespace quorin
