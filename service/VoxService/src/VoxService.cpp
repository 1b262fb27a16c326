#include "VoxService.h"

#include <unistd.h>

#include "CommonIPCServer.h"
#include "QuorinClient.h"
#include "QuorinLogger.h"
#include "VoxComponents.h"
#include "VoxLog.h"
#include "vyrhost/root_path.h"

namespace quorin {
namespace service {

namespace lg = quorin::utils::logger;
using pemora::ipc::QuorinClient;

std::shared_ptr<VoxService> VoxService::Instance() {
    static std::shared_ptr<VoxService> instance = std::make_shared<VoxService>();
    return instance;
}

bool VoxService::init() {
    auto runner = OHOS::AppExecFwk::EventRunner::Create(true);
    auto handler = std::make_shared<OHOS::AppExecFwk::EventHandler>(runner);
    runner->Run();
    {
        // The surface manager's record events may already arrive on its thread.
        std::lock_guard<std::mutex> lk(m_handlerMutex);
        m_eventHandler = handler;
    }

    auto& platform = QuorinClient::getInstance();
    platform.addEventListener(pemora::ipc::CB_EVT_TYPE_NETWORK, &VoxService::onNetmgrCallback);

    pemora::ipc::NetInfo net;
    if (!platform.getNetInfo(net)) {
        lg::getConsoleLogger().log(lg::kLevelError,
                                   lg::LogEntry("VoxService", __func__).m("QuorinClient getNetInfo failed"));
    }
    pemora::ipc::DeviceInfo device;
    if (!platform.getDeviceInfo(device)) {
        lg::getConsoleLogger().log(
            lg::kLevelError, lg::LogEntry("VoxService", __func__).m("QuorinClient getDeviceInfo failed"));
    }
    {
        std::lock_guard<std::mutex> lk(m_recordMutex);
        m_netInfo = std::make_shared<pemora::ipc::NetInfo>(net);
        m_deviceInfo = std::make_shared<pemora::ipc::DeviceInfo>(device);
    }

    auto self = shared_from_this();
    SpeechRecognizer::Instance()->init(std::shared_ptr<RecognizerListener>(self, self.get()));
    ChatGPT::Instance()->init(std::shared_ptr<ChatGPTListener>(self, self.get()));
    SpeechSynthesizer::Instance()->init(std::shared_ptr<SynthesizerListener>(self, self.get()));
    return true;
}

bool VoxService::startLoop(bool block) {
    using pemora::ipc::RpcMethod;
    auto& server = pemora::ipc::CommonIPCServer::getInstance();
    if (!server.instantiate("Quorin.VoxService")) {
        VOX_ERROR("cannot publish Quorin.VoxService\n");
        return false;
    }
    const struct {
        const char* name;
        bool (VoxService::*handler)(const Json::Value&, Json::Value&);
    } methods[] = {
        {"getAiModel", &VoxService::getAiModelMethod},
        {"setAiModel", &VoxService::setAiModelMethod},
        {"getSpeechState", &VoxService::getSpeechStateMethod},
        {"ask", &VoxService::ask},
        {"redrawImage", &VoxService::redrawImage},
        {"setRecognizerLanguage", &VoxService::setRecognizerLanguage},
        {"getPageContent", &VoxService::getPageContent},
        {"speakText", &VoxService::speakText},
        {"audioResume", &VoxService::audioResume},
        {"audioPause", &VoxService::audioPause},
        {"audioStop", &VoxService::audioStop},
        {"setDataSource", &VoxService::setDataSource},
        {"sendResumeEvent", &VoxService::sendResumeEvent},
        {"sendPauseEvent", &VoxService::sendPauseEvent},
        {"playPreviousPage", &VoxService::playPreviousPage},
        {"playNextPage", &VoxService::playNextPage},
        {"getBookInfo", &VoxService::getBookInfo},
        {"skipCurPlaying", &VoxService::skipCurPlaying},
        {"setVoiceName", &VoxService::setVoiceName},
        {"getReadBookState", &VoxService::getReadBookState},
    };
    for (const auto& m : methods) {
        server.addMethod(new RpcMethod<VoxService>(m.name, this, m.handler));
    }
    return server.startLoop(block);
}

void VoxService::eventCallback(SpeechEvtType type, int id, const Json::Value& data) {
    pemora::ipc::CommonIPCServer::getInstance().eventCallback(type, id, data);
}

std::shared_ptr<OHOS::AppExecFwk::EventHandler> VoxService::getEventHandler() {
    std::lock_guard<std::mutex> lk(m_handlerMutex);
    return m_eventHandler;
}

std::shared_ptr<pemora::ipc::DeviceInfo> VoxService::getDeviceInfo() {
    std::lock_guard<std::mutex> lk(m_recordMutex);
    return m_deviceInfo;
}

std::shared_ptr<pemora::ipc::NetInfo> VoxService::getNetInfo() {
    std::lock_guard<std::mutex> lk(m_recordMutex);
    return m_netInfo;
}

bool VoxService::setNetInfo(pemora::ipc::NetInfo& info) {
    auto fresh = std::make_shared<pemora::ipc::NetInfo>(info);
    std::lock_guard<std::mutex> lk(m_recordMutex);
    m_netInfo = fresh;
    return true;
}

namespace {
// Open from a successful start of recognition until the next STOPPED; only
// tasks on the service's runner touch it.
bool voiceRequestActive = false;

const char* const kNetEvtNames[] = {"ETHERNET_ENABLED", "ETHERNET_DISABLE",   "WIFI_ENABLED",
                                    "WIFI_DISABLE",     "ETHERNET_CONNECTED", "ETHERNET_DISCONNECT",
                                    "WIFI_CONNECTED",   "WIFI_DISCONNECT"};
const char* const kChatIntentNames[] = {"CHAT",
                                        "CHAT_STREAM",
                                        "CONTROLLER",
                                        "MOVIE",
                                        "GEN_IMAGE_START",
                                        "GEN_IMAGE_FINISH",
                                        "RECOGNIZE_IMAGE_START",
                                        "RECOGNIZE_IMAGE_SCREENSHOT",
                                        "RECOGNIZE_IMAGE_FINISH",
                                        "ERROR"};
const char* const kSynthesizeEventNames[] = {"E_BOOK_DOWNLOAD_SUCCESS",
                                             "E_SYNTHESIZE_COMPLETED",
                                             "E_SYNTHESIZE_FAIL",
                                             "E_AUDIO_STATE_RESUME",
                                             "E_AUDIO_STATE_PAUSE",
                                             "E_BOOK_END_OF_FILE",
                                             "E_AUDIO_STATE_PREPARED",
                                             "E_AUDIO_STATE_PLAYING",
                                             "E_AUDIO_STATE_PLAYBACK_COMPLETED",
                                             "E_PLAYBACK_ERROR",
                                             "E_BOOK_PREVIOUS_PAGE",
                                             "E_BOOK_NEXT_PAGE",
                                             "E_UI_SET_AUDIO_STATE_RESUME",
                                             "E_UI_SET_AUDIO_STATE_PAUSE",
                                             "E_AUDIO_START_PLAYING",
                                             "E_BOOK_REPORT_CUR_POSION"};
// Event of each chat intent, in intent order.
const int kChatIntentEvents[] = {5, 6, 7, 8, 9, 10, 11, 12, 13, 15};

enum SamRecordEvt { STARTING = 0, STOPPED = 1 };

void progress(const char* func, const std::string& message) {
    lg::getConsoleLogger().log(lg::kLevelInfo, lg::LogEntry("VoxService", func).m(message));
}

Json::Value idOnly(long id) {
    Json::Value ev;
    ev["id"] = static_cast<Json::Int64>(id);
    return ev;
}
}  // namespace

void VoxService::samRecordEvtCallback(int evt, const Json::Value& /*data*/) {
    auto handler = Instance()->getEventHandler();
    if (!handler) {
        return;
    }
    // A newer record event replaces one still waiting.
    handler->RemoveTask("recognize");
    handler->PostHighPriorityTask([evt] { Instance()->samRecordTask(evt); }, "recognize");
}

void VoxService::samRecordTask(int evt) {
    if (evt == STARTING) {
        progress(__func__, "SamRecordEvt::STARTING");
        long id = ++m_requestId;
        Json::Value ev = idOnly(id);
        if (!QuorinClient::getInstance().startZenAI()) {
            return;
        }
        auto net = getNetInfo();
        if (!net || !net->connected) {
            progress(__func__, "ERROR_NET_ERR");
            eventCallback(SPEECH_EVT_RECOGNIZE, 16, ev);
            return;
        }
        if (::access(VYR_PATH("/tmp/netTime.log"), F_OK) != 0) {
            progress(__func__, "ERROR_TIME_ERR");
            eventCallback(SPEECH_EVT_RECOGNIZE, 17, ev);
            return;
        }
        if (SpeechRecognizer::Instance()->startRecognize(id)) {
            setSpeechState(SPEECH_LISTENING);
            voiceRequestActive = true;
            eventCallback(SPEECH_EVT_RECOGNIZE, 1, ev);
        } else {
            progress(__func__, "recognize busy");
            eventCallback(SPEECH_EVT_RECOGNIZE, 15, ev);
        }
    } else if (evt == STOPPED) {
        progress(__func__, "SamRecordEvt::STOPPED");
        if (voiceRequestActive) {
            eventCallback(SPEECH_EVT_RECOGNIZE, 2, idOnly(m_requestId));
        }
        if (SpeechRecognizer::Instance()->isRecognizing()) {
            SpeechRecognizer::Instance()->stopRecognize();
        }
        voiceRequestActive = false;
    }
}

void VoxService::onNetmgrCallback(int evt, Json::Value& /*data*/) {
    auto handler = Instance()->getEventHandler();
    if (handler) {
        handler->PostHighPriorityTask([evt] { Instance()->netEventTask(evt); }, "");
    }
}

void VoxService::netEventTask(int evt) {
    if (evt < 0 || evt > 7) {
        return;
    }
    progress(__func__, kNetEvtNames[evt]);
    if (evt >= 3) {
        pemora::ipc::NetInfo info;
        QuorinClient::getInstance().getNetInfo(info);
        setNetInfo(info);
    }
}

void VoxService::onRecognizeEvent(RecognizeEvt evt, long id, const std::string& text) {
    auto handler = getEventHandler();
    if (!handler) {
        return;
    }
    auto self = shared_from_this();
    handler->PostHighPriorityTask([self, evt, id, text] { self->recognizeEventTask(evt, id, text); }, "");
}

void VoxService::recognizeEventTask(RecognizeEvt evt, long id, const std::string& text) {
    Json::Value ev = idOnly(id);
    switch (evt) {
        case RecognizeEvt::RECOGNIZING:
            progress(__func__, "Recognizing text " + text);
            ev["data"]["text"] = text;
            setSpeechState(SPEECH_RECOGNIZING);
            eventCallback(SPEECH_EVT_RECOGNIZE, 3, ev);
            break;
        case RecognizeEvt::RECOGNIZED:
            progress(__func__, "Recognized text " + text);
            ev["data"]["text"] = text;
            eventCallback(SPEECH_EVT_RECOGNIZE, 4, ev);
            if (!text.empty()) {
                ChatGPT::Instance()->ask(id, text);
            } else {
                eventCallback(SPEECH_EVT_RECOGNIZE, 0, idOnly(id));
            }
            setSpeechState(SPEECH_IDLE);
            break;
        case RecognizeEvt::NO_MATCH:
        case RecognizeEvt::CANCELED:
            progress(__func__, evt == RecognizeEvt::NO_MATCH ? "NoMatch" : "Canceled");
            setSpeechState(SPEECH_IDLE);
            eventCallback(SPEECH_EVT_RECOGNIZE, 0, ev);
            break;
        case RecognizeEvt::SESSION_STARTED:
            progress(__func__, "SessionStarted");
            break;
        case RecognizeEvt::SESSION_STOPPED:
            progress(__func__, "SessionStopped");
            break;
        case RecognizeEvt::ERROR:
            progress(__func__, "Error");
            setSpeechState(SPEECH_IDLE);
            eventCallback(SPEECH_EVT_RECOGNIZE, 15, ev);
            break;
    }
}

void VoxService::onChatResponse(ChatIntent intent, long id, const Json::Value& data) {
    int index = static_cast<int>(intent);
    if (index < 0 || index > static_cast<int>(ERROR)) {
        return;
    }
    progress(__func__, std::string("ChatIntent::") + kChatIntentNames[index]);
    Json::Value ev = idOnly(id);
    ev["data"] = data;
    if (intent == CONTROLLER) {
        doVoiceControl(data["data"]);
    }
    eventCallback(SPEECH_EVT_RECOGNIZE, kChatIntentEvents[index], ev);
}

void VoxService::onSynthesizeEvent(SynthesizeEvent evt, const Json::Value& data) {
    int index = static_cast<int>(evt);
    if (index < 0 || index > 15) {
        return;
    }
    progress(__func__, "SynthesizeEvent::" + std::string(kSynthesizeEventNames[index]));
    eventCallback(SPEECH_EVT_SYNTHESIZE, index, data);
}

bool VoxService::doVoiceControl(const Json::Value& request) {
    Json::Value reply(Json::objectValue);
    QuorinClient::getInstance().doVoiceControl(request, reply);
    bool ret = reply.isObject() && reply.isMember("ret") && reply["ret"].isConvertibleTo(Json::booleanValue)
                   ? reply["ret"].asBool()
                   : false;
    lg::getConsoleLogger().log(lg::kLevelInfo, lg::LogEntry("VoxService", __func__).d("ret", ret));
    return ret;
}

}  // namespace service
}  // namespace quorin
