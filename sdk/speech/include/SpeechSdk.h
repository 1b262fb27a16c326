#pragma once
// The cloud speech SDK surface the voice service calls: a configuration from
// a subscription key and region with its properties, audio from a microphone
// device or a push stream, the continuous recognizer with its five events,
// and the synthesizer with its results and audio streams. Every call reports
// failure by throwing a std::exception-derived SpeechException.
//
// Backend (setting VYR_SPEECH_BACKEND): "local" (default) recognizes and
// speaks offline; "scripted" plays scripts (SpeechScript.h).
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace Microsoft {
namespace CognitiveServices {
namespace Speech {

class SpeechException : public std::runtime_error {
public:
    explicit SpeechException(const std::string& what) : std::runtime_error(what) {}
};

enum class PropertyId : int {
    SpeechServiceConnection_RecoLanguage = 3001,
    SpeechServiceConnection_SynthVoice = 3101,
    Speech_SegmentationSilenceTimeoutMs = 9002,
};

// Of the formats the service offers, the one the voice service asks for.
enum class SpeechSynthesisOutputFormat : int {
    Audio16Khz32KBitRateMonoMp3 = 4,
};

class SpeechConfig {
public:
    static std::shared_ptr<SpeechConfig> FromSubscription(const std::string& subscriptionKey,
                                                          const std::string& region);
    void SetProperty(PropertyId id, const std::string& value);
    std::string GetProperty(PropertyId id) const;
    void SetSpeechRecognitionLanguage(const std::string& language) {
        SetProperty(PropertyId::SpeechServiceConnection_RecoLanguage, language);
    }
    std::string GetSpeechRecognitionLanguage() const {
        return GetProperty(PropertyId::SpeechServiceConnection_RecoLanguage);
    }
    void SetSpeechSynthesisOutputFormat(SpeechSynthesisOutputFormat format);
    // 0 until a format is set.
    int GetSpeechSynthesisOutputFormat() const;
    const std::string& GetSubscriptionKey() const { return m_key; }
    const std::string& GetRegion() const { return m_region; }

private:
    SpeechConfig(std::string key, std::string region) : m_key(std::move(key)), m_region(std::move(region)) {}
    mutable std::mutex m_lock;
    std::string m_key;
    std::string m_region;
    std::map<int, std::string> m_properties;
    int m_outputFormat = 0;
};

namespace Audio {

class AudioStreamFormat {
public:
    static std::shared_ptr<AudioStreamFormat> GetWaveFormatPCM(uint32_t samplesPerSecond,
                                                               uint8_t bitsPerSample = 16,
                                                               uint8_t channels = 1);
    uint32_t samplesPerSecond = 16000;
    uint8_t bitsPerSample = 16;
    uint8_t channels = 1;
};

struct PushStreamState;

// Audio the caller writes; the recognizer reading it sees end of stream once it is closed.
class PushAudioInputStream {
public:
    static std::shared_ptr<PushAudioInputStream> Create(std::shared_ptr<AudioStreamFormat> format);
    static std::shared_ptr<PushAudioInputStream> Create();  // 16 kHz, 16 bits, mono
    // Throws once the stream is closed.
    void Write(uint8_t* dataBuffer, uint32_t size);
    void Close();

    const std::shared_ptr<PushStreamState>& state() const { return m_state; }

private:
    explicit PushAudioInputStream(std::shared_ptr<AudioStreamFormat> format);
    std::shared_ptr<PushStreamState> m_state;
};

class AudioConfig {
public:
    // "hw:<card>,<device>" (ALSA capture) or "file:<wav path>".
    static std::shared_ptr<AudioConfig> FromMicrophoneInput(const std::string& deviceName);
    static std::shared_ptr<AudioConfig> FromStreamInput(std::shared_ptr<PushAudioInputStream> stream);
    // The speaker of the device (output of a synthesizer).
    static std::shared_ptr<AudioConfig> FromDefaultSpeakerOutput();

    const std::string& deviceName() const { return m_deviceName; }
    bool speakerOutput() const { return m_speaker; }
    const std::shared_ptr<PushAudioInputStream>& stream() const { return m_stream; }

private:
    AudioConfig() = default;
    std::string m_deviceName;
    std::shared_ptr<PushAudioInputStream> m_stream;
    bool m_speaker = false;
};

}  // namespace Audio

enum class ResultReason : int {
    NoMatch = 0,
    Canceled = 1,
    RecognizingSpeech = 2,
    RecognizedSpeech = 3,
    RecognizingKeyword = 4,
    RecognizedKeyword = 5,
    SynthesizingAudioCompleted = 10,
};

enum class NoMatchReason : int {
    NotRecognized = 1,
    InitialSilenceTimeout = 2,
};

enum class CancellationReason : int {
    Error = 1,
    EndOfStream = 2,
    CancelledByUser = 3,
};

enum class CancellationErrorCode : int {
    NoError = 0,
    AuthenticationFailure = 1,
    BadRequest = 2,
    ConnectionFailure = 4,
    ServiceError = 6,
    RuntimeError = 8,
};

class SpeechRecognitionResult {
public:
    SpeechRecognitionResult(ResultReason reason, std::string text,
                            NoMatchReason noMatch = NoMatchReason::NotRecognized)
        : Reason(reason), Text(std::move(text)), m_noMatch(noMatch) {}
    const ResultReason Reason;
    const std::string Text;
    NoMatchReason noMatchReason() const { return m_noMatch; }

private:
    NoMatchReason m_noMatch;
};

class NoMatchDetails {
public:
    static std::shared_ptr<NoMatchDetails> FromResult(std::shared_ptr<SpeechRecognitionResult> result);
    NoMatchReason Reason = NoMatchReason::NotRecognized;
};

struct SessionEventArgs {
    std::string SessionId;
};

struct RecognitionEventArgs : SessionEventArgs {};

struct SpeechRecognitionEventArgs : RecognitionEventArgs {
    std::shared_ptr<SpeechRecognitionResult> Result;
};

struct SpeechRecognitionCanceledEventArgs : SpeechRecognitionEventArgs {
    CancellationReason Reason = CancellationReason::Error;
    CancellationErrorCode ErrorCode = CancellationErrorCode::NoError;
    std::string ErrorDetails;
};

// Handlers connected to one event; signalled on the SDK's own thread.
template <class T>
class EventSignal {
public:
    using Callback = std::function<void(const T&)>;
    void Connect(Callback callback) {
        std::lock_guard<std::mutex> lk(m_lock);
        m_callbacks.push_back(std::move(callback));
    }
    void DisconnectAll() {
        std::lock_guard<std::mutex> lk(m_lock);
        m_callbacks.clear();
    }
    void Signal(const T& args) {
        std::vector<Callback> callbacks;
        {
            std::lock_guard<std::mutex> lk(m_lock);
            callbacks = m_callbacks;
        }
        for (auto& cb : callbacks) {
            cb(args);
        }
    }

private:
    std::mutex m_lock;
    std::vector<Callback> m_callbacks;
};

class RecognitionBackend;

class SpeechRecognizer {
public:
    static std::shared_ptr<SpeechRecognizer> FromConfig(std::shared_ptr<SpeechConfig> speechConfig,
                                                        std::shared_ptr<Audio::AudioConfig> audioConfig);
    ~SpeechRecognizer();
    SpeechRecognizer(const SpeechRecognizer&) = delete;
    SpeechRecognizer& operator=(const SpeechRecognizer&) = delete;

    // Ready once the session started (SessionStarted raised); get() rethrows a failure.
    std::future<void> StartContinuousRecognitionAsync();
    // Ready once the session stopped (SessionStopped raised); ready at once when none runs.
    std::future<void> StopContinuousRecognitionAsync();

    EventSignal<SpeechRecognitionEventArgs> Recognizing;
    EventSignal<SpeechRecognitionEventArgs> Recognized;
    EventSignal<SpeechRecognitionCanceledEventArgs> Canceled;
    EventSignal<SessionEventArgs> SessionStarted;
    EventSignal<SessionEventArgs> SessionStopped;

private:
    SpeechRecognizer() = default;
    std::unique_ptr<RecognitionBackend> m_backend;
};

// ---- synthesis ---------------------------------------------------------------

// Audio of a finished synthesis: PCM 16-bit mono at `sampleRate`.
class SpeechSynthesisResult {
public:
    SpeechSynthesisResult(ResultReason reason, std::vector<int16_t> samples, uint32_t sampleRate,
                          CancellationReason cancel = CancellationReason::Error,
                          CancellationErrorCode code = CancellationErrorCode::NoError,
                          std::string details = {})
        : Reason(reason),
          m_samples(std::move(samples)),
          m_sampleRate(sampleRate),
          m_cancel(cancel),
          m_code(code),
          m_details(std::move(details)) {}
    const ResultReason Reason;
    const std::vector<int16_t>& samples() const { return m_samples; }
    uint32_t sampleRate() const { return m_sampleRate; }
    CancellationReason cancellationReason() const { return m_cancel; }
    CancellationErrorCode errorCode() const { return m_code; }
    const std::string& errorDetails() const { return m_details; }

private:
    std::vector<int16_t> m_samples;
    uint32_t m_sampleRate;
    CancellationReason m_cancel;
    CancellationErrorCode m_code;
    std::string m_details;
};

class SpeechSynthesisCancellationDetails {
public:
    static std::shared_ptr<SpeechSynthesisCancellationDetails> FromResult(
        std::shared_ptr<SpeechSynthesisResult> result);
    CancellationReason Reason = CancellationReason::Error;
    CancellationErrorCode ErrorCode = CancellationErrorCode::NoError;
    std::string ErrorDetails;
};

class AudioDataStream {
public:
    static std::shared_ptr<AudioDataStream> FromResult(std::shared_ptr<SpeechSynthesisResult> result);
    // Writes the audio as a RIFF WAV file (written whole); get() rethrows a failure.
    std::future<void> SaveToWavFileAsync(const std::string& path);

private:
    AudioDataStream() = default;
    std::shared_ptr<SpeechSynthesisResult> m_result;
};

class SynthesisBackend;

class SpeechSynthesizer {
public:
    static std::shared_ptr<SpeechSynthesizer> FromConfig(std::shared_ptr<SpeechConfig> speechConfig,
                                                         std::shared_ptr<Audio::AudioConfig> audioConfig);
    ~SpeechSynthesizer();
    SpeechSynthesizer(const SpeechSynthesizer&) = delete;
    SpeechSynthesizer& operator=(const SpeechSynthesizer&) = delete;

    // Ready with the result once the text is spoken (or the synthesis canceled).
    std::future<std::shared_ptr<SpeechSynthesisResult>> SpeakTextAsync(const std::string& text);
    // Asks a running synthesis to stop; ready once the request is handled.
    std::future<void> StopSpeakingAsync();

private:
    SpeechSynthesizer() = default;
    std::unique_ptr<SynthesisBackend> m_backend;
};

}  // namespace Speech
}  // namespace CognitiveServices
}  // namespace Microsoft
