#pragma once
// The voice service: platform records, speech state, the service's event
// runner, its configuration, and the 20 methods of "Quorin.VoxService".
#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <string>

#include <json/json.h>

#include "EventHandler.h"
#include "QuorinTypes.h"
#include "VoxListeners.h"

namespace quorin {
namespace service {

class VoxService : public RecognizerListener,
                   public ChatGPTListener,
                   public SynthesizerListener,
                   public std::enable_shared_from_this<VoxService> {
public:
    static std::shared_ptr<VoxService> Instance();

    bool init();
    // Publishes "Quorin.VoxService" and serves; blocks when `block` (the program's case).
    bool startLoop(bool block = true);
    void eventCallback(SpeechEvtType type, int id, const Json::Value& data);

    void onRecognizeEvent(RecognizeEvt evt, long id, const std::string& text) override;
    void onChatResponse(ChatIntent intent, long id, const Json::Value& data) override;
    void onSynthesizeEvent(SynthesizeEvent evt, const Json::Value& data) override;

    std::shared_ptr<OHOS::AppExecFwk::EventHandler> getEventHandler();
    std::shared_ptr<pemora::ipc::DeviceInfo> getDeviceInfo();
    std::shared_ptr<pemora::ipc::NetInfo> getNetInfo();
    bool setNetInfo(pemora::ipc::NetInfo& info);
    int getAiModel() const { return m_aiModel.load(); }
    SpeechState getSpeechState() const { return static_cast<SpeechState>(m_speechState.load()); }
    void setSpeechState(SpeechState state) { m_speechState.store(state); }

    // Configuration of the cloud endpoints ("/data/json/service.json").
    bool getBaseUrl(std::string serviceUniqueId, std::string& url);
    bool getVoicePlatformUrl(std::string& url);
    bool getSpeechApiKeyFromConfig(std::string& key, std::string& region);
    bool getSpeechApiKey(std::string& key, std::string& region);

    static void samRecordEvtCallback(int evt, const Json::Value& data);
    static void onNetmgrCallback(int evt, Json::Value& data);
    bool doVoiceControl(const Json::Value& request);

    // Method handlers of "Quorin.VoxService".
    bool getAiModelMethod(const Json::Value& param, Json::Value& reply);
    bool setAiModelMethod(const Json::Value& param, Json::Value& reply);
    bool getSpeechStateMethod(const Json::Value& param, Json::Value& reply);
    bool ask(const Json::Value& param, Json::Value& reply);
    bool redrawImage(const Json::Value& param, Json::Value& reply);
    bool setRecognizerLanguage(const Json::Value& param, Json::Value& reply);
    bool getPageContent(const Json::Value& param, Json::Value& reply);
    bool speakText(const Json::Value& param, Json::Value& reply);
    bool audioResume(const Json::Value& param, Json::Value& reply);
    bool audioPause(const Json::Value& param, Json::Value& reply);
    bool audioStop(const Json::Value& param, Json::Value& reply);
    bool setDataSource(const Json::Value& param, Json::Value& reply);
    bool sendResumeEvent(const Json::Value& param, Json::Value& reply);
    bool sendPauseEvent(const Json::Value& param, Json::Value& reply);
    bool playPreviousPage(const Json::Value& param, Json::Value& reply);
    bool playNextPage(const Json::Value& param, Json::Value& reply);
    bool getBookInfo(const Json::Value& param, Json::Value& reply);
    bool skipCurPlaying(const Json::Value& param, Json::Value& reply);
    bool setVoiceName(const Json::Value& param, Json::Value& reply);
    bool getReadBookState(const Json::Value& param, Json::Value& reply);

private:
    void samRecordTask(int evt);
    void netEventTask(int evt);
    void recognizeEventTask(RecognizeEvt evt, long id, const std::string& text);
    void askTask(long id, const std::string& text, bool fromUI);

    // Taken by the runner's voice requests and by "ask" on IPC threads, which
    // answers without waiting for the runner.
    std::atomic<long> m_requestId{0};
    std::mutex m_askMutex;  // an ask's id and its post, so that tasks run in id order
    std::shared_ptr<OHOS::AppExecFwk::EventHandler> m_eventHandler;
    std::shared_ptr<pemora::ipc::DeviceInfo> m_deviceInfo;
    std::shared_ptr<pemora::ipc::NetInfo> m_netInfo;
    std::string m_speechKey;
    std::string m_speechRegion;
    std::atomic<int> m_speechState{SPEECH_IDLE};
    std::atomic<int> m_aiModel{0};
    std::mutex m_recordMutex;   // the two records' pointers
    std::mutex m_keyMutex;      // the cached speech key and region
    std::mutex m_handlerMutex;  // the event handler's pointer, set by init
};

// The fallback speech subscription key provisioned with the installation
// ("/factory/vox/speech.key" under the root prefix: 32 lowercase hex
// characters); empty when none is provisioned or the file is malformed.
std::string provisionedSpeechKey();

// Program entry: the start-up order of the service. `serve` false stops
// before publishing the methods (tests drive the start-up alone).
int VoxServiceMain(bool serve = true);

}  // namespace service
}  // namespace quorin
