#pragma once
// The browser's live broadcast: video window, volume, channels, components.
// Player events become signals on the backend's own queue; its worker turns
// them into SDK events for the client.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ThreadObject.h"
#include "UVAVideoBroadcastBackend.h"

struct SNowNextProgInfo;

namespace UVA {

class VyrVideoBroadcastBackend : public UVAVideoBroadcastBackend, public CThreadObjectWithQueue {
public:
    class VyrAVComponent : public UVABackend::AVComponent {
    public:
        VyrAVComponent(ComponentType type, const char* encoding, bool encrypted, double aspect_ratio,
                       const char* language_bcp, const char* language_iso, bool audio_description,
                       int audio_channels, bool hearing_impaired, int sid, bool has_pid, int pid,
                       bool has_component_tag, int component_tag);
        void setActive(bool active);
    };

    explicit VyrVideoBroadcastBackend(UVAClient* client);
    ~VyrVideoBroadcastBackend() override;

    UVA_STATUS setWindowId(unsigned id) override;
    UVA_STATUS initBackend(const char* name) override;
    UVA_STATUS setVideoWindowAndClip(const Rect& window, const Rect& clip) override;
    UVA_STATUS setFullScreen(bool fullscreen) override;
    UVA_STATUS setVisibility(bool visible) override;
    UVA_STATUS nextChannel() override;
    UVA_STATUS previousChannel() override;
    UVA_STATUS stop() override;
    UVA_STATUS suspend() override;
    UVA_STATUS selectComponent(AVComponent* component) override;
    UVA_STATUS unselectComponent(AVComponent* component) override;
    UVA_STATUS getPlayState(PlayState& state) override;
    UVA_STATUS getProgrammes(std::shared_ptr<UVAProgrammeCollection>& programmes) override;
    UVA_STATUS getCurrentChannel(UVAValueStatus* status, std::shared_ptr<UVAChannel>& channel) override;
    UVA_STATUS createChannelObject(int idType, const std::string& dsd, int sid, UVAValueStatus* status,
                                   std::shared_ptr<UVAChannel>& channel) override;
    UVA_STATUS createChannelObject(int idType, UVAValueStatus onidStatus, int onid, UVAValueStatus tsidStatus,
                                   int tsid, UVAValueStatus sidStatus, int sid, UVAValueStatus sourceIDStatus,
                                   int sourceID, UVAValueStatus ipBroadcastIDStatus,
                                   const std::string& ipBroadcastID, UVAValueStatus* status,
                                   std::shared_ptr<UVAChannel>& channel) override;
    UVA_STATUS setChannel(UVAValueStatus channelStatus, const std::shared_ptr<UVAChannel>& channel,
                          UVAValueStatus trickplayStatus, bool trickplay,
                          UVAValueStatus contentAccessDescriptorURLStatus,
                          const std::string& contentAccessDescriptorURL, UVAValueStatus offsetStatus,
                          int offset, UVAValueStatus quietStatus, int quiet) override;
    UVA_STATUS getChannelConfig(UVAValueStatus* status, std::shared_ptr<UVAChannelConfig>& config) override;
    UVA_STATUS bindToCurrentChannel(UVAValueStatus* status, std::shared_ptr<UVAChannel>& channel) override;
    UVA_STATUS getPlaybackOffset(double& offset) override;
    UVA_STATUS getMaxOffset(double& offset) override;
    UVA_STATUS getPlaybackSpeeds(double*& speeds, unsigned& count) override;
    // id: a copy of "TEST-IDENTIFIER" the caller frees with free().
    UVA_STATUS recordNow(double offset, char*& id) override;
    UVA_STATUS stopRecording() override;
    UVA_STATUS pause() override;
    UVA_STATUS resume() override;
    UVA_STATUS setPlaybackSpeed(double speed) override;
    UVA_STATUS setPosition(double offset, PositionReference reference) override;
    UVA_STATUS stopTimeShift() override;
    UVA_STATUS getRecordingState(RecordingState& state) override;
    UVA_STATUS getPosition(const std::string& id, double& position) override;
    UVA_STATUS getPlaybackSpeed(double& speed) override;
    UVA_STATUS setFrameListener(UVAFrameListener* listener) override;
    UVA_STATUS setVolume(int volume) override;

    void ProcessKadroMsg(CKadroMsg* msg) override;

private:
    void sendEvent(UVAEvent* event);
    std::shared_ptr<UVAChannel> activeChannel();
    void sendChannelError(ChannelError error);
    void rebuildComponents();
    UVA_STATUS stepChannel(bool next);

    UVAClient* mClient;
    std::shared_ptr<UVAChannel> mActiveChannel;
    std::shared_ptr<UVAParentalRatingCollection> mRatings;
    float mVolume = 1.0f;
    std::vector<UVABackend::AVComponent*> mComponents;
    bool mEventDispatcherQuit = false;
    // Guards mActiveChannel and mComponents, which the browser's thread and
    // the queue worker both use; never held across a call out.
    std::mutex mMutex;
};

void TVPlayerEventCallback(unsigned int type, void* data, unsigned int length, void* user);
void printfNowNextProgInfo(SNowNextProgInfo& info);

}  // namespace UVA
