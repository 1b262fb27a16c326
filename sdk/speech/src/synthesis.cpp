// The synthesizer's front: configuration, results and WAV files; the
// scripted backend plays queued outcomes, the local one speaks with espeak-ng.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "SpeechSdk.h"
#include "backend.h"
#include "vyrhost/atomic_file.h"

namespace vyrspeech {
namespace scripted {
namespace {
std::mutex g_synthLock;
std::condition_variable g_released;
std::deque<SynthesisOutcome> g_outcomes;
long g_releaseGeneration = 0;
}  // namespace

void pushSynthesis(const SynthesisOutcome& outcome) {
    std::lock_guard<std::mutex> lk(g_synthLock);
    g_outcomes.push_back(outcome);
}

void releaseHangs() {
    {
        std::lock_guard<std::mutex> lk(g_synthLock);
        ++g_releaseGeneration;
    }
    g_released.notify_all();
}

}  // namespace scripted
}  // namespace vyrspeech

namespace Microsoft {
namespace CognitiveServices {
namespace Speech {

void SpeechConfig::SetSpeechSynthesisOutputFormat(SpeechSynthesisOutputFormat format) {
    std::lock_guard<std::mutex> lk(m_lock);
    m_outputFormat = static_cast<int>(format);
}

int SpeechConfig::GetSpeechSynthesisOutputFormat() const {
    std::lock_guard<std::mutex> lk(m_lock);
    return m_outputFormat;
}

std::shared_ptr<Audio::AudioConfig> Audio::AudioConfig::FromDefaultSpeakerOutput() {
    std::shared_ptr<AudioConfig> c(new AudioConfig());
    c->m_speaker = true;
    return c;
}

std::shared_ptr<SpeechSynthesisCancellationDetails> SpeechSynthesisCancellationDetails::FromResult(
    std::shared_ptr<SpeechSynthesisResult> result) {
    auto d = std::make_shared<SpeechSynthesisCancellationDetails>();
    if (result) {
        d->Reason = result->cancellationReason();
        d->ErrorCode = result->errorCode();
        d->ErrorDetails = result->errorDetails();
    }
    return d;
}

std::shared_ptr<AudioDataStream> AudioDataStream::FromResult(std::shared_ptr<SpeechSynthesisResult> result) {
    if (!result) {
        throw SpeechException("audio data stream: no result");
    }
    std::shared_ptr<AudioDataStream> s(new AudioDataStream());
    s->m_result = std::move(result);
    return s;
}

namespace {
void put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}
void put32(std::string& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}

std::string wavBytes(const std::vector<int16_t>& samples, uint32_t rate) {
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataSize);
    out += "RIFF";
    put32(out, 36 + dataSize);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, dataSize);
    for (int16_t s : samples) {
        put16(out, static_cast<uint16_t>(s));
    }
    return out;
}
}  // namespace

std::future<void> AudioDataStream::SaveToWavFileAsync(const std::string& path) {
    std::promise<void> done;
    try {
        vyrspeech::detail::maybeFail("SaveToWavFileAsync");
        if (vyrhost::writeFileAtomic(path, wavBytes(m_result->samples(), m_result->sampleRate())) != 0) {
            throw SpeechException("cannot write " + path + ": " + std::strerror(errno));
        }
        done.set_value();
    } catch (...) {
        done.set_exception(std::current_exception());
    }
    return done.get_future();
}

