#include "VoxService.h"

#include "CommonIPCServer.h"
#include "QuorinClient.h"
#include "QuorinLogger.h"
#include "VoxComponents.h"
#include "VoxLog.h"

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
    m_eventHandler = std::make_shared<OHOS::AppExecFwk::EventHandler>(runner);
    runner->Run();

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

// Recognition, record and network events drive the voice request; the chat
// client here only reports failed requests, which reach the UI as event 15.
void VoxService::onRecognizeEvent(RecognizeEvt evt, long id, const std::string& /*text*/) {
    lg::getConsoleLogger().log(
        lg::kLevelInfo, lg::LogEntry("VoxService", __func__).d("evt", static_cast<int>(evt)).d("id", id));
}

void VoxService::onChatResponse(ChatIntent intent, long id, const Json::Value& data) {
    if (intent == ERROR) {
        Json::Value ev;
        ev["id"] = static_cast<Json::Int64>(id);
        ev["data"] = data;
        eventCallback(SPEECH_EVT_RECOGNIZE, 15, ev);
    }
}

void VoxService::onSynthesizeEvent(SynthesizeEvent evt, const Json::Value& data) {
    eventCallback(SPEECH_EVT_SYNTHESIZE, evt, data);
}

void VoxService::samRecordEvtCallback(int evt, const Json::Value& /*data*/) {
    lg::getConsoleLogger().log(lg::kLevelInfo, lg::LogEntry("VoxService", __func__).d("evt", evt));
}

void VoxService::onNetmgrCallback(int evt, Json::Value& /*data*/) {
    lg::getConsoleLogger().log(lg::kLevelInfo, lg::LogEntry("VoxService", __func__).d("evt", evt));
}

}  // namespace service
}  // namespace quorin
