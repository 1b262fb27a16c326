#include "SpeechRecognizer.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <list>
#include <map>
#include <vector>

#include "QuorinLogger.h"
#include "VoxLog.h"
#include "VoxService.h"
#include "bleAudioService.h"
#include "vyrhost/sleep_seam.h"

namespace quorin {
namespace service {

namespace lg = quorin::utils::logger;

namespace {
constexpr int kSampleRate = 16000;
constexpr int kWarmupSamples = 3200;  // 0.2 s of a 440 Hz tone
constexpr uint32_t kPauseSliceMs = 100;

const std::map<std::string, std::string> kLocales = {
    {"en", "en-US"}, {"en-IN", "en-IN"}, {"id", "id-ID"}, {"th", "th-TH"},    {"vi", "vi-VN"},
    {"ms", "ms-MY"}, {"ta", "ta-IN"},    {"fr", "fr-FR"}, {"zh-CN", "zh-CN"}, {"ru", "ru-RU"},
    {"fa", "fa-IR"}, {"ar", "ar-AE"},    {"he", "he-IL"}, {"mn", "mn-MN"},    {"my", "my-MM"},
    {"hi", "hi-IN"}, {"bn", "bn-IN"},    {"gu", "gu-IN"}, {"kn", "kn-IN"},    {"ml", "ml-IN"},
    {"mr", "mr-IN"}, {"ne", "ne-NP"},    {"pa", "pa-IN"}, {"te", "te-IN"},    {"ur", "ur-IN"},
    {"uz", "uz-UZ"}, {"as", "as-IN"},    {"am", "am-ET"}, {"es", "es-ES"},    {"pt", "pt-PT"},
    {"kk", "kk-KZ"}, {"uk", "uk-UA"},
};

void logInfo(const char* event, const std::string& key, const std::string& value) {
    lg::getConsoleLogger().log(lg::kLevelInfo, lg::LogEntry("SpeechRecognizer", event).d(key, value));
}
}  // namespace

int GetEmbeddedSpeechSamplesPerSecond() {
    return 16000;
}
int GetEmbeddedSpeechBitsPerSample() {
    return 16;
}
int GetEmbeddedSpeechChannels() {
    return 1;
}
std::string GetSpeechRawAudioFileName() {
    return "/data/output.wav";
}

SpeechRecognizer* SpeechRecognizer::Instance() {
    static SpeechRecognizer instance;
    return &instance;
}

// The singletons the recognizer calls are made first, so that they outlive it at exit.
SpeechRecognizer::SpeechRecognizer() {
    bleAudioService::Instance();
    VoxService::Instance();
}

SpeechRecognizer::~SpeechRecognizer() {
    // No plug events while the rest goes.
    micMonitor_.reset();
    stopping_ = true;
    {
        std::lock_guard<std::mutex> lk(mutex_);
        exitRequested_ = true;
        if (isRecognizing_ && recognizer_) {
            try {
                recognizer_->StopContinuousRecognitionAsync().get();
            } catch (const std::exception& e) {
                std::cerr << "## exit: stop failed: " << e.what() << std::endl;
            }
        }
    }
    fulfilSessionStopped();
    cond_.notify_all();
    if (workerThread_.joinable()) {
        workerThread_.join();
    }
    if (warmupThread_.joinable()) {
        warmupThread_.join();
    }
    bleAudioService::Instance().setPcmCallback(nullptr);
}

bool SpeechRecognizer::init(std::shared_ptr<RecognizerListener> listener) {
    listener_ = std::move(listener);
    std::string language = "en-US";
    auto device = VoxService::Instance()->getDeviceInfo();
    if (device) {
        language = getLangCode(device->languageCode, device->regionCode);
    }
    {
        std::lock_guard<std::mutex> lk(mutex_);
        language_ = language;
    }
    auto monitor = UsbMicMonitor::create();
    if (monitor) {
        monitor->addEventListener(this);
        micMonitor_ = std::move(monitor);
    }
    {
        std::lock_guard<std::mutex> lk(mutex_);
        initConfigLocked(deviceType_);
    }
    workerThread_ = std::thread(&SpeechRecognizer::recognizeThread, this);
    return true;
}

std::string SpeechRecognizer::getLangCode(const std::string& lang, const std::string& region) {
    auto it = kLocales.find(lang + "-" + region);
    if (it != kLocales.end()) {
        return it->second;
    }
    it = kLocales.find(lang);
    return it != kLocales.end() ? it->second : "en-US";
}

bool SpeechRecognizer::initSpeechConfig(AudioDeviceType type) {
    std::lock_guard<std::mutex> lk(mutex_);
    return initConfigLocked(type);
}

bool SpeechRecognizer::deinitSpeechConfig(AudioDeviceType type) {
    std::lock_guard<std::mutex> lk(mutex_);
    return deinitConfigLocked(type);
}

bool SpeechRecognizer::initConfigLocked(AudioDeviceType type) {
    if (isInited_) {
        return false;
    }
    std::list<MicDeviceInfo> mics;
    if (micMonitor_) {
        micMonitor_->getDeviceList(&mics);
    }
    AudioDeviceType source = type != NONE ? type : (mics.empty() ? BLUETOOTH : USB_DONGLE);
    deviceType_ = source;
    VOX_INFO("deviceType_ =[%s]\n\n", source == USB_DONGLE ? "USB dongle" : "Bluetooth");

    std::string deviceName;
    if (source == USB_DONGLE && !mics.empty()) {
        const MicDeviceInfo& mic = mics.front();
        deviceName = "hw:" + std::to_string(mic.card) + "," + std::to_string(mic.device);
        logInfo(__func__, "device id", deviceName);
    }
    std::string key, region;
    VoxService::Instance()->getSpeechApiKey(key, region);
    logInfo(__func__, "setLanguage", language_);
    logInfo(__func__, "speechRegion", region);

    auto makeConfig = [&] {
        auto config = speechsdk::SpeechConfig::FromSubscription(key, region);
        config->SetSpeechRecognitionLanguage(language_);
        config->SetProperty(speechsdk::PropertyId::Speech_SegmentationSilenceTimeoutMs, "3000");
        return config;
    };
    try {
        if (source == USB_DONGLE) {
            speechConfig_ = makeConfig();
            audioConfig_ = speechsdk::Audio::AudioConfig::FromMicrophoneInput(deviceName);
            auto recognizer = speechsdk::SpeechRecognizer::FromConfig(speechConfig_, audioConfig_);
            std::lock_guard<std::mutex> slk(streamMutex_);
            recognizer_ = recognizer;
            if (!mics.empty()) {
                currentMic_ = mics.front();
            }
        } else if (source == BLUETOOTH) {
            auto format = speechsdk::Audio::AudioStreamFormat::GetWaveFormatPCM(kSampleRate, 16, 1);
            auto stream = speechsdk::Audio::PushAudioInputStream::Create(format);
            speechConfig_ = makeConfig();
            audioConfig_ = speechsdk::Audio::AudioConfig::FromStreamInput(stream);
            auto recognizer = speechsdk::SpeechRecognizer::FromConfig(speechConfig_, audioConfig_);
            {
                std::lock_guard<std::mutex> slk(streamMutex_);
                pushStream_ = stream;
                recognizer_ = recognizer;
            }
            bleAudioService::Instance().setPcmCallback(
                [this](char* data, int size) { pushAudioWrite(data, size); });
        }
    } catch (const std::exception& e) {
        // Not configured: the next request tries again.
        std::cerr << "## initSpeechConfig exception: " << e.what() << std::endl;
        speechConfig_.reset();
        audioConfig_.reset();
        std::lock_guard<std::mutex> slk(streamMutex_);
        recognizer_.reset();
        return false;
    }
    subscribeRecognizerEvents(deviceType_);
    isInited_ = true;
    startWarmup();
    lg::getConsoleLogger().log(lg::kLevelInfo,
                               lg::LogEntry("SpeechRecognizer", "initSpeechConfig")
                                   .d("deviceType", source == USB_DONGLE ? "USB dongle" : "Bluetooth")
                                   .m("configured"));
    return true;
}

void SpeechRecognizer::startWarmup() {
    if (deviceType_ != BLUETOOTH || isConnected_ || warmupRunning_) {
        return;  // connectMicrosoftServer would answer false at once
    }
    if (warmupThread_.joinable()) {
        warmupThread_.join();
    }
    warmupRunning_ = true;
    warmupThread_ = std::thread([this] {
        connectMicrosoftServer();
        warmupRunning_ = false;
    });
}

bool SpeechRecognizer::subscribeRecognizerEvents(AudioDeviceType /*type*/) {
    if (!recognizer_) {
        return true;
    }
    recognizer_->Recognizing.Connect(
        [this](const speechsdk::SpeechRecognitionEventArgs& e) { onRecognizingText(e); });
    recognizer_->Recognized.Connect(
        [this](const speechsdk::SpeechRecognitionEventArgs& e) { onRecognizedText(e); });
    recognizer_->Canceled.Connect(
        [this](const speechsdk::SpeechRecognitionCanceledEventArgs& e) { onRecognitionCanceled(e); });
    recognizer_->SessionStarted.Connect(
        [this](const speechsdk::SessionEventArgs& e) { onSessionStarted(e); });
    recognizer_->SessionStopped.Connect(
        [this](const speechsdk::SessionEventArgs& e) { onSessionStopped(e); });
    return true;
}

void SpeechRecognizer::pushAudioWrite(char* data, int size) {
    std::shared_ptr<speechsdk::Audio::PushAudioInputStream> stream;
    {
        std::lock_guard<std::mutex> lk(streamMutex_);
        if (!pushStream_ || !recognizer_) {
            return;
        }
        stream = pushStream_;
    }
    try {
        stream->Write(reinterpret_cast<uint8_t*>(data), static_cast<uint32_t>(size));
    } catch (const std::exception& e) {
        // Kept from the remote's audio thread.
        lg::getConsoleLogger().log(lg::kLevelWarn,
                                   lg::LogEntry("SpeechRecognizer", __func__).d("error", e.what()));
    }
}

bool SpeechRecognizer::pause(uint32_t ms) {
    for (uint32_t done = 0; done < ms; done += kPauseSliceMs) {
        if (stopping_) {
            return false;
        }
        vyrhost::sleepMs(ms - done < kPauseSliceMs ? ms - done : kPauseSliceMs);
    }
    return !stopping_;
}

bool SpeechRecognizer::connectMicrosoftServer() {
    if (deviceType_ != BLUETOOTH || !isInited_ || isConnected_) {
        return false;
    }
    std::shared_ptr<speechsdk::SpeechRecognizer> recognizer;
    std::shared_ptr<speechsdk::Audio::PushAudioInputStream> stream;
    {
        std::lock_guard<std::mutex> lk(streamMutex_);
        recognizer = recognizer_;
        stream = pushStream_;
    }
    if (!recognizer || !stream) {
        return false;
    }
    for (;;) {
        auto net = VoxService::Instance()->getNetInfo();
        if (net && net->connected) {
            break;
        }
        if (!pause(1000)) {
            return false;
        }
    }
    if (!pause(1000)) {
        return false;
    }
    std::vector<int16_t> tone(kWarmupSamples);
    for (int i = 0; i < kWarmupSamples; ++i) {
        tone[i] = static_cast<int16_t>(32767.0 * std::sin(2.0 * M_PI * 440.0 * i / kSampleRate));
    }
    try {
        recognizer->StartContinuousRecognitionAsync().get();
        stream->Write(reinterpret_cast<uint8_t*>(tone.data()), static_cast<uint32_t>(tone.size() * 2));
        stream->Close();
        if (!pause(5000)) {
            recognizer->StopContinuousRecognitionAsync().get();
            return false;
        }
        recognizer->StopContinuousRecognitionAsync().get();
    } catch (const std::exception& e) {
        std::cerr << "## connectMicrosoftServer exception: " << e.what() << std::endl;
        return false;
    }
    isConnected_ = true;
    // The tone's stream is closed now: a fresh one for the remote's first request.
    {
        std::lock_guard<std::mutex> lk(mutex_);
        if (deviceType_ == BLUETOOTH && isInited_ && !isRecognizing_ && !stopping_) {
            deinitConfigLocked(BLUETOOTH);
            initConfigLocked(BLUETOOTH);
        }
    }
    lg::getConsoleLogger().log(lg::kLevelInfo, lg::LogEntry("SpeechRecognizer", __func__).m("connected"));
    return true;
}

void SpeechRecognizer::notifyListener(RecognizeEvt evt, const std::string& text) {
    if (listener_) {
        listener_->onRecognizeEvent(evt, requestId_, text);
    }
}

void SpeechRecognizer::markRecognized() {
    std::lock_guard<std::mutex> lk(promiseMutex_);
    if (sessionLive_ && !recognizedMarked_) {
        recognizedMarked_ = true;
        recognized_.set_value();
    }
}

void SpeechRecognizer::fulfilSessionStopped() {
    std::lock_guard<std::mutex> lk(promiseMutex_);
    if (sessionLive_) {
        sessionLive_ = false;
        sessionStopped_.set_value();
    }
}

void SpeechRecognizer::onRecognizingText(const speechsdk::SpeechRecognitionEventArgs& e) {
    if (e.Result && e.Result->Reason == speechsdk::ResultReason::RecognizingSpeech) {
        std::cout << "Recognizing:" << e.Result->Text << std::endl;
        notifyListener(RecognizeEvt::RECOGNIZING, e.Result->Text);
    }
}

void SpeechRecognizer::onRecognizedText(const speechsdk::SpeechRecognitionEventArgs& e) {
    if (!e.Result) {
        return;
    }
    switch (e.Result->Reason) {
        case speechsdk::ResultReason::RecognizedKeyword:
            std::cout << "KEYWORD: Text=" << e.Result->Text << std::endl;
            break;
        case speechsdk::ResultReason::RecognizedSpeech:
            std::cout << "RECOGNIZED: Text=" << e.Result->Text << std::endl;
            notifyListener(RecognizeEvt::RECOGNIZED, e.Result->Text);
            if (deviceType_ == USB_DONGLE) {
                markRecognized();
            }
            break;
        case speechsdk::ResultReason::NoMatch: {
            notifyListener(RecognizeEvt::NO_MATCH, "");
            auto details = speechsdk::NoMatchDetails::FromResult(e.Result);
            std::cout << "NO MATCH: Reason=";
            if (details->Reason == speechsdk::NoMatchReason::NotRecognized) {
                std::cout << " NotRecognized";
            } else if (details->Reason == speechsdk::NoMatchReason::InitialSilenceTimeout) {
                std::cout << " InitialSilenceTimeout";
            } else {
                std::cout << static_cast<int>(details->Reason);
            }
            std::cout << std::endl;
            break;
        }
        default:
            break;
    }
}

void SpeechRecognizer::onRecognitionCanceled(const speechsdk::SpeechRecognitionCanceledEventArgs& e) {
    notifyListener(RecognizeEvt::CANCELED, "");
    if (e.Reason == speechsdk::CancellationReason::Error) {
        std::cerr << "CANCELED: ErrorCode=" << static_cast<int>(e.ErrorCode) << std::endl;
        std::cerr << "CANCELED: ErrorDetails=\"" << e.ErrorDetails << "\"" << std::endl;
    } else if (e.Reason == speechsdk::CancellationReason::EndOfStream) {
        std::cout << "CANCELED: EndOfStream" << std::endl;
    } else {
        std::cout << "CANCELED: Reason=" << static_cast<int>(e.Reason) << std::endl;
    }
    if (deviceType_ == USB_DONGLE) {
        markRecognized();
    }
}

void SpeechRecognizer::onSessionStarted(const speechsdk::SessionEventArgs&) {
    std::cout << "## SessionStarted" << std::endl;
    notifyListener(RecognizeEvt::SESSION_STARTED, "");
}

void SpeechRecognizer::onSessionStopped(const speechsdk::SessionEventArgs&) {
    std::cout << "## SessionStopped" << std::endl;
    if (deviceType_ == USB_DONGLE) {
        bool marked = false;
        {
            std::lock_guard<std::mutex> lk(promiseMutex_);
            marked = recognizedMarked_;
        }
        if (!marked) {
            lg::getConsoleLogger().log(
                lg::kLevelInfo, lg::LogEntry("SpeechRecognizer", __func__).m("not recognized, Canceled"));
            notifyListener(RecognizeEvt::CANCELED, "");
        }
        fulfilSessionStopped();
    }
    notifyListener(RecognizeEvt::SESSION_STOPPED, "");
}

bool SpeechRecognizer::startRecognize(long id) {
    std::lock_guard<std::mutex> lk(mutex_);
    // A request still waiting for the worker is a recognition in progress too.
    if (isRecognizing_ || pending_) {
        return false;
    }
    requestId_ = id;
    try {
        switch (deviceType_.load()) {
            case USB_DONGLE:
                pending_ = true;
                stopAfterStart_ = false;
                cond_.notify_one();
                return true;
            case BLUETOOTH:
                if (!isConnected_) {
                    return false;
                }
                if (!isInited_ && !initConfigLocked(BLUETOOTH)) {
                    return false;
                }
                isRecognizing_ = true;
                recognizer_->StartContinuousRecognitionAsync().get();
                return true;
            case NONE:
            default:
                return true;
        }
    } catch (const std::exception& e) {
        std::cerr << "## startRecognize exception: " << e.what() << std::endl;
        deinitConfigLocked(BLUETOOTH);
        isRecognizing_ = false;
        notifyListener(RecognizeEvt::ERROR, "");
        return false;
    }
}

void SpeechRecognizer::recognizeThread() {
    for (;;) {
        {
            std::unique_lock<std::mutex> lk(mutex_);
            // A wake-up counts only with a request behind it.
            cond_.wait(lk, [this] { return pending_ || exitRequested_; });
            if (exitRequested_) {
                break;
            }
            pending_ = false;
            isRecognizing_ = true;
            // The lock is kept until the session has started, so a stop finds
            // either the waiting request or a started session.
            recognizeOnce(lk);
        }
        isRecognizing_ = false;
        lg::getConsoleLogger().log(lg::kLevelInfo,
                                   lg::LogEntry("SpeechRecognizer", __func__).m("session ended"));
    }
}

bool SpeechRecognizer::recognizeOnce(std::unique_lock<std::mutex>& lk) {
    try {
        if (!isInited_ && !initConfigLocked(deviceType_)) {
            return false;
        }
        if (!recognizer_) {
            return false;
        }
        recognizeSpeech(lk);
    } catch (const std::exception& e) {
        std::cerr << "## recognizeOnce exception: " << e.what() << std::endl;
        {
            std::lock_guard<std::mutex> plk(promiseMutex_);
            sessionLive_ = false;
        }
        deinitConfigLocked(deviceType_);
        notifyListener(RecognizeEvt::ERROR, "");
    }
    return true;
}

void SpeechRecognizer::recognizeSpeech(std::unique_lock<std::mutex>& lock) {
    std::future<void> stopped;
    {
        std::lock_guard<std::mutex> plk(promiseMutex_);
        sessionStopped_ = std::promise<void>();
        recognized_ = std::promise<void>();
        recognizedMarked_ = false;
        sessionLive_ = true;
        stopped = sessionStopped_.get_future();
    }
    recognizer_->StartContinuousRecognitionAsync().get();
    if (stopAfterStart_) {
        stopAfterStart_ = false;
        recognizer_->StopContinuousRecognitionAsync().get();
    }
    lock.unlock();
    stopped.wait();
    lock.lock();
    std::lock_guard<std::mutex> plk(promiseMutex_);
    sessionLive_ = false;
    sessionStopped_ = std::promise<void>();
    recognized_ = std::promise<void>();
}

bool SpeechRecognizer::stopRecognize() {
    std::lock_guard<std::mutex> lk(mutex_);
    if (pending_) {
        stopAfterStart_ = true;
        return true;
    }
    if (!isRecognizing_ || !recognizer_) {
        return false;
    }
    try {
        recognizer_->StopContinuousRecognitionAsync().get();
        if (deviceType_ == BLUETOOTH) {
            isRecognizing_ = false;
        }
        return true;
    } catch (const std::exception& e) {
        std::cerr << "## stopRecognize exception: " << e.what() << std::endl;
        return false;
    }
}

bool SpeechRecognizer::isRecognizing() {
    std::lock_guard<std::mutex> lk(mutex_);
    // A request still waiting for the worker counts: a stop must reach it.
    return isRecognizing_ || pending_;
}

bool SpeechRecognizer::deinitConfigLocked(AudioDeviceType type) {
    if (!isInited_ || type == NONE) {
        return true;
    }
    if (isRecognizing_ && recognizer_) {
        try {
            recognizer_->StopContinuousRecognitionAsync().get();
        } catch (const std::exception& e) {
            std::cerr << "## deinitSpeechConfig exception: " << e.what() << std::endl;
        }
    }
    if (type == BLUETOOTH) {
        bleAudioService::Instance().setPcmCallback(nullptr);
        if (pushStream_) {
            pushStream_->Close();
        }
        isRecognizing_ = false;
        vyrhost::sleepMs(1000);
    }
    for (int i = 0; i < 10 && isRecognizing_; ++i) {
        vyrhost::sleepMs(500);
    }
    isInited_ = false;
    speechConfig_.reset();
    audioConfig_.reset();
    std::shared_ptr<speechsdk::SpeechRecognizer> old;
    {
        std::lock_guard<std::mutex> slk(streamMutex_);
        old.swap(recognizer_);
    }
    return true;
}

bool SpeechRecognizer::setLanguage(const std::string& lang) {
    std::lock_guard<std::mutex> lk(mutex_);
    auto device = VoxService::Instance()->getDeviceInfo();
    std::string code = getLangCode(lang, device ? device->regionCode : std::string());
    logInfo(__func__, "lang", code);
    if (code != language_) {
        language_ = code;
        deinitConfigLocked(deviceType_);
        initConfigLocked(deviceType_);
    }
    return true;
}

void SpeechRecognizer::onPlugEvent(PlugState state, MicDeviceInfo& info) {
    lg::getConsoleLogger().log(lg::kLevelInfo, plugEventEntry("SpeechRecognizer", __func__, state, info));
    std::lock_guard<std::mutex> lk(mutex_);
    if (state == PLUG_STATE_REMOVED) {
        deinitConfigLocked(deviceType_);
        initConfigLocked(bleAudioService::Instance().remoteConnected ? BLUETOOTH : NONE);
    } else {
        deinitConfigLocked(deviceType_);
        initConfigLocked(USB_DONGLE);
    }
}

}  // namespace service
}  // namespace quorin