std::shared_ptr<SpeechSynthesizer> SpeechSynthesizer::FromConfig(
    std::shared_ptr<SpeechConfig> speechConfig, std::shared_ptr<Audio::AudioConfig> audioConfig) {
    if (!speechConfig || !audioConfig) {
        throw SpeechException("synthesizer: configuration missing");
    }
    const std::string name = vyrspeech::detail::backendName("synthesizer");
    vyrspeech::detail::maybeFail("FromConfig");
    std::shared_ptr<SpeechSynthesizer> s(new SpeechSynthesizer());
    if (name == "scripted") {
        vyrspeech::detail::updateRecord([&](vyrspeech::scripted::Record& r) {
            ++r.synthesizersMade;
            r.synthVoices.push_back(
                speechConfig->GetProperty(PropertyId::SpeechServiceConnection_SynthVoice));
            r.synthFormats.push_back(speechConfig->GetSpeechSynthesisOutputFormat());
        });
        s->m_backend = makeScriptedSynthesis(speechConfig);
    } else {
        s->m_backend = makeLocalSynthesis(speechConfig);
    }
    return s;
}

SpeechSynthesizer::~SpeechSynthesizer() {
    m_backend.reset();
}

std::future<std::shared_ptr<SpeechSynthesisResult>> SpeechSynthesizer::SpeakTextAsync(
    const std::string& text) {
    return m_backend->speak(text);
}

std::future<void> SpeechSynthesizer::StopSpeakingAsync() {
    m_backend->stop();
    std::promise<void> done;
    done.set_value();
    return done.get_future();
}

namespace {

using vyrspeech::scripted::SynthesisOutcome;

// 0.2 s of a 440 Hz tone at 16 kHz.
std::vector<int16_t> tone() {
    std::vector<int16_t> samples(3200);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] =
            static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440.0 * static_cast<double>(i) / 16000.0));
    }
    return samples;
}

class ScriptedSynthesis : public SynthesisBackend {
public:
    std::future<std::shared_ptr<SpeechSynthesisResult>> speak(const std::string& text) override {
        using namespace vyrspeech::scripted;
        SynthesisOutcome outcome;
        long generation = 0;
        {
            std::lock_guard<std::mutex> lk(g_synthLock);
            if (!g_outcomes.empty()) {
                outcome = g_outcomes.front();
                g_outcomes.pop_front();
            }
            generation = g_releaseGeneration;
        }
        vyrspeech::detail::updateRecord([&](Record& r) { r.spokenTexts.push_back(text); });
        std::promise<std::shared_ptr<SpeechSynthesisResult>> done;
        switch (outcome.kind) {
            case SynthesisOutcome::Exception:
                throw SpeechException(outcome.details.empty() ? "scripted synthesis failure"
                                                              : outcome.details);
            case SynthesisOutcome::Canceled:
                done.set_value(std::make_shared<SpeechSynthesisResult>(
                    ResultReason::Canceled, std::vector<int16_t>(), 16000,
                    static_cast<CancellationReason>(outcome.reason),
                    static_cast<CancellationErrorCode>(outcome.code), outcome.details));
                break;
            case SynthesisOutcome::Hang: {
                vyrspeech::detail::updateRecord([](Record& r) { ++r.hanging; });
                {
                    std::unique_lock<std::mutex> lk(g_synthLock);
                    g_released.wait(lk, [&] { return g_releaseGeneration != generation; });
                }
                vyrspeech::detail::updateRecord([](Record& r) { --r.hanging; });
                done.set_value(std::make_shared<SpeechSynthesisResult>(ResultReason::Canceled,
                                                                       std::vector<int16_t>(), 16000,
                                                                       CancellationReason::CancelledByUser));
                break;
            }
            case SynthesisOutcome::Completed:
                done.set_value(std::make_shared<SpeechSynthesisResult>(
                    ResultReason::SynthesizingAudioCompleted, tone(), 16000));
                break;
        }
        return done.get_future();
    }
    void stop() override {
        vyrspeech::detail::updateRecord([](vyrspeech::scripted::Record& r) { ++r.stopSpeakingCalls; });
    }
};

}  // namespace

std::unique_ptr<SynthesisBackend> makeScriptedSynthesis(std::shared_ptr<SpeechConfig>) {
    return std::make_unique<ScriptedSynthesis>();
}

}  // namespace Speech
}  // namespace CognitiveServices
}  // namespace Microsoft
