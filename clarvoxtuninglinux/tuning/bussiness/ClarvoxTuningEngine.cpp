#include "ClarvoxTuningEngine.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "ChannelManager.h"
#include "ClarvoxTuingIntf.h"
#include "QuorinClient.h"
#include "QvConfigStore.h"
#include "qv_platform.h"
#include "vyrhost/sleep_seam.h"

namespace ferrant {
namespace service {

namespace {

using pemora::ipc::QuorinClient;

constexpr int kEventPower = 0;
constexpr int kEventMicVolume = 1;
constexpr int kEventEffect = 2;
constexpr int kEventDongle = 3;
constexpr int kEventUsbDisk = 4;
constexpr int kEventMute = 6;
constexpr int kEventVolume = 7;
constexpr int kEventSoundOutput = 8;
constexpr auto kIdleWait = std::chrono::milliseconds(200);
const pthread_t kNoThread = static_cast<pthread_t>(-1);

const char kMicVolumeKey[] = "micVolume";
const char kEffectTypeKey[] = "effectType";

void listInit(TuningListHead* head) {
    head->next = head;
    head->prev = head;
}

void listAddTail(TuningListHead* entry, TuningListHead* head) {
    entry->prev = head->prev;
    entry->next = head;
    head->prev->next = entry;
    head->prev = entry;
}

void listDel(TuningListHead* entry) {
    entry->prev->next = entry->next;
    entry->next->prev = entry->prev;
    entry->next = entry;
    entry->prev = entry;
}

bool listEmpty(const TuningListHead* head) {
    return head->next == head;
}

TuningEventTag* eventOf(TuningListHead* link) {
    return reinterpret_cast<TuningEventTag*>(reinterpret_cast<char*>(link) - offsetof(TuningEventTag, list));
}

TuningEventTag* newEvent(int type, int value) {
    auto* event = static_cast<TuningEventTag*>(malloc(sizeof(TuningEventTag)));
    if (event != nullptr) {
        memset(event, 0, sizeof *event);
        listInit(&event->list);
        event->type = type;
        event->param.intValue = value;
    }
    return event;
}

// A notification of the engine's own threads; `format` is the trampoline's log line.
void queueNotification(const char* func, const char* format, int type, int value) {
    qv_vyr_platform_log(QvLogLevel_DEBUG, format, QV_TAG, func, value);
    TuningEventTag* event = newEvent(type, value);
    if (event == nullptr) {
        qv_vyr_platform_log(QvLogLevel_ERROR, "[%s]%s: not enough memory\n", QV_TAG, func);
        return;
    }
    ClarvoxTuningEngine::getInstance().addAsyncEvent(event);
}

void queuePlatformEvent(const char* func, int type) {
    TuningEventTag* event = newEvent(type, 0);
    if (event == nullptr) {
        qv_vyr_platform_log(QvLogLevel_ERROR, "[%s]%s, failed to malloc event\n", QV_TAG, func);
        return;
    }
    ClarvoxTuningEngine::getInstance().addAsyncEvent(event);
}

std::string stringMember(const Json::Value& data, const char* key) {
    if (data.isObject() && data.isMember(key) && data[key].isString()) {
        return data[key].asString();
    }
    return "";
}

void onUsbDiskEvent(int event, Json::Value& data) {
    const std::string path = stringMember(data, "pPath");
    const std::string name = stringMember(data, "deviceName");
    if (event == pemora::ipc::PLUG_IN) {
        QVLOGD("[%s]%s, udisk %s plugin, path %s\n", name.c_str(), path.c_str());
        queuePlatformEvent(__func__, kEventUsbDisk);
    } else if (event == pemora::ipc::PLUG_OUT) {
        QVLOGD("[%s]%s, udisk %s plugout, path %s\n", name.c_str(), path.c_str());
    } else {
        QVLOGE("[%s]%s, unsupported udisk event %d\n", event);
    }
}

void onSystemVolumeEvent(int event, Json::Value& data) {
    (void)data;
    const bool muteChange = event == pemora::ipc::MUTE || event == pemora::ipc::UNMUTE;
    queuePlatformEvent(__func__, muteChange ? kEventMute : kEventVolume);
}

void onSoundOutputEvent(int device, Json::Value& data) {
    (void)data;
    QVLOGD("[%s]%s: device %d\n", device);
    // Speaker, HDMI ARC and S/PDIF; negative values are no device.
    if (static_cast<unsigned>(device) <= 2u) {
        queuePlatformEvent(__func__, kEventSoundOutput);
    }
}

TuningEventsListeners gEngineListeners = {1, onDongleConnectionChangedCallback,
                                          onKaraokeEffectChangedCallback, onMicPowerChangedCallback,
                                          onMicVolumeChangedCallback};
TuningEventsListeners gNoListeners = {0, nullptr, nullptr, nullptr, nullptr};

void storeNumber(const char* key, int value) {
    QvConfigStore* store = QvConfigStore::getInstance();
    store->putKeyValueNumber(key, value);
    // A failed write keeps the value cached for the next successful one.
    store->updateCachedConfig();
}

}  // namespace

void onMicPowerChangedCallback(int power) {
    queueNotification(__func__, "[%s]%s: changed to %d\n", kEventPower, power);
}

void onMicVolumeChangedCallback(int volume) {
    queueNotification(__func__, "[%s]%s: changed to %d\n", kEventMicVolume, volume);
}

void onKaraokeEffectChangedCallback(int effect) {
    queueNotification(__func__, "[%s]%s: changed to %d\n", kEventEffect, effect);
}

void onDongleConnectionChangedCallback(int state) {
    queueNotification(__func__, "[%s]%s: changed to %d \n", kEventDongle, state);
}

ClarvoxTuningEngine& ClarvoxTuningEngine::getInstance() {
    // Never destroyed: platform threads may still queue events at exit.
    static ClarvoxTuningEngine* instance = new ClarvoxTuningEngine();
    return *instance;
}

ClarvoxTuningEngine::ClarvoxTuningEngine()
    : mMicPowerChangedCb(nullptr),
      mMicVolumeChangedCb(nullptr),
      mEffectChangedCb(nullptr),
      mDongleConnectionCb(nullptr),
      mThreadkeepRunning(0),
      mThreadId(kNoThread) {
    QuorinClient::getInstance();
    QvConfigStore::getInstance();
    listInit(&mEventsQueue);
}

int ClarvoxTuningEngine::initialize() {
    QVLOGD("[%s]%s: \n");
    QvConfigStore* store = QvConfigStore::getInstance();
    store->loadCachedConfig();
    const int micVolume = static_cast<int>(store->getKeyValueNumber(kMicVolumeKey, 100));
    const int effectType = static_cast<int>(store->getKeyValueNumber(kEffectTypeKey, 1));
    // A dongle already plugged in is connected while the tuning service
    // starts, and its connection and first key states are reported then:
    // listen before, or they are lost. The events wait in the queue for the
    // event thread. A start refused because the engine runs touches nothing.
    const bool running = getChannelManagerInstance()->getCurrentChannel() != nullptr;
    if (!running) {
        setupTuningEventsListeners(nullptr, &gEngineListeners);
    }
    int ret = initializeTuningService("quorin", micVolume, effectType, 1);
    if (ret != 0) {
        QVLOGI("[%s]%s: initializeTuningService ret %d\n", ret);
        if (!running) {
            setupTuningEventsListeners(nullptr, &gNoListeners);
            cleanEventEngine();
        }
        return ret;
    }
    QuorinClient& client = QuorinClient::getInstance();
    client.addEventListener(pemora::ipc::CB_EVT_TYPE_USB, onUsbDiskEvent);
    client.addEventListener(pemora::ipc::CB_EVT_TYPE_VOLUME, onSystemVolumeEvent);
    client.addEventListener(pemora::ipc::CB_EVT_TYPE_SND_OUTPUT, onSoundOutputEvent);
    setSystemVolumeInfo(0, 100, client.getVolume());
    startEventEngine();
    setupEventListeners();
    return 0;
}

int ClarvoxTuningEngine::deinitialize() {
    QVLOGD("[%s]%s: \n");
    vyrhost::sleepMs(1000);
    QuorinClient& client = QuorinClient::getInstance();
    client.removeEventListener(pemora::ipc::CB_EVT_TYPE_USB);
    client.removeEventListener(pemora::ipc::CB_EVT_TYPE_VOLUME);
    client.removeEventListener(pemora::ipc::CB_EVT_TYPE_SND_OUTPUT);
    cancelEventListeners();
    stopEventEngine();
    deinitializeTuningService();
    QvConfigStore::getInstance()->freeCachedConfig();
    cleanEventEngine();
    return 0;
}

int ClarvoxTuningEngine::setEventCallback(int type, void* cb) {
    auto fn = reinterpret_cast<void (*)(int)>(cb);
    switch (type) {
        case kEventPower:
            mMicPowerChangedCb.store(fn);
            break;
        case kEventMicVolume:
            mMicVolumeChangedCb.store(fn);
            break;
        case kEventEffect:
            mEffectChangedCb.store(fn);
            break;
        case kEventDongle:
            mDongleConnectionCb.store(fn);
            break;
        default:
            break;
    }
    QVLOGD("[%s]%s: update event callback %d to %p\n", type, cb);
    return 0;
}

std::string ClarvoxTuningEngine::getVersionInfo(std::string type, std::string which) {
    char out[128];
    memset(out, 0, sizeof out);
    int ret = getDeviceVersionInfo(type.c_str(), which.c_str(), out);
    if (ret != 0) {
        QVLOGE("[%s]%s: get version failed %d\n", ret);
        return "";
    }
    return std::string(out, strnlen(out, sizeof out - 1));
}

int ClarvoxTuningEngine::selectKaraokeSoundEffect(int index) {
    return setKaraokeSoundEffect(index);
}

int ClarvoxTuningEngine::queryKaraokeSoundEffect() {
    return getKaraokeSoundEffect();
}

int ClarvoxTuningEngine::setReverbIntensity(int intensity) {
    return setRvbEchoIntensity(intensity);
}

int ClarvoxTuningEngine::getReverbIntensity() {
    return getRvbEchoIntensity();
}

int ClarvoxTuningEngine::enableMicphone(bool enable) {
    return enableKaraokeMic(enable ? 1 : 0);
}

int ClarvoxTuningEngine::setSystemVolumeInfo(int min, int max, int current) {
    if (min < 0 || min >= max || current < min || current > max) {
        QVLOGE("[%s]%s: invalid sys volume %d:%d:%d\n", min, max, current);
        return -1;
    }
    return updateSystemVolumeInfo(current, min, max);
}

int ClarvoxTuningEngine::setMicVolumePercentage(int percent) {
    if (percent < 0 || percent > 100) {
        QVLOGE("[%s]%s: invalid mic volume %d\n", percent);
        return -1;
    }
    return setMicPercentageVolume(percent);
}

int ClarvoxTuningEngine::getMicVolumePercentage() {
    int volume = getMicPercentageVolume();
    return volume < 0 ? 0 : volume;
}

int ClarvoxTuningEngine::getNumberofConnectedFerrantMics() {
    return getConnectedFerrantMicNumbers();
}

int ClarvoxTuningEngine::getMicPower() {
    // -1 means no profile, not power on.
    return getMicphonePowerState() > 0 ? 1 : 0;
}

int ClarvoxTuningEngine::enterStr() {
    deinitializedOnStrEntered();
    return 0;
}

int ClarvoxTuningEngine::exitStr() {
    initializedOnStrExited();
    return 0;
}

int ClarvoxTuningEngine::addAsyncEvent(TuningEventTag* event) {
    if (event == nullptr) {
        QVLOGE("[%s]%s, adding invalid event\n");
        return -1;
    }
    {
        std::lock_guard<std::mutex> lock(mMutex);
        listAddTail(&event->list, &mEventsQueue);
    }
    mEventsCond.notify_one();
    return 0;
}

TuningEventTag* ClarvoxTuningEngine::getAsyncEvent() {
    std::lock_guard<std::mutex> lock(mMutex);
    if (listEmpty(&mEventsQueue)) {
        return nullptr;
    }
    TuningListHead* first = mEventsQueue.next;
    listDel(first);
    return eventOf(first);
}

TuningEventTag* ClarvoxTuningEngine::waitAsyncEvent() {
    {
        std::unique_lock<std::mutex> lock(mMutex);
        // Woken by a new event or by the stop; otherwise the run flag is read again after the wait.
        mEventsCond.wait_for(lock, kIdleWait,
                             [this] { return !listEmpty(&mEventsQueue) || !mThreadkeepRunning.load(); });
    }
    return getAsyncEvent();
}

int ClarvoxTuningEngine::isEngineKeepRuning() {
    return mThreadkeepRunning.load();
}

int ClarvoxTuningEngine::setupEventListeners() {
    return setClarvoxeTuningEventsListeners(&gEngineListeners);
}

int ClarvoxTuningEngine::cancelEventListeners() {
    return setClarvoxeTuningEventsListeners(&gNoListeners);
}

int ClarvoxTuningEngine::startEventEngine() {
    mThreadkeepRunning.store(1);
    QVLOGD("[%s]%s: starting async Event Notifier engine!\n");
    if (pthread_create(&mThreadId, nullptr, eventThread, this) != 0) {
        mThreadId = kNoThread;
        QVLOGE("[%s]%s: failed to start sync Event Notifier!\n");
        return -1;
    }
    return 0;
}

int ClarvoxTuningEngine::stopEventEngine() {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mThreadkeepRunning.store(0);
    }
    mEventsCond.notify_all();
    if (mThreadId != kNoThread) {
        pthread_join(mThreadId, nullptr);
        mThreadId = kNoThread;
    }
    return 0;
}

int ClarvoxTuningEngine::cleanEventEngine() {
    while (TuningEventTag* event = getAsyncEvent()) {
        free(event);
    }
    return 0;
}

void* ClarvoxTuningEngine::eventThread(void* self) {
    auto* engine = static_cast<ClarvoxTuningEngine*>(self);
    QVLOGD("[%s]%s: enter\n");
    while (engine->isEngineKeepRuning()) {
        TuningEventTag* event = engine->waitAsyncEvent();
        if (event == nullptr) {
            continue;
        }
        QVLOGI("[%s]%s: event type %d\n", event->type);
        engine->handleEvent(event);
        free(event);
    }
    QVLOGD("[%s]%s: exit\n");
    return nullptr;
}

void ClarvoxTuningEngine::handleEvent(TuningEventTag* event) {
    const int value = event->param.intValue;
    switch (event->type) {
        case kEventPower:
            if (MicPowerChangedCallback cb = mMicPowerChangedCb.load()) {
                cb(value);
            }
            break;
        case kEventMicVolume:
            if (MicVolumeChangedCallback cb = mMicVolumeChangedCb.load()) {
                cb(value);
            }
            storeNumber(kMicVolumeKey, value);
            break;
        case kEventEffect:
            if (KaraokeEffectChangedCallback cb = mEffectChangedCb.load()) {
                cb(value);
            }
            storeNumber(kEffectTypeKey, value);
            break;
        case kEventDongle:
            if (DongleConnectionEventCallback cb = mDongleConnectionCb.load()) {
                cb(value);
            }
            break;
        case kEventUsbDisk: {
            std::string path;
            if (QuorinClient::getInstance().getUsbDiskPath(path)) {
                loadConfigOnNewUsbDiskMounted(path.c_str());
            }
            break;
        }
        case kEventMute:
        case kEventVolume: {
            QuorinClient& client = QuorinClient::getInstance();
            const int volume = client.getMuteState() ? 0 : client.getVolume();
            setSystemVolumeInfo(0, 100, volume);
            break;
        }
        case kEventSoundOutput:
            loadConfigOnOutpuDeviceChanged();
            break;
        default:
            QVLOGE("[%s]%s: unknown event type %d\n", event->type);
            break;
    }
}

}  // namespace service
}  // namespace ferrant
