#pragma once
// The speech recognizer of the voice service: picks the audio source (a USB
// microphone, or the voice remote's push stream), follows microphone
// hot-plug, runs one continuous-recognition session per voice request and
// reports its progress to the voice service.
#include <atomic>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "SpeechSdk.h"
#include "UsbMicMonitor.h"
#include "VoxListeners.h"

namespace quorin {
namespace service {

enum AudioDeviceType {
    NONE = 0,  // choose by what is plugged in
    USB_DONGLE = 1,
    BLUETOOTH = 2,
};

namespace speechsdk = Microsoft::CognitiveServices::Speech;

class SpeechRecognizer : public MicEventListener {
public:
    static SpeechRecognizer* Instance();
    // Stops and joins the worker and the warm-up.
    ~SpeechRecognizer();

    bool init(std::shared_ptr<RecognizerListener> listener);
    bool initSpeechConfig(AudioDeviceType type);
    bool deinitSpeechConfig(AudioDeviceType type);
    bool subscribeRecognizerEvents(AudioDeviceType type);
    bool startRecognize(long id);
    bool stopRecognize();
    bool isRecognizing();
    bool setLanguage(const std::string& lang);
    std::string getLangCode(const std::string& lang, const std::string& region);
    void onPlugEvent(PlugState state, MicDeviceInfo& info) override;

    AudioDeviceType deviceType() const { return deviceType_.load(); }

private:
    SpeechRecognizer();
    bool initConfigLocked(AudioDeviceType type);
    bool deinitConfigLocked(AudioDeviceType type);
    void recognizeThread();
    bool recognizeOnce(std::unique_lock<std::mutex>& lock);
    void recognizeSpeech(std::unique_lock<std::mutex>& lock);
    bool connectMicrosoftServer();
    void pushAudioWrite(char* data, int size);
    void notifyListener(RecognizeEvt evt, const std::string& text);
    void markRecognized();
    void fulfilSessionStopped();
    // A fixed wait of the warm-up, cut short when the recognizer goes.
    bool pause(uint32_t ms);
    void startWarmup();

    void onRecognizingText(const speechsdk::SpeechRecognitionEventArgs& e);
    void onRecognizedText(const speechsdk::SpeechRecognitionEventArgs& e);
    void onRecognitionCanceled(const speechsdk::SpeechRecognitionCanceledEventArgs& e);
    void onSessionStarted(const speechsdk::SessionEventArgs& e);
    void onSessionStopped(const speechsdk::SessionEventArgs& e);

    std::atomic<AudioDeviceType> deviceType_{NONE};
    std::shared_ptr<RecognizerListener> listener_;
    std::shared_ptr<speechsdk::SpeechConfig> speechConfig_;
    std::shared_ptr<speechsdk::Audio::AudioConfig> audioConfig_;
    std::shared_ptr<speechsdk::SpeechRecognizer> recognizer_;
    std::shared_ptr<speechsdk::Audio::PushAudioInputStream> pushStream_;
    std::unique_ptr<UsbMicMonitor> micMonitor_;
    std::thread workerThread_;
    std::mutex mutex_;
    std::condition_variable cond_;
    // Per USB session; fulfilled at most once, and only while a session waits.
    std::mutex promiseMutex_;
    std::promise<void> sessionStopped_;
    std::promise<void> recognized_;
    bool sessionLive_ = false;
    bool recognizedMarked_ = false;
    MicDeviceInfo currentMic_;
    std::atomic<bool> isRecognizing_{false};
    std::atomic<bool> exitRequested_{false};
    std::atomic<bool> isInited_{false};
    bool pending_ = false;  // a USB request waits for the worker (under mutex_)
    // A stop that came while the request still waited: the session is stopped
    // as soon as it has started (under mutex_).
    bool stopAfterStart_ = false;
    std::atomic<long> requestId_{0};
    std::string language_ = "en-US";
    std::atomic<bool> isConnected_{false};

    std::mutex streamMutex_;  // pushStream_ and recognizer_ as the audio thread reads them
    std::thread warmupThread_;
    std::atomic<bool> warmupRunning_{false};
    std::atomic<bool> stopping_{false};
};

// The push stream's PCM format, and the raw audio file name; exported, unused here.
int GetEmbeddedSpeechSamplesPerSecond();
int GetEmbeddedSpeechBitsPerSample();
int GetEmbeddedSpeechChannels();
std::string GetSpeechRawAudioFileName();

}  // namespace service
}  // namespace quorin
