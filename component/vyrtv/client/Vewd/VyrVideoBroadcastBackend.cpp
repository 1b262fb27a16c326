#include "VyrVideoBroadcastBackend.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <list>

#include "HbbtvSignalNo.h"
#include "SIConvert.h"
#include "StationTable.h"
#include "TVConfigClient.h"
#include "TVPlayer.h"
#include "VewdTrace.h"
#include "VyrChannel.h"
#include "VyrChannelConfig.h"
#include "linux_vyrtv_audio.h"
#include "linux_vyrtv_sourcemanager.h"
#include "linux_vyrtv_video.h"

#define LOGD(fmt, ...) VEWD_D("VyrVideoBroadcastBackend", fmt, ##__VA_ARGS__)
#define LOGI(fmt, ...) VEWD_I("VyrVideoBroadcastBackend", fmt, ##__VA_ARGS__)
#define LOGE(fmt, ...) VEWD_E("VyrVideoBroadcastBackend", fmt, ##__VA_ARGS__)

namespace UVA {

namespace {

VyrVideoBroadcastBackend* gVbbackend = nullptr;
// Guards gVbbackend and the player listener.
std::mutex gMtx;
const char* const VB_QUEUE_NAME = "/VIDEO_BACKEND_";
const unsigned int VB_QUEUE_SIZE = 10;
UVADebug gDebug("backend");

const int kSubtRecords = 3;
const int kNoTrack = 255;
const int kNormalSignal = 60;

const char* signalName(int id) {
    return GetSignalIdNamePtr(static_cast<SignalIds>(id));
}

// Copies the payload of an event when it is long enough; false otherwise.
template <typename T>
bool payload(void* data, unsigned int length, T* out) {
    if (data == nullptr || length < sizeof(T)) {
        LOGE("short payload: %u bytes, %zu wanted\n", length, sizeof(T));
        return false;
    }
    std::memcpy(out, data, sizeof(T));
    return true;
}

// The three-letter code of a language index, in buf; null when it has none.
const char* languageCode(int index, char* buf) {
    return SI_GetISO639LangCodeFromIndex(index, buf) != 0 ? buf : nullptr;
}

}  // namespace

VyrVideoBroadcastBackend::VyrAVComponent::VyrAVComponent(ComponentType type, const char* encoding,
                                                         bool encrypted, double aspect_ratio,
                                                         const char* language_bcp, const char* language_iso,
                                                         bool audio_description, int audio_channels,
                                                         bool hearing_impaired, int sid, bool has_pid,
                                                         int pid, bool has_component_tag, int component_tag)
    : AVComponent(type, NONE, encoding, encrypted, aspect_ratio, language_bcp, language_iso,
                  audio_description, audio_channels, hearing_impaired, nullptr, nullptr, 0, sid, has_pid, pid,
                  has_component_tag, component_tag) {}

void VyrVideoBroadcastBackend::VyrAVComponent::setActive(bool active) {
    AVComponent::setActive(active);
}

VyrVideoBroadcastBackend::VyrVideoBroadcastBackend(UVAClient* client) : mClient(client) {
    LOGD("--\n");
    std::lock_guard<std::mutex> lk(gMtx);
    auto channel = std::make_shared<VyrChannel>();
    {
        std::lock_guard<std::mutex> own(mMutex);
        mActiveChannel = channel;
    }
    int ret = Init(VB_QUEUE_NAME, VB_QUEUE_SIZE, 0, false);
    if (ret < 0) {
        LOGD("FAILED - %d - %s\n", ret, VB_QUEUE_NAME);
    } else {
        LOGD("Init() - %d - %s\n", ret, VB_QUEUE_NAME);
        // Init only makes the queue: without the worker no signal is handled.
        if (StartThread("VIDEO_BACKEND", 0, 0) != 0) {
            LOGE("queue worker did not start\n");
        }
    }
    if (CTVPlayer::GetMainPlayer()->SetListener(TVPlayerEventCallback) != 0) {
        LOGD("-- SetListener fail\n");
    }
    gVbbackend = this;
}

VyrVideoBroadcastBackend::~VyrVideoBroadcastBackend() {
    {
        std::lock_guard<std::mutex> lk(gMtx);
        gVbbackend = nullptr;
        CTVPlayer::GetMainPlayer()->RemoveListener();
        LOGD("--\n");
    }
    // The worker reads our members: it stops before they go.
    StopThreadAndWait();
}

void VyrVideoBroadcastBackend::sendEvent(UVAEvent* event) {
    if (mClient != nullptr) {
        mClient->sendEvent(event);
    } else {
        delete event;
    }
}

std::shared_ptr<UVAChannel> VyrVideoBroadcastBackend::activeChannel() {
    std::lock_guard<std::mutex> lk(mMutex);
    return mActiveChannel;
}

void VyrVideoBroadcastBackend::sendChannelError(ChannelError error) {
    sendEvent(new ChannelChangeErrorEvent(activeChannel(), error));
}

UVA_STATUS VyrVideoBroadcastBackend::setWindowId(unsigned id) {
    LOGD("-- %u\n", id);
    return UVA_OK;
}

UVA_STATUS VyrVideoBroadcastBackend::initBackend(const char* name) {
    std::printf("| virtual UVA_STATUS UVA::VyrVideoBroadcastBackend::initBackend(const char*) - name: %s\n",
                name != nullptr ? name : "");
    LOGD("-- %s\n", name != nullptr ? name : "");
    return UVA_OK;
}

UVA_STATUS VyrVideoBroadcastBackend::setVideoWindowAndClip(const Rect& window, const Rect& clip) {
    LOGD("-- wr(%d, %d, %d, %d), cr(%d, %d, %d,%d) \n", window.x, window.y, window.w, window.h, clip.x,
         clip.y, clip.w, clip.h);
    VyrRect rect = {static_cast<unsigned int>(window.x), static_cast<unsigned int>(window.y),
                    static_cast<unsigned int>(window.w), static_cast<unsigned int>(window.h)};
    return linux_tv_SourceManager_setWindowRect(rect, 0, 0) == 0 ? UVA_OK : UVA_ERROR;
}

UVA_STATUS VyrVideoBroadcastBackend::setFullScreen(bool fullscreen) {
    LOGD("--fullscreen %d\n", fullscreen);
    return UVA_OK;
}

UVA_STATUS VyrVideoBroadcastBackend::setVisibility(bool visible) {
    LOGD("-- visible %d\n", visible);
    const VYR_TV_COLOR_S black = {0, 0, 0};
    return linux_tv_Video_muteWindow(!visible, &black, false) == 0 ? UVA_OK : UVA_ERROR;
}

UVA_STATUS VyrVideoBroadcastBackend::stepChannel(bool next) {
    LOGD("--\n");
    unsigned char list = 0;
    ETvMode mode = TV_MODE;
    int progNo = 0;
    CTVConfigClient* config = CTVConfigClient::instance();
    if (config->GetTvFavouriteListIndex(&list) != 0 || config->GetLastProgram(&mode, &progNo) != 0) {
        LOGE("get last list or program fail \n");
        sendChannelError(ERROR_CHANNEL_NOT_FOUND);
        return UVA_ERROR;
    }
    unsigned short target = 0;
    CChannelManagement* management = CChannelManagement::instance();
    int rc = next ? management->GetNextPlayNo(list, static_cast<unsigned short>(progNo), &target, &mode)
                  : management->GetPrevPlayNo(list, static_cast<unsigned short>(progNo), &target, &mode);
    if (rc != 0) {
        if (next) {
            LOGE("get next Channel fail %d\n", rc);
        } else {
            LOGE("get previous Channel fail %d\n", rc);
        }
        sendChannelError(ERROR_CHANNEL_NOT_FOUND);
        return UVA_ERROR;
    }
    // The switch's outcome comes with the player's switch events.
    CTVPlayer::GetMainPlayer();
    return UVA_OK;
}

UVA_STATUS VyrVideoBroadcastBackend::nextChannel() {
    return stepChannel(true);
}

UVA_STATUS VyrVideoBroadcastBackend::previousChannel() {
    return stepChannel(false);
}

UVA_STATUS VyrVideoBroadcastBackend::stop() {
    LOGD("--\n");
    int rc = CTVPlayer::GetMainPlayer()->Stop();
    if (rc != 0) {
        LOGE("stop Channel fail %d\n", rc);
        return UVA_ERROR;
    }
    return UVA_OK;
}

UVA_STATUS VyrVideoBroadcastBackend::suspend() {
    LOGD("--\n");
    return UVA_OK;
}

UVA_STATUS VyrVideoBroadcastBackend::selectComponent(AVComponent* component) {
    if (component == nullptr) {
        return UVA_ERROR;
    }
    LOGD("--aspect_ratio %f, encoding %s, encrypted %d, type %d\n", component->aspect_ratio,
         component->encoding.c_str(), component->encrypted, component->type);
    CTVPlayer* player = CTVPlayer::GetMainPlayer();
    if (component->type == COMPONENT_TYPE_AUDIO) {
        std::list<SAudioLanguageInfo> tracks;
        player->GetAudioTrackList(tracks);
        int index = kNoTrack;
        for (const SAudioLanguageInfo& t : tracks) {
            if (t.pid == component->pid) {
                index = t.u8Index;
                break;
            }
        }
        if (index == kNoTrack) {
            LOGE("can not find audio track, VyrCom->pid %d\n", component->pid);
            return UVA_ERROR;
        }
        LOGD("select audio track %d\n", index);
        player->SetAudioTrack(index);
    } else if (component->type == COMPONENT_TYPE_SUBTITLE) {
        _SSubtInfo info = {};
        int lang = SI_GetISO639LangCode(component->language_iso.c_str());
        // Only DVB subtitles carry a pid; teletext ones have 0.
        if (component->pid != 0) {
            info.subtType = DTV_SUBT;
            info.subtLang = lang;
            info.subtPid = static_cast<U16>(component->pid);
        } else {
            info.subtType = component->hearing_impaired ? TTX_SUBT_HIP : TTX_SUBT;
            info.ttxSubtLang = lang;
        }
        player->ShowSubt(&info);
    }
    component->setActive(true);
    return UVA_OK;
}

UVA_STATUS VyrVideoBroadcastBackend::unselectComponent(AVComponent* component) {
    if (component == nullptr) {
        return UVA_ERROR;
    }
    LOGD("--aspect_ratio %f, encoding %s, encrypted %d, type %d\n", component->aspect_ratio,
         component->encoding.c_str(), component->encrypted, component->type);
    if (component->type == COMPONENT_TYPE_SUBTITLE) {
        CTVPlayer::GetMainPlayer()->HideSubt();
    } else {
        LOGD("unselect unexpect component type\n");
    }
    component->setActive(false);
    return UVA_OK;
}

UVA_STATUS VyrVideoBroadcastBackend::getPlayState(PlayState& state) {
    LOGD("--\n");
    state = PLAYSTATE_UNREALIZED;
    return UVA_OK;
}

UVA_STATUS VyrVideoBroadcastBackend::getProgrammes(std::shared_ptr<UVAProgrammeCollection>&) {
    LOGD("--\n");
    return UVA_NOT_SUPPORTED;
}

UVA_STATUS VyrVideoBroadcastBackend::getCurrentChannel(UVAValueStatus* status,
                                                       std::shared_ptr<UVAChannel>& channel) {
    LOGD("--\n");
    *status = UVA_VALUE;
    channel = activeChannel();
    return UVA_OK;
}

UVA_STATUS VyrVideoBroadcastBackend::createChannelObject(int idType, const std::string& dsd, int sid,
                                                         UVAValueStatus* status,
                                                         std::shared_ptr<UVAChannel>& channel) {
    LOGD("--\n");
    channel = std::make_shared<VyrChannel>(idType, dsd, sid);
    *status = UVA_VALUE;
    return UVA_OK;
}

UVA_STATUS VyrVideoBroadcastBackend::createChannelObject(
    int idType, UVAValueStatus onidStatus, int onid, UVAValueStatus tsidStatus, int tsid,
    UVAValueStatus sidStatus, int sid, UVAValueStatus sourceIDStatus, int sourceID,
    UVAValueStatus ipBroadcastIDStatus, const std::string& ipBroadcastID, UVAValueStatus* status,
    std::shared_ptr<UVAChannel>& channel) {
    LOGD("--\n");
    channel = std::make_shared<VyrChannel>(idType, onidStatus, onid, tsidStatus, tsid, sidStatus, sid,
                                           sourceIDStatus, sourceID, ipBroadcastIDStatus, ipBroadcastID);
    *status = UVA_VALUE;
    return UVA_OK;
}

UVA_STATUS VyrVideoBroadcastBackend::setChannel(UVAValueStatus channelStatus,
                                                const std::shared_ptr<UVAChannel>& channel, UVAValueStatus,
                                                bool, UVAValueStatus, const std::string&, UVAValueStatus, int,
                                                UVAValueStatus, int) {
    LOGD("--\n");
    if (channelStatus != UVA_VALUE || channel == nullptr) {
        return UVA_NOT_SUPPORTED;
    }
    {
        std::lock_guard<std::mutex> lk(mMutex);
        mActiveChannel = channel;
    }
    int tsid = 0, onid = 0, sid = 0, idType = 0;
    UVAValueStatus onidStatus = UVA_UNDEFINED_VALUE;
    channel->getTsid(&tsid);
    channel->getOnid(&onidStatus, &onid);
    channel->getSid(&sid);
    channel->getIdType(&idType);
    FeReceiveMode fe = ConvertToFeReceiveMode(static_cast<unsigned short>(idType));
    unsigned short progNo = 0;
    ETvMode mode = TV_MODE;
    if (CStationTable::Instance()->GetProgByReceiveTrips(
            &progNo, &mode, fe, static_cast<unsigned short>(tsid), static_cast<unsigned short>(onid),
            static_cast<unsigned short>(sid)) != 0) {
        LOGD("find channel fail femode=%d [%d, %d, %d]\n", fe, tsid, onid, sid);
        sendChannelError(ERROR_CHANNEL_NOT_FOUND);
        return UVA_ERROR;
    }
    // The switch's outcome comes with the player's switch events.
    CTVPlayer::GetMainPlayer();
    return UVA_OK;
}

UVA_STATUS VyrVideoBroadcastBackend::getChannelConfig(UVAValueStatus* status,
                                                      std::shared_ptr<UVAChannelConfig>& config) {
    LOGD("--\n");
    *status = UVA_VALUE;
    config = std::make_shared<VyrChannelConfig>();
    return UVA_OK;
}

UVA_STATUS VyrVideoBroadcastBackend::bindToCurrentChannel(UVAValueStatus* status,
                                                          std::shared_ptr<UVAChannel>& channel) {
    LOGD("--\n");
    auto current = std::make_shared<VyrChannel>();
    {
        std::lock_guard<std::mutex> lk(mMutex);
        mActiveChannel = current;
    }
    return getCurrentChannel(status, channel);
}

UVA_STATUS VyrVideoBroadcastBackend::getPlaybackOffset(double& offset) {
    offset = 0.0;
    return UVA_OK;
}

UVA_STATUS VyrVideoBroadcastBackend::getMaxOffset(double& offset) {
    offset = 0.0;
    return UVA_OK;
}

UVA_STATUS VyrVideoBroadcastBackend::getPlaybackSpeeds(double*& speeds, unsigned& count) {
    count = 1;
    speeds = new (std::nothrow) double[1];
    if (speeds == nullptr) {
        return UVA_ERROR;
    }
    speeds[0] = 1.0;
    return UVA_OK;
}

UVA_STATUS VyrVideoBroadcastBackend::recordNow(double offset, char*& id) {
    std::printf(
        "| virtual UVA_STATUS UVA::VyrVideoBroadcastBackend::recordNow(double, char*&) - offset: %f\n",
        offset);
    id = strdup("TEST-IDENTIFIER");
    return id != nullptr ? UVA_OK : UVA_ERROR;
}

UVA_STATUS VyrVideoBroadcastBackend::stopRecording() {
    LOGD("--\n");
    return UVA_OK;
}

UVA_STATUS VyrVideoBroadcastBackend::pause() {
    LOGD("--\n");
    return UVA_OK;
}

UVA_STATUS VyrVideoBroadcastBackend::resume() {
    LOGD("--\n");
    return UVA_OK;
}

UVA_STATUS VyrVideoBroadcastBackend::setPlaybackSpeed(double speed) {
    LOGD("--speed %f\n", speed);
    return UVA_OK;
}

UVA_STATUS VyrVideoBroadcastBackend::setPosition(double offset, PositionReference reference) {
    LOGD("--offset %f, reference %d\n", offset, reference);
    return UVA_OK;
}

UVA_STATUS VyrVideoBroadcastBackend::stopTimeShift() {
    LOGD("--\n");
    return UVA_OK;
}

UVA_STATUS VyrVideoBroadcastBackend::getRecordingState(RecordingState& state) {
    state = RECORDINGSTATE_COMPLETED;
    return UVA_OK;
}

UVA_STATUS VyrVideoBroadcastBackend::getPosition(const std::string&, double& position) {
    position = 0.0;
    return UVA_OK;
}

UVA_STATUS VyrVideoBroadcastBackend::getPlaybackSpeed(double& speed) {
    speed = 1.0;
    return UVA_OK;
}

UVA_STATUS VyrVideoBroadcastBackend::setFrameListener(UVAFrameListener* listener) {
    std::printf(
        "| virtual UVA_STATUS UVA::VyrVideoBroadcastBackend::setFrameListener(UVAFrameListener*) - %p\n",
        static_cast<void*>(listener));
    return UVA_OK;
}

UVA_STATUS VyrVideoBroadcastBackend::setVolume(int volume) {
    LOGD("call linux_tv_Audio_setVolume(%d)\n", volume);
    return linux_tv_Audio_setVolume(VYR_TV_AUDIO_CHANNEL_SPEAKER, volume) == 0 ? UVA_OK : UVA_ERROR;
}

void VyrVideoBroadcastBackend::ProcessKadroMsg(CKadroMsg* msg) {
    if (msg == nullptr) {
        return;
    }
    int id = msg->GetSignalName();
    LOGD("signalId[%s] \n", signalName(id));
    switch (id) {
        case SIG_ID_TVPLAYER_NOSINGAL:
            sendEvent(new BroadcastSignalQualityChangedEvent(0));
            sendEvent(new BroadcastSignalStrengthChangedEvent(NO_SIGNAL));
            break;
        case SIG_ID_TVPLAYER_SINGALSUPPORT: {
            SDvbSigPropertyInfo info = {};
            CTVPlayer::GetMainPlayer()->GetSignalPropertyInfo(&info);
            sendEvent(new BroadcastSignalStrengthChangedEvent(
                info.sigStrength < kNormalSignal ? LOW_SIGNAL : NORMAL_SIGNAL));
            sendEvent(new BroadcastSignalQualityChangedEvent(info.sigQuality));
            break;
        }
        case SIG_ID_TVPLAYER_SWITCH_PROG_FAILED:
            sendChannelError(ERROR_CANNOT_TUNE_TO_STREAM);
            break;
        case SIG_ID_TVPLAYER_SWITCH_PROG_IN_PROGRESS: {
            UVAValueStatus status = UVA_UNDEFINED_VALUE;
            std::shared_ptr<UVAChannel> channel;
            bindToCurrentChannel(&status, channel);
            int tsid = 0, onid = 0, sid = 0;
            channel->getTsid(&tsid);
            channel->getOnid(&status, &onid);
            channel->getSid(&sid);
            sendEvent(new ChannelChangeSucceededEvent(channel));
            sendEvent(new ChannelChangedEvent(static_cast<unsigned short>(onid),
                                              static_cast<unsigned short>(tsid),
                                              static_cast<unsigned short>(sid)));
            break;
        }
        case SIG_ID_TVPLAYER_PROGINFO_UPDATE:
            rebuildComponents();
            break;
        case SIG_ID_TVPLAYER_PROG_SCRAMBLED:
            sendChannelError(ERROR_ENCRYPTED_CHANNEL);
            break;
        case SIG_ID_TVPLAYER_PROG_RELEASE:
            sendEvent(new ChannelChangedEvent(0, 0, 0));
            break;
        default:
            LOGD("unknow  msg type %s\n", signalName(id));
            break;
    }
    msg->FreeSignal();
}

void VyrVideoBroadcastBackend::rebuildComponents() {
    std::vector<UVABackend::AVComponent*> old;
    {
        std::lock_guard<std::mutex> lk(mMutex);
        old.swap(mComponents);
    }
    if (!old.empty()) {
        sendEvent(new MultiComponentChangedEvent(old, {}));
        for (UVABackend::AVComponent* c : old) {
            c->markUnusedInBackend();
        }
    }
    CTVPlayer* player = CTVPlayer::GetMainPlayer();
    std::vector<UVABackend::AVComponent*> built;
    std::list<SAudioLanguageInfo> tracks;
    player->GetAudioTrackList(tracks);
    for (const SAudioLanguageInfo& t : tracks) {
        char lang[4] = {};
        const char* code = languageCode(t.eLang, lang);
        built.push_back(new VyrAVComponent(
            COMPONENT_TYPE_AUDIO, ConvertAudioFormatToMime(t.eFormat), false, 0.0, code, code, false, 0,
            t.eAudType > DVB_AUDIO_TYPE_CLEAN_EFFECTS, 0, true, t.pid, false, 0));
    }
    _SSubtDetailInfos records[kSubtRecords] = {};
    int count = kSubtRecords;
    player->GetSubtDetailInfos(records, &count);
    // The player's counts are bounded by what the buffer holds.
    count = std::max(0, std::min(count, kSubtRecords));
    for (int r = 0; r < count; ++r) {
        const _SSubtDetailInfos& rec = records[r];
        int n = std::max(0, std::min<int>(rec.subtNum, kMaxSubtEntries));
        for (int i = 0; i < n; ++i) {
            char lang[4] = {};
            int pid = 0;
            bool hearingImpaired = false;
            const char* code = nullptr;
            if (rec.subtType == DTV_SUBT) {
                code = languageCode(rec.dtv[i].subtLang, lang);
                pid = rec.dtv[i].subtPid;
                hearingImpaired = (rec.dtv[i].subtDefinition & 2) != 0;
            } else {
                code = languageCode(rec.ttx[i].ttxSubtLang, lang);
                hearingImpaired = rec.subtType == TTX_SUBT_HIP;
            }
            built.push_back(new VyrAVComponent(COMPONENT_TYPE_SUBTITLE, nullptr, false, 0.0, code, code,
                                               false, 0, hearingImpaired, 0, true, pid, false, 0));
        }
    }
    std::lock_guard<std::mutex> lk(mMutex);
    mComponents = std::move(built);
}

void printfNowNextProgInfo(SNowNextProgInfo& info) {
    LOGD("eventKind %d, progNo %d, mode %d, lang %.3s, freeCA %d\n", info.eventKind, info.progNo, info.mode,
         info.language, info.freeCAMode);
    LOGD("start %04u-%02u-%02u %02u:%02u:%02u, duration %u\n", info.year, info.month, info.day, info.hour,
         info.minute, info.second, info.duration);
    LOGD("title[%.*s]\n", static_cast<int>(sizeof info.title), info.title);
    LOGD("short[%.*s]\n", static_cast<int>(sizeof info.shortText), info.shortText);
    LOGD("long[%.*s]\n", static_cast<int>(sizeof info.longText), info.longText);
    int ratings = std::max(0, std::min(info.NoOfParentalRatings, kMaxParentalRatings));
    for (int i = 0; i < ratings; ++i) {
        LOGD("rating %d: country %.3s, rating %d\n", i, info.ratings[i].countryCode, info.ratings[i].rating);
    }
}

void TVPlayerEventCallback(unsigned int type, void* data, unsigned int length, void* /*user*/) {
    LOGD("type = 0x%x\n", type);
    std::lock_guard<std::mutex> lk(gMtx);
    VyrVideoBroadcastBackend* backend = gVbbackend;
    if (backend == nullptr) {
        LOGE("gVbbackend is null\n");
        return;
    }
    if (type < VYR_TV_PCMP_SWITCH_PROG_STATE || type >= VYR_TV_PCMP_MAX) {
        return;
    }
    auto post = [backend](int id) {
        CKadroMsg msg(id);
        backend->SendCmd(&msg);
    };
    switch (type) {
        case VYR_TV_PCMP_SWITCH_PROG_STATE: {
            int32_t result = 0;
            if (!payload(data, length, &result)) {
                break;
            }
            LOGD("switch prog result = %d\n", result);
            if (result == PLAYER_RET_SWITCH_PROG_IN_PROGRESS) {
                post(SIG_ID_TVPLAYER_SWITCH_PROG_IN_PROGRESS);
            } else if (result == PLAYER_RET_SWITCH_PROG_FAILED) {
                post(SIG_ID_TVPLAYER_SWITCH_PROG_FAILED);
            }
            break;
        }
        case VYR_TV_PCMP_NO_SIGNAL:
            LOGD("No signal\n");
            post(SIG_ID_TVPLAYER_NOSINGAL);
            break;
        case VYR_TV_PCMP_SIGNAL_SUPPORT:
            post(SIG_ID_TVPLAYER_SINGALSUPPORT);
            LOGD("Signal support\n");
            break;
        case VYR_TV_PCMP_PROGINFO_UPDATE: {
            STvProgDetailInfo info;
            if (!payload(data, length, &info)) {
                break;
            }
            LOGD("progNo %d, progName %.*s, ttxExist %d, subtExist %d, width %u, height %u\n", info.progNo,
                 static_cast<int>(sizeof info.progName), info.progName, info.ttxExist, info.subtExist,
                 info.pictureTiming.width, info.pictureTiming.height);
            post(SIG_ID_TVPLAYER_PROGINFO_UPDATE);
            break;
        }
        case VYR_TV_PCMP_PFINFO_UPDATE: {
            SNowNextProgInfo info;
            if (payload(data, length, &info)) {
                printfNowNextProgInfo(info);
            }
            break;
        }
        case VYR_TV_PCMP_PROG_SCRAMBLED:
            LOGD("Prog is scrambled\n");
            post(SIG_ID_TVPLAYER_PROG_SCRAMBLED);
            break;
        case VYR_TV_PCMP_PROG_RELEASE:
            LOGD("Prog has released\n");
            break;
        case VYR_TV_PCMP_PROG_EWS_START:
        case VYR_TV_PCMP_PROG_EWS_END:
        case VYR_TV_PCMP_SERVICE_INVALID:
        case VYR_TV_PCMP_SERVICE_UNSUPPORT:
        case VYR_TV_PCMP_PROG_LIST_UPDATE:
        case VYR_TV_PVR_FINISH_PARKPROG:
        case VYR_TV_PVR_PLAYBACK_FINISH:
            LOGD("event 0x%x\n", type);
            break;
        case VYR_TV_PCMP_PROG_TDT_UPDATE: {
            int32_t tdt = 0;
            if (payload(data, length, &tdt)) {
                LOGD("tdt(%ld)\n", static_cast<long>(tdt));
            }
            break;
        }
        case VYR_TV_PCMP_PROG_FORCE_SWITCH: {
            SProgramInfo info;
            if (payload(data, length, &info)) {
                LOGD("force switch name %.*s, mode %d, progNo %d\n", static_cast<int>(sizeof info.name),
                     info.name, info.mode, info.progNo);
            }
            break;
        }
        case VYR_TV_PCMP_PROG_AVFORMAT_UPDATE: {
            SAVFormatInfo info;
            if (payload(data, length, &info)) {
                LOGD("videoHdrType %d, formatHDMI %d, audioStreamType %d, audioEffectType %d\n",
                     info.videoHdrType, info.formatHDMI, info.audioStreamType, info.audioEffectType);
            }
            break;
        }
        case VYR_TV_PCMP_STATE_UPDATE: {
            int32_t state = 0;
            if (payload(data, length, &state)) {
                LOGD("playerState = %d\n", state);
            }
            break;
        }
        case VYR_TV_PCMP_DVBPROG_NOT_FOUND:
            LOGD("Dvb prog not found, please dvb search\n");
            break;
        case VYR_TV_PVR_START_PARKPROG: {
            int32_t progNo = 0;
            if (payload(data, length, &progNo)) {
                const char* name = static_cast<const char*>(data) + sizeof progNo;
                LOGD("park prog %d [%.*s]\n", progNo, static_cast<int>(strnlen(name, length - sizeof progNo)),
                     name);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace UVA
