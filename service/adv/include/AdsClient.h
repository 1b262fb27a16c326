#pragma once
// Client of the ads service "zemios.ads": one synchronous method call per
// operation; the service's type-1 events and the loss of the link reach the
// application through one callback (the link loss as event 8 with a null value).
#include <memory>
#include <mutex>
#include <string>

#include <json/json.h>

#include "CommonIPCClient.h"
#include "CommonIPCEvtListener.h"

namespace clientAds {

using AdsCallback = void (*)(int, const Json::Value&);

struct _ADS_CLIENT_DATA {
    AdsCallback callback = nullptr;
    std::mutex mutex;
    std::shared_ptr<pemora::ipc::CommonIPCClient> client;
};

class AdsIpcEventListener : public pemora::ipc::CommonIPCEvtListener {
public:
    void onLinkDied(std::shared_ptr<pemora::ipc::CommonIPCClient> client) override;
};

class AdsClient {
public:
    static AdsClient* getInstance();

    bool init(_ADS_CLIENT_DATA* data);
    bool deinit(_ADS_CLIENT_DATA* data);
    // The link check: up to 61 rounds 100 ms apart; does not take the mutex.
    bool isLinked(_ADS_CLIENT_DATA* data);
    bool setCallback(AdsCallback callback);
    // Runs the user callback under the mutex; false without one.
    bool eventCbQuorin(int id, const Json::Value& data);

    bool postRequest(const Json::Value& value);
    bool deleteMedia(const Json::Value& value);
    bool AdsSkip(const Json::Value& value);
    bool AdsClick(const Json::Value& value);
    bool AdsUnmute(const Json::Value& value);
    bool AdsJumpError(const Json::Value& value);
    bool AdsPlayCompleted(const Json::Value& value);
    bool reportThirdParty(const Json::Value& value);
    bool CurrentlyPlayingAD(const Json::Value& value);
    bool updataSysInfo(const Json::Value& value);
    bool abortPlay(const Json::Value& value);
    int getTrigDelay(const Json::Value& value);
    int getPlayStatus();
    bool getSkipStatus();
    bool stopPlay();
    bool GetWebUIPlayStatus();
    bool DCOn();
    bool DCOff();
    bool getDCOff();
    bool reset();
    bool getHeartBeat();
    bool getFillStatus(std::string& value);
    bool startPlay(std::string& value);
    bool setCfgUrl(std::string& value);
    bool setLanguage(std::string& value);
    bool setCountry(std::string& value);
    bool setDevType(std::string& value);
    bool setUsbPath(std::string& value);
    bool setCurDuration(int value);
    bool setNode(int value);
    bool setJumpStatus(bool value);
    bool setInstallGuide(bool value);
    bool setPrivacy(bool value);
    bool setFactory(bool value);
    bool setShop(bool value);
    bool setHotel(bool value);
    bool setDebug(bool value);
    bool setNetWake(bool value);
    bool setNetSatus(bool value);
    bool setWebUIPlayStatus(bool value);
    bool setDCOff(bool value);
    bool getClickThrough(Json::Value& out);
    bool getUserAgent(Json::Value& out);

    // Shared by the whole process; zero at load.
    static _ADS_CLIENT_DATA clientData;

private:
    AdsClient();
    ~AdsClient();
    AdsClient(const AdsClient&) = delete;
    AdsClient& operator=(const AdsClient&) = delete;

    enum CallResult { kAnswered, kLinkError, kSendError };
    // One call under the mutex: link check, then sendCmd, printing the failure
    // line when either fails; `param` may be null.
    CallResult call(const char* method, const Json::Value* param, const char* linkStem, const char* sendStem,
                    bool report, Json::Value* reply);
    bool report(const char* method, const Json::Value& value, const char* stem);
    bool askBool(const char* method, const Json::Value* param, const char* stem);
    bool askBool(const char* method, const Json::Value* param, const char* linkStem, const char* sendStem);
    bool askBool(const char* method, const Json::Value& param, const char* stem);
    bool askBool(const char* method, const Json::Value& param, const char* linkStem, const char* sendStem);
    int askInt(const char* method, const Json::Value* param, const char* stem);
};

void adsClintCallback(int id, const Json::Value& data);

}  // namespace clientAds
