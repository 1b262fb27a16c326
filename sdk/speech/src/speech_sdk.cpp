#include <cstdlib>
#include <cstring>

#include "SpeechSdk.h"
#include "backend.h"

namespace Microsoft {
namespace CognitiveServices {
namespace Speech {

namespace {
constexpr size_t kMaxBufferedBytes = 10 * 16000 * 2;  // ten seconds of 16 kHz mono
}

std::shared_ptr<SpeechConfig> SpeechConfig::FromSubscription(const std::string& subscriptionKey,
                                                             const std::string& region) {
    vyrspeech::detail::maybeFail("FromSubscription");
    vyrspeech::detail::updateRecord([&](vyrspeech::scripted::Record& r) {
        r.keys.push_back(subscriptionKey);
        r.regions.push_back(region);
    });
    return std::shared_ptr<SpeechConfig>(new SpeechConfig(subscriptionKey, region));
}

void SpeechConfig::SetProperty(PropertyId id, const std::string& value) {
    std::lock_guard<std::mutex> lk(m_lock);
    m_properties[static_cast<int>(id)] = value;
}

std::string SpeechConfig::GetProperty(PropertyId id) const {
    std::lock_guard<std::mutex> lk(m_lock);
    auto it = m_properties.find(static_cast<int>(id));
    return it == m_properties.end() ? std::string() : it->second;
}

namespace Audio {

std::shared_ptr<AudioStreamFormat> AudioStreamFormat::GetWaveFormatPCM(uint32_t samplesPerSecond,
                                                                       uint8_t bitsPerSample,
                                                                       uint8_t channels) {
    auto f = std::make_shared<AudioStreamFormat>();
    f->samplesPerSecond = samplesPerSecond;
    f->bitsPerSample = bitsPerSample;
    f->channels = channels;
    return f;
}

PushAudioInputStream::PushAudioInputStream(std::shared_ptr<AudioStreamFormat> /*format*/)
    : m_state(std::make_shared<PushStreamState>()) {}

std::shared_ptr<PushAudioInputStream> PushAudioInputStream::Create(
    std::shared_ptr<AudioStreamFormat> format) {
    if (!format || format->samplesPerSecond != 16000 || format->bitsPerSample != 16 ||
        format->channels != 1) {
        throw SpeechException("push stream: only PCM 16000 Hz, 16 bits, 1 channel is supported");
    }
    return std::shared_ptr<PushAudioInputStream>(new PushAudioInputStream(std::move(format)));
}

std::shared_ptr<PushAudioInputStream> PushAudioInputStream::Create() {
    return Create(AudioStreamFormat::GetWaveFormatPCM(16000, 16, 1));
}

void PushAudioInputStream::Write(uint8_t* dataBuffer, uint32_t size) {
    vyrspeech::detail::maybeFail("Write");
    {
        std::lock_guard<std::mutex> lk(m_state->lock);
        if (m_state->closed) {
            throw SpeechException("push stream: write after close");
        }
        m_state->data.insert(m_state->data.end(), dataBuffer, dataBuffer + size);
        while (m_state->data.size() > kMaxBufferedBytes) {
            m_state->data.pop_front();
        }
    }
    m_state->cond.notify_all();
    vyrspeech::detail::updateRecord([&](vyrspeech::scripted::Record& r) {
        r.pushedBytes.insert(r.pushedBytes.end(), dataBuffer, dataBuffer + size);
    });
}

void PushAudioInputStream::Close() {
    {
        std::lock_guard<std::mutex> lk(m_state->lock);
        if (m_state->closed) {
            return;
        }
        m_state->closed = true;
    }
    m_state->cond.notify_all();
    vyrspeech::detail::updateRecord([](vyrspeech::scripted::Record& r) { ++r.streamsClosed; });
}

std::shared_ptr<AudioConfig> AudioConfig::FromMicrophoneInput(const std::string& deviceName) {
    vyrspeech::detail::updateRecord(
        [&](vyrspeech::scripted::Record& r) { r.deviceNames.push_back(deviceName); });
    std::shared_ptr<AudioConfig> c(new AudioConfig());
    c->m_deviceName = deviceName;
    return c;
}

std::shared_ptr<AudioConfig> AudioConfig::FromStreamInput(std::shared_ptr<PushAudioInputStream> stream) {
    if (!stream) {
        throw SpeechException("audio configuration: no stream");
    }
    std::shared_ptr<AudioConfig> c(new AudioConfig());
    c->m_stream = std::move(stream);
    return c;
}

}  // namespace Audio

std::shared_ptr<NoMatchDetails> NoMatchDetails::FromResult(std::shared_ptr<SpeechRecognitionResult> result) {
    auto d = std::make_shared<NoMatchDetails>();
    if (result) {
        d->Reason = result->noMatchReason();
    }
    return d;
}

std::shared_ptr<SpeechRecognizer> SpeechRecognizer::FromConfig(
    std::shared_ptr<SpeechConfig> speechConfig, std::shared_ptr<Audio::AudioConfig> audioConfig) {
    if (!speechConfig || !audioConfig) {
        throw SpeechException("recognizer: configuration missing");
    }
    const std::string name = vyrspeech::detail::backendName("recognizer");
    vyrspeech::detail::maybeFail("FromConfig");
    std::shared_ptr<SpeechRecognizer> r(new SpeechRecognizer());
    if (name == "scripted") {
        vyrspeech::detail::updateRecord([&](vyrspeech::scripted::Record& rec) {
            ++rec.fromConfigCalls;
            rec.lastProperties.clear();
            for (PropertyId id : {PropertyId::SpeechServiceConnection_RecoLanguage,
                                  PropertyId::SpeechServiceConnection_SynthVoice,
                                  PropertyId::Speech_SegmentationSilenceTimeoutMs}) {
                std::string v = speechConfig->GetProperty(id);
                if (!v.empty()) {
                    rec.lastProperties[static_cast<int>(id)] = v;
                }
            }
        });
        r->m_backend = makeScriptedBackend(*r, speechConfig, audioConfig);
    } else {
        r->m_backend = makeLocalBackend(*r, speechConfig, audioConfig);
    }
    return r;
}

SpeechRecognizer::~SpeechRecognizer() {
    m_backend.reset();
}

std::future<void> SpeechRecognizer::StartContinuousRecognitionAsync() {
    return m_backend->start();
}

std::future<void> SpeechRecognizer::StopContinuousRecognitionAsync() {
    return m_backend->stop();
}

}  // namespace Speech
}  // namespace CognitiveServices
}  // namespace Microsoft
